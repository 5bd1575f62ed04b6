#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/time.h"

namespace vex {

using NetworkParams = std::map<std::string, std::string>;

/// The banner rotation's remote configuration.
struct BanrotaConfig {
    /// How an image makes way for the next: it slides out to `target` and back, in `duration` altogether.
    struct Animation {
        Vec2 target;
        Millis duration{};
    };
    struct Network {
        std::string name;
        double backfillpriority = 0;  ///< the lowest is asked first
        int weight = 0;               ///< its share of the draws, in percent
        NetworkParams networkParams;
    };

    std::optional<Animation> animation;
    Seconds adDelay{};
    bool useWebView = false;
    bool dontScaleOnIPAD = false;
    Vec2 scale{1, 1};
    std::vector<Network> networks;  ///< the enabled ones

    /// Throws a DataError that tells what is wrong.
    static BanrotaConfig parse(std::string_view text);
};

/// Raises weights that sum to less than 100 in proportion, until they sum to exactly that. At least one
/// weight must be above 0.
void topUpWeights(std::span<BanrotaConfig::Network> networks);

}  // namespace vex
