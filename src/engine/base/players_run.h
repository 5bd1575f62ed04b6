#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vex {

// A game started as root may have been handed a player's environment, as `sudo` with a kept HOME hands it.
// Every library, child and cache that reads that home would then serve the player with root's rights: a sound
// plugin or a GTK module that the player names, a browser that the player's settings choose, a cache made
// wherever the player's font settings say. No check of the game's own can hold all of that, so the very first
// step of a run as root finds whose its places are and becomes that player for good. From then on the kernel
// refuses whatever the player could not do, and everything the game makes is the player's.

/// A place that a run works in, with what names it: "the data folder", or the variable of the environment.
struct Place {
    std::string name;
    std::filesystem::path path;
};

/// The run's data folder: `chosen` where it is given, else "vexbane" among the user's data (XDG_DATA_HOME,
/// or ~/.local/share of HOME, or of the user's home where HOME is not set).
std::filesystem::path dataFolderOf(const std::filesystem::path& chosen);

/// The places of a run that keeps its progress in `dataFolder`: that folder, HOME, TMPDIR, and each folder of
/// the XDG variables that the environment sets (XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME,
/// XDG_STATE_HOME, XDG_RUNTIME_DIR, and those listed in XDG_DATA_DIRS and XDG_CONFIG_DIRS). A variable
/// that is not an absolute path is passed over, as the libraries that read it pass it over.
std::vector<Place> placesOfTheRun(const std::filesystem::path& dataFolder);

/// A user whom a run may become.
struct Player {
    uid_t user;
    gid_t group;
    std::vector<gid_t> groups;  ///< every group of the user's, `group` among them
    std::string name;
};

/// The one player whom `places` belong to, or none where they are all root's. A place belongs to the owner of
/// the first part of its path that is not root's, found without following a link that anyone but root made;
/// a part that is missing is as far as root's path goes. Throws a one-line error where the places name two
/// players, as no run can be both.
std::optional<Player> playerOf(std::span<const Place> places);

/// Becomes `player` for good: their groups, group and user, real, effective, saved and file-system ids alike,
/// each checked once the calls are made, with no way back to root. Throws a one-line error where any of it
/// fails, as a run that is half root must not go on.
void become(const Player& player);

/// The first step of a game, before any window, sound, font, child or file: a run as root whose places are a
/// player's becomes that player, and gives their name; any other run goes on as it is. Throws a one-line
/// error where the places name two players or the player cannot be become.
std::optional<std::string> becomeThePlayerOfTheRun(const std::filesystem::path& dataFolder);

}  // namespace vex
