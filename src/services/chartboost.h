#pragma once

#include "core/game.h"

namespace vex {

/// The client of the interstitial-ad network.
class ChartBoost : public Lifetime {
public:
    void loadInterstitial(const std::string& location = "Default");
};

}  // namespace vex
