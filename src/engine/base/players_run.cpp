/*
 * Finds which user owns the folders that a root process was given, and gives up root for that
 * user. The entry point collects candidate folders from the environment, has the path walk look
 * for an owner other than root on the way to each, and then changes the process's ids and reads
 * them back from the kernel. Failures come out as exceptions. One thrown while the ids are being
 * changed can leave the process partly changed, so a caller must not carry on after it.
 */
#include "engine/base/players_run.h"

#include <fmt/core.h>
#include <grp.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/base/root_walk.h"

namespace vex {
namespace {

using std::filesystem::path;

// An unset variable and a relative value both give an empty path, so callers need to test for
// nothing else.
path absoluteIn(const char* variable) {
    const char* const value = std::getenv(variable);
    return value && value[0] == '/' ? path(value) : path();
}

/// The player as the user database has them; one that it does not know has only the group of what they own.
Player playerFor(uid_t user, gid_t groupOfTheirs) {
    // Starts with an answer built from the folder's owner alone, which is returned as it stands
    // when the lookup fails: owner 1000 without an entry is named "user 1000".
    Player player{user, groupOfTheirs, {groupOfTheirs}, fmt::format("user {}", user)};
    std::array<char, 16384> buffer{};
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return player;
    player.name = found->pw_name;
    player.group = found->pw_gid;
    // A first guess at the number of groups. When the list does not fit, getgrouplist returns -1
    // and puts the number it needs in count, so the second call has room. On success count is the
    // number found, and the later resize cuts the list to it.
    int count = 64;
    player.groups.resize(count);
    if (getgrouplist(found->pw_name, found->pw_gid, player.groups.data(), &count) < 0) {
        player.groups.resize(count);
        if (getgrouplist(found->pw_name, found->pw_gid, player.groups.data(), &count) < 0) count = 0;
    }
    player.groups.resize(std::max(count, 0));
    // Keeps the main group in the list even when both attempts failed and left it empty.
    if (std::ranges::find(player.groups, player.group) == player.groups.end())
        player.groups.push_back(player.group);
    return player;
}

// A reason of 0 means that the calls themselves succeeded but the ids read back afterwards were
// not the ones asked for.
[[noreturn]] void cannotBecome(const Player& player, std::string_view step, int reason) {
    throw std::runtime_error(fmt::format("cannot run as {}, whose home this is: {} {}", player.name, step,
                                         reason ? std::strerror(reason) : "did not hold"));
}

}  // namespace

path dataFolderOf(const path& chosen) {
    if (!chosen.empty()) return chosen;
    if (const path data = absoluteIn("XDG_DATA_HOME"); !data.empty()) return data / "vexbane";
    path home = absoluteIn("HOME");
    // Without a usable HOME the real user's entry decides. If that fails too, home stays empty and
    // the result is a relative path.
    if (home.empty()) {
        std::array<char, 16384> buffer{};
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found)
            home = found->pw_dir;
    }
    return home / ".local" / "share" / "vexbane";
}

std::vector<Place> placesOfTheRun(const path& dataFolder) {
    std::vector<Place> places{{"the data folder", dataFolder}};
    for (const char* variable : {"HOME", "TMPDIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME",
                                 "XDG_STATE_HOME", "XDG_RUNTIME_DIR"}) {
        if (const path place = absoluteIn(variable); !place.empty()) places.push_back({variable, place});
    }
    for (const char* variable : {"XDG_DATA_DIRS", "XDG_CONFIG_DIRS"}) {
        const char* const value = std::getenv(variable);
        std::string_view list = value ? value : "";
        while (!list.empty()) {
            // With "/a:/b", end is 2, "/a" is taken and three characters go. For "/b" no colon is
            // found, so end is clamped to its size, 2, and the second clamp empties the list.
            // Empty and relative entries fail the '/' test.
            const std::size_t end = std::min(list.find(':'), list.size());
            if (list.substr(0, end).starts_with('/')) places.push_back({variable, path(list.substr(0, end))});
            list.remove_prefix(std::min(end + 1, list.size()));
        }
    }
    return places;
}

std::optional<Player> playerOf(std::span<const Place> places) {
    std::optional<Player> player;
    // Remembers which place settled the player, for the error message; it points into the caller's
    // span.
    const Place* named = nullptr;
    for (const Place& place : places) {
        RootsWay way;
        walkAsRoot(place.path, way);
        // A place that is root's all the way has no say, so a root-owned TMPDIR beside a HOME of
        // user 1000 still gives user 1000.
        if (!way.stranger) continue;
        if (!player) {
            player = playerFor(way.stranger->st_uid, way.stranger->st_gid);
            named = &place;
        } else if (player->user != way.stranger->st_uid) {
            const Player other = playerFor(way.stranger->st_uid, way.stranger->st_gid);
            throw std::runtime_error(fmt::format(
                "a game run as root plays as the player whose home it is given, but {} ({}) is {}'s and {} "
                "({}) is {}'s: start it as one of them",
                named->name, named->path.string(), player->name, place.name, place.path.string(),
                other.name));
        }
    }
    return player;
}

void become(const Player& player) {
    // The groups first, and the user last: once the user is no longer root, nothing else may be changed.
    if (setgroups(player.groups.size(), player.groups.data()) != 0) cannotBecome(player, "its groups", errno);
    if (setresgid(player.group, player.group, player.group) != 0) cannotBecome(player, "its group", errno);
    if (setresuid(player.user, player.user, player.user) != 0) cannotBecome(player, "its user", errno);

    uid_t users[3] = {};
    gid_t groups[3] = {};
    // Reads back the real, effective and saved ids. All three must match, as a saved id of root's
    // would let the process return to root.
    getresuid(&users[0], &users[1], &users[2]);
    getresgid(&groups[0], &groups[1], &groups[2]);
    // Asked for an id that no one has, both only tell the one in force.
    const bool fileIdsHold =
        static_cast<uid_t>(setfsuid(-1)) == player.user && static_cast<gid_t>(setfsgid(-1)) == player.group;
    if (std::ranges::count(users, player.user) != 3 || !fileIdsHold) cannotBecome(player, "its user", 0);
    if (std::ranges::count(groups, player.group) != 3) cannotBecome(player, "its group", 0);
    // A size of 0 asks for the number of groups without writing any.
    const int count = getgroups(0, nullptr);
    std::vector<gid_t> now(std::max(count, 0));
    if (count < 0 || getgroups(count, now.data()) != count) cannotBecome(player, "its groups", errno);
    std::vector<gid_t> asked = player.groups;
    // The kernel need not return the groups in the order they were set, so both lists are sorted
    // first: {1000, 27} and {27, 1000} count as equal.
    std::ranges::sort(now);
    std::ranges::sort(asked);
    if (now != asked) cannotBecome(player, "its groups", 0);
    // No way back.
    if (setresuid(-1, 0, -1) == 0 || setresgid(-1, 0, -1) == 0) cannotBecome(player, "leaving root", 0);
}

std::optional<std::string> becomeThePlayerOfTheRun(const path& dataFolder) {
    // Either id being root's is enough to go on, since a process with just one of them can still
    // regain or use root's rights.
    if (geteuid() != 0 && getuid() != 0) return std::nullopt;
    const std::optional<Player> player = playerOf(placesOfTheRun(dataFolderOf(dataFolder)));
    if (!player) return std::nullopt;
    become(*player);
    return player->name;
}

}  // namespace vex
