#pragma once

#include "actors/powerups/powerup.h"
#include "level/level_fixture.h"
#include "level/pawn_table.h"
#include "support/shopper.h"

namespace vex {

inline const std::vector<std::string> powerupKinds{
    "PowerFreeze",      "PowerSpray",  "PowerElectricShield", "PowerStandardShield", "PowerMine",
    "PowerCatana",      "PowerHit",    "PowerTreeFrog",       "PowerDartFrog",       "PowerFireFrog",
    "PowerFoodRestore", "PowerUnmask", "PowerSlowDown",       "PowerNapalm"};

/// A level that goes on for ever and brings no bugs of its own, and a player with plenty of juice.
struct PowerupBench : LevelBench {
    static constexpr Amount wealth = 9000;

    /// On the top-left frog holder, and far enough from the food for a mine.
    static constexpr Vec2 anywhere{185, 105};

    /// On the shipped tables, or with `powerups` in place of the power-up file.
    explicit PowerupBench(const std::string& script = quietScript(), const std::string& powerups = "") {
        if (!powerups.empty()) writeConfig("powerups-config-iphone.xml", powerups);
        juice() = wealth;
        enter(script);
    }

    Shopper shopper{bare.backend, game};

    Amount& juice() { return game.user_data.juice; }

    /// Buys it through the panel, and checks that it is paid for exactly once.
    void buy(const std::string& kind, Amount price, Vec2 at = anywhere) {
        const Amount spent = game.user_data.juiceSpent;
        const Amount uses = stats.powerups[kind];
        shopper.openPanel();
        const Amount before = juice();
        shopper.drop(kind, at);
        EXPECT_EQ(before - juice(), price) << kind;
        EXPECT_EQ(game.user_data.juiceSpent - spent, price) << kind;
        EXPECT_EQ(stats.powerups[kind], uses + 1) << kind;
        EXPECT_EQ(analytics.back(), "Use " + kind);
        shopper.closePanel();
    }

    /// A bug that faces the food.
    Handle<Enemy> addBug(const std::string& pawn, Vec2 at, const Record& properties = {}) {
        const Vec2 way = contentCenter - at;
        const Record changes{{"x", at.x},
                             {"y", at.y},
                             {"rotation", toDegrees(std::atan2(way.y, way.x))},
                             {"properties", properties}};
        return dynamic_cast<Enemy&>(
            field().CreateObject(buildPawnTable(field(), layers()).record(pawn).with(changes)));
    }

    Handle<Enemy> addSittingBug(Vec2 at, int health = 100) {
        return addBug("SmallBug", at, {{"speed", 0}, {"health", health}});
    }

    int live(std::string_view className) {
        return field().countFiltered<DefaultObject>(
            [&](auto& object) { return object.className == className; });
    }

    /// Opens the panel for a while and closes it again.
    void takeABreak(Millis duration = 1s) {
        shopper.openPanel();
        bare.run(duration);
        shopper.closePanel();
    }

    /// Gives the seconds of play until the condition held, or the limit if it never did.
    double secondsUntil(const std::function<bool()>& condition, Seconds limit = 40s) {
        const Seconds start = field().playTime();
        for (int frame = 0; frame < limit.count() * 60 && !condition(); ++frame) bare.step();
        return (field().playTime() - start).count();
    }

    double secondsLeftOf(std::string_view className) {
        return secondsUntil([&] { return live(className) == 0; });
    }

    int loopsOf(std::string_view file) {
        int loops = 0;
        for (Channel channel = 1; channel <= Audio::channelCount; ++channel) {
            const HeadlessAudio& audio = bare.backend.audio();
            loops += audio.playing(channel) == file && !audio.isPaused(channel);
        }
        return loops;
    }

private:
    Layers layers() {
        const auto named = [this](std::string_view name) {
            Layer* found = nullptr;
            field().apply<Layer>([&](Layer& layer) { found = layer.name == name ? &layer : found; });
            return found;
        };
        return {.splash = named("splash"),
                .underground_bugs = named("underground_bugs"),
                .bugs = named("bugs"),
                .explosion = named("explosion"),
                .flytrails = named("flytrails"),
                .flys = named("flys"),
                .front = named("front")};
    }
};

}  // namespace vex
