#pragma once

#include <optional>

#include "core/game.h"
#include "engine/headless/headless_backend.h"

namespace vex::fuzz {

/// A game without screens, for targets to which starting one would cost far more than their input does.
struct Desk {
    HeadlessBackend backend{{.recording = false}};
    Game game{backend, {}, 1};

    /// Renewed now and then, as a game keeps things for good, such as every font that it was asked for.
    static Desk& shared() {
        constexpr int usesPerDesk = 200;
        static std::optional<Desk> desk;
        static int uses = 0;
        if (uses++ % usesPerDesk == 0) desk.emplace();
        return *desk;
    }
};

}  // namespace vex::fuzz
