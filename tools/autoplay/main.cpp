/*
 * Parses the command line and hands over to one of two modes: levels on random tables, or a story
 * level, all of them, the campaign or survival on the regular ones. Options that depend on each
 * other are checked after parsing, before anything is played. In the regular mode each report goes
 * through print, which writes it and remembers whether a game got stuck. The exit status is 0 for
 * success, 1 for a stuck game, a positive result from the random tables or an exception, and 2 for
 * options that do not go together or a missing level.
 */
#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

#include "autoplay/random_tables.h"
#include "autoplay/runs.h"
#include "engine/base/log.h"

int main(int argc, char** argv) {
    using namespace vex;
    using namespace vex::autoplay;
    // Beyond a limit on the size of files, saves fail as they do in the game, and play goes on.
    std::signal(SIGXFSZ, SIG_IGN);

    const std::map<std::string, PlayerKind> players{{"idle", PlayerKind::idle},
                                                    {"expert", PlayerKind::expert},
                                                    {"human", PlayerKind::human},
                                                    {"chaos", PlayerKind::chaos}};
    std::string level;
    std::string player = "expert";
    RunOptions run;
    CLI::App options("Plays the game by touch, without a window, and prints a line of JSON for each level.",
                     "vexbane-autoplay");
    // Optional, so that a seed of 0 still differs from the option being absent.
    std::optional<std::uint64_t> randomTables;
    int tables = 1;
    // The check leaves three words or a number from 1 to storyLevels, which is why std::stoi can
    // be used further down once the words are dealt with.
    options.add_option("--level", level, "A story level, every one afresh, all on one record, or survival")
        ->check(CLI::IsMember({"all", "campaign", "survival"}) | CLI::Range(1, storyLevels));
    options.add_option("--player", player, "Who plays")->check(CLI::IsMember(players))->capture_default_str();
    options.add_option("--seed", run.seed, "The same seed gives the same game")->capture_default_str();
    options.add_option("--screenshots", run.screenshots, "Where to put a picture every five seconds")
        ->type_name("DIR");
    options
        .add_option(
            "--random-tables", randomTables,
            "Writes random values that the tables and the level's script allow into a copy of them, seeded "
            "with this, and plays the level, or levels that bring in every bug, each in a process of its "
            "own, with the human and the expert by turns; with this seed the game too")
        ->type_name("SEED");
    bool buysEveryPowerup = false;
    options.add_flag(
        "--buy-every-powerup", buysEveryPowerup,
        "The human starts with the juice of the random tables run and buys every power-up in turn");
    options.add_option("--tables", tables, "How many seeds of random tables, from that one on")
        ->check(CLI::PositiveNumber)
        ->capture_default_str();
    // This macro returns from main by itself, both on a parse error and after printing the help.
    CLI11_PARSE(options, argc, argv);
    // The lookup cannot throw: the check accepts the keys of this same map, and the default is one
    // of them.
    run.player = players.at(player);
    if (buysEveryPowerup && run.player != PlayerKind::human) {
        std::cerr << "--buy-every-powerup is for --player human\n";
        return 2;
    }
    if (buysEveryPowerup) {
        run.juice = savedUpJuice;
        run.triesEveryPowerup = true;
    }

    // Comes before the test for an empty level, because in this mode the level may be left out.
    if (randomTables) {
        if (level == "all" || level == "campaign") {
            std::cerr << "--random-tables plays one level, or its own choice of levels\n";
            return 2;
        }
        const std::vector<int> levels = level.empty()
                                            ? levelsOfEveryBug()
                                            : std::vector{level == "survival" ? survival : std::stoi(level)};
        try {
            // run.player is expert even when nobody asked for it, so the count tells a choice from
            // the default; without a choice, nullopt is passed on.
            const std::optional<PlayerKind> who =
                options.count("--player") ? std::optional(run.player) : std::nullopt;
            // Folded to 0 or 1 because an exit status keeps just its low 8 bits: a result of 256
            // would read as success.
            return playOnRandomTables(*randomTables, tables, levels, who, run) > 0 ? 1 : 0;
        } catch (const std::exception& error) {
            logError(error.what());
            return 1;
        }
    }
    if (level.empty()) {
        std::cerr << options.help();
        return 2;
    }

    bool gotStuck = false;
    const auto print = [&](const Report& report) {
        // std::endl flushes each line, so finished levels are on record even if a later one brings
        // the process down.
        std::cout << report.toJson() << std::endl;
        // Accumulates, so one stuck level among many decides the exit status while the rest are
        // still played.
        gotStuck |= report.result == Result::stuck;
    };
    try {
        if (level == "campaign") {
            playCampaign(run, print);
        } else if (level == "all") {
            for (int number = 1; number <= storyLevels; ++number) print(playLevel(number, run));
        } else {
            print(playLevel(level == "survival" ? survival : std::stoi(level), run));
        }
    } catch (const std::exception& error) {
        // Reports printed before the exception stand; the remaining levels are not played.
        logError(error.what());
        return 1;
    }
    return gotStuck ? 1 : 0;
}
