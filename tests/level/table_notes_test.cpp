#include <fmt/core.h>
#include <gtest/gtest.h>

#include "core/config_loader.h"
#include "engine/base/files.h"
#include "level/pawn_table.h"
#include "level/powerup_table.h"

namespace vex {
namespace {

/// The list of keys at the head of a table's file, as the declaration gives them.
std::string listOf(KeyRules rules) {
    std::string list;
    for (const KeyRule& declared : rules) {
        const std::string path(declared.path);
        // A pawn that another carries is held to the rules of its own kind.
        if (isInCarriedPawn(path)) continue;
        const std::string key = declared.item.empty() ? path : fmt::format("{} ({})", path, declared.item);
        list += fmt::format("    {:<36} {}{}\n", key, declared.rule.describe(),
                            declared.why.empty() ? "" : fmt::format(": {}", declared.why));
    }
    return list;
}

constexpr std::string_view listHead = "  Each key, and what it may hold:\n";

/// The lines of the list in the shipped file, which end with an empty line.
std::string listedIn(const char* file) {
    const std::string text = readFile(findResourceDirectory() / file).value();
    const std::size_t start = text.find(listHead);
    if (start == std::string::npos) return "";
    const std::size_t from = start + listHead.size();
    return text.substr(from, text.find("\n\n", from) + 1 - from);
}

// A modder reads what each key may hold at the head of its file; the list there is the game's own.
TEST(TableNotes, TheHeadOfEachTableListsEveryKeyWithWhatItMayHold) {
    EXPECT_EQ(listedIn(pawnsConfigFile), listOf(pawnKeyRules())) << "put this list in " << pawnsConfigFile;
    EXPECT_EQ(listedIn(powerupsConfigFile), listOf(powerupKeyRules()))
        << "put this list in " << powerupsConfigFile;
}

}  // namespace
}  // namespace vex
