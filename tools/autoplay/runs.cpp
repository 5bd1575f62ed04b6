/*
 * Plays levels in a headless game and sums up each one in a Report. A single level and the
 * campaign both bring a Cabinet into a level and hand it to playToTheEnd, which lets the player
 * act frame by frame until the result shows or the time runs out. The game's state sits in the
 * Cabinet, so the level must be entered, and any juice set, before that call. The result pop-up is
 * still open on return, and the campaign presses its buttons to go on.
 */
#include "autoplay/runs.h"

#include <fmt/core.h>

#include "assets/json.h"
#include "level/scene_level.h"

namespace vex::autoplay {
namespace {

constexpr Seconds longestPlay = 20min;
constexpr Seconds screenshotInterval = 5s;
constexpr Seconds chaosTime = 3min;
constexpr int triesPerLevel = 3;

std::unique_ptr<Player> makePlayer(const RunOptions& options) {
    switch (options.player) {
        case PlayerKind::expert: return makeExpert();
        case PlayerKind::human: return makeHuman(options.seed, options.triesEveryPowerup);
        // Both idle and chaos get the base Player: the havoc of chaos is wreaked by playLevel,
        // before the play that is reported.
        default: return std::make_unique<Player>();
    }
}

double tenths(Seconds time) {
    return std::round(time.count() * 10) / 10;
}

/// Runs frames until the choice made in a result pop-up is just about to be carried out.
void choose(Cabinet& cabinet, std::string_view button) {
    cabinet.press(button);
    cabinet.waitUntil("the result to close", [&] { return !cabinet.showsResult(); });
}

}  // namespace

std::string Report::toJson() const {
    nlohmann::ordered_json line;
    line["level"] = level == survival ? Json("survival") : Json(level);
    line["seed"] = seed;
    // The names stand in the order of the Result enumerators, which index them, so a new
    // enumerator needs its name at the same place.
    line["result"] = std::array{"won", "lost", "stuck", "alive"}[static_cast<int>(result)];
    line["stars"] = stars;
    line["score"] = score;
    line["seconds"] = tenths(seconds);
    line["spawned"] = spawned;
    line["waves"] = Json::array();
    for (const auto& [name, time] : waves) line["waves"].push_back({name, tenths(time)});
    return line.dump();
}

Report playToTheEnd(Cabinet& cabinet, Player& player, int level, const RunOptions& options) {
    if (options.onPlay) options.onPlay();
    Report report{.level = level, .seed = options.seed};
    LevelScene& scene = *cabinet.level();
    const Lifetime watching;
    // The handlers write into the local report, so they must not outlive this call; they are tied
    // to watching, which is local too.
    scene.bugSpawned.connect(watching, [&](const std::string& spawner) { ++report.spawned[spawner]; });
    scene.eventRaised.connect(watching, [&](std::string_view event) {
        if (event.starts_with("Wave")) report.waves.emplace_back(event, scene.battlefield()->playTime());
    });

    const auto shoot = [&](const std::string& moment) {
        if (options.screenshots.empty()) return;
        const std::string name = level == survival ? "survival" : fmt::format("level_{:02}", level);
        cabinet.backend.screenshot(cabinet.engine,
                                   options.screenshots / fmt::format("{}_{}.png", name, moment));
    };

    // The real clock bounds a level that stays paused, whose play time would never run out.
    const Millis deadline = cabinet.engine.now() + 2 * longestPlay;
    Seconds nextShot = screenshotInterval;
    // The step stands in the loop's header, so a continue below still moves the game on by a
    // frame.
    for (; !cabinet.showsResult() && report.seconds < longestPlay; cabinet.step()) {
        if (cabinet.engine.now() > deadline || !cabinet.level()) break;
        Battlefield& field = *scene.battlefield();
        report.seconds = field.playTime();
        if (cabinet.dismiss() || field.isPaused()) continue;
        if (report.seconds >= nextShot) {
            shoot(fmt::format("{:04.0f}s", nextShot.count()));
            nextShot += screenshotInterval;
        }
        player.act(cabinet, field);
    }

    report.stars = cabinet.game.vars.currentLevel.stars;
    report.score = cabinet.game.vars.currentLevel.score;
    if (!cabinet.showsResult()) {
        // The result starts out as stuck. Only a survival run that used up its play time becomes
        // alive; one that hung in a pause until the deadline stays stuck.
        if (level == survival && report.seconds >= longestPlay) report.result = Result::alive;
        shoot("unfinished");
        return report;
    }
    report.result = scene.outcome() == Outcome::won ? Result::won : Result::lost;
    cabinet.backend.run(cabinet.engine, options.screenshots.empty() ? 0s : 6s);  // for the count-up
    shoot("result");
    return report;
}

Report playLevel(int level, const RunOptions& options) {
    const bool isChaos = options.player == PlayerKind::chaos;
    HeadlessOptions screen = Cabinet::standardOptions();
    screen.resources = options.resources;
    Cabinet cabinet({.devMode = isChaos, .devAllLevels = true}, options.seed, screen);
    const GameVars& vars = cabinet.game.vars;
    std::string script;
    const auto enter = [&] {
        cabinet.game.vars.devAllLevels = true;  // the developer menu can switch it off
        level == survival ? cabinet.enterSurvival() : cabinet.enterLevel(level);
        script = vars.levelToLoad->File;
    };

    if (isChaos) {
        // Each pair of seed and level gets its own number, as levels run from 0 to 54: seed 1 with
        // level 54 makes 109, seed 2 with survival makes 110.
        wreakHavoc(cabinet, options.seed * (storyLevels + 1) + level, chaosTime, enter);
        cabinet.backend.run(cabinet.engine, 2s);  // whatever was pressed last takes its course
    }
    const LevelScene* scene = cabinet.level();
    // Havoc may have left the level, ended it or gone into another, and then the level is entered
    // afresh. The other players enter it only here.
    if (!scene || scene->outcome() != Outcome::none || vars.levelToLoad->File != script) enter();
    if (options.juice) {
        cabinet.game.user_data.juice = *options.juice;
        cabinet.level()->refreshJuice();
    }
    return playToTheEnd(cabinet, *makePlayer(options), level, options);
}

bool playCampaign(const RunOptions& options, const std::function<void(const Report&)>& onReport) {
    Cabinet cabinet({}, options.seed);
    const std::unique_ptr<Player> player = makePlayer(options);
    cabinet.enterLevel(1);
    if (options.juice) {
        cabinet.game.user_data.juice = *options.juice;
        cabinet.level()->refreshJuice();
    }
    for (int level = 1, tries = 1;;) {
        const Report report = playToTheEnd(cabinet, *player, level, options);
        onReport(report);
        if (report.result != Result::won) {
            // Over three losses tries becomes 2, 3 and 4, and the third ends the campaign. A stuck
            // level ends it at once, as it has no result pop-up whose button could be pressed.
            if (report.result == Result::stuck || ++tries > triesPerLevel) return false;
            choose(cabinet, "btnRestart");
            continue;
        }
        if (level == storyLevels) return true;

        const LevelRecord& passed = *cabinet.game.vars.levelToLoad;
        // Worked out before Next is pressed, while levelToLoad still stands for the level just
        // won.
        const bool endsItsSet = passed.next->setId != passed.setId;
        ++level;
        tries = 1;
        choose(cabinet, "btnNext");
        if (endsItsSet) cabinet.chooseLevel(level);
    }
}

}  // namespace vex::autoplay
