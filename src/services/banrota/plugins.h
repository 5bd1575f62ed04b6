#pragma once

#include "services/banrota/plugin.h"

namespace vex {

class Banrota;
class Game;

/// The three plug-ins that the game carries. docs/services.md describes their requests.
BannerPlugins makeBannerPlugins(Game& game, Banrota& banrota);

/// The ad in a network's reply; not available if it holds neither a page nor an image.
AdResponse parseAdResponse(std::string_view body);

}  // namespace vex
