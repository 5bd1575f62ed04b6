#include <gtest/gtest.h>

#include <set>

#include "core/config_loader.h"
#include "support/test_game.h"

namespace vex {
namespace {

// The pawn file tunes a bug's pace, toughness, bite, worth and feel under the finger; every other rule of a
// kind stays with the built-in table, so that a bug behaves the same on every level.
TEST(ShippedPawnFile, SetsOnlyPaceToughnessBiteWorthAndTouch) {
    const std::set<std::string_view> topLevel{"touchWidth", "touchHeight", "properties"};
    const std::set<std::string_view> open{"speed",
                                          "walkSpeed",
                                          "circularSpeed",
                                          "rotationSpeed",
                                          "walkRotationSpeed",
                                          "rotationDuration",
                                          "health",
                                          "damage",
                                          "score",
                                          "juice",
                                          "center",
                                          "maxForce",
                                          "frequency",
                                          "dampingRatio"};
    BareGame bare;
    const Record items =
        ConfigLoader::loadFromText(bare.engine.readResource(pawnsConfigFile), pawnsConfigFile);
    ASSERT_GE(items.entries().size(), 27u);

    for (const auto& [item, value] : items.entries()) {
        const Record* pawn = value.as<Record>();
        ASSERT_NE(pawn, nullptr) << item;
        for (const auto& [key, setting] : pawn->entries()) {
            EXPECT_TRUE(topLevel.contains(key)) << item << " sets " << key;
        }
        for (const auto& [key, setting] : pawn->record("properties").entries()) {
            EXPECT_TRUE(open.contains(key)) << item << " sets " << key;
            EXPECT_EQ(setting.as<Record>(), nullptr) << item << " sets a record under " << key;
        }
    }
}

}  // namespace
}  // namespace vex
