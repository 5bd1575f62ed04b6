/*
 * Starts a level on a food table with one piece of its text replaced, and checks whether the table
 * is taken or refused. Values at the limits must load; each faulty one must stop the start with a
 * DataError whose whole message is compared, and leave no saved record.
 */
#include "engine/base/log.h"
#include "level/level_fixture.h"

namespace vex {
namespace {

// Every food of the food set is checked when the file is read, though level 1 shows only the first.
TEST(FoodSet, RefusesAnOutlineOrOffsetThatThePhysicsOrTheFieldCannotTakeNamingTheFoodAndTheKey) {
    const std::string food3 = R"("offset":{"x":20,"y":-10})";
    const std::string shape = R"({"shape":[-101,-9,-65,-78,)";
    // The first two rows touch all four limits, 585 across and 390 down, which are themselves
    // allowed. The last shows that x and y may both be left out.
    const std::pair<std::string, std::string> loads[] = {
        {food3, R"("offset":{"x":585,"y":-390})"},
        {food3, R"("offset":{"x":-585,"y":390})"},
        {food3, R"("offset":{})"},
    };
    for (const auto& [from, to] : loads) {
        // A new bench for each row, so that one replacement never meets another.
        LevelBench bench;
        bench.spoilConfig("foodset.json", from, to);
        EXPECT_NO_THROW(bench.enter(quietScript())) << to;
    }

    // Each row holds the text to replace, its replacement and the message. An "old" key takes in
    // what is left of the replaced list, so the table still parses. The outline has 16 numbers, or
    // 8 corners: dropping one leaves 15, and putting 1,1 in front makes a ninth corner. The
    // corners 0,0, 50,0 and 100,0 lie on a line and enclose nothing. The square with sides of
    // 2000000 measures 8000000 around, and the 3280000 reported for the screen is 0.41 of that.
    const std::tuple<std::string, std::string, std::string> faults[] = {
        {food3, R"("offset":{"x":586,"y":-10})",
         R"("offset.x" of the food "food3" must be a number from -585 to 585, but is 586)"},
        {food3, R"("offset":{"x":20,"y":-391})",
         R"("offset.y" of the food "food3" must be a number from -390 to 390, but is -391)"},
        {food3, R"("offset":{"x":"left","y":-10})",
         R"("offset.x" of the food "food3" must be a number from -585 to 585, but is text)"},
        {food3, R"("offset":[20,-10])", R"("offset" of the food "food3" must be an object, but is a list)"},
        {R"("shapes":[)", R"("shapes":{},"old":[)",
         R"("shapes" of the food "food1" must be a list of outlines, but is an object)"},
        {shape, R"(7,{"shape":[-101,-9,-65,-78,)",
         R"("shapes[0]" of the food "food1" must be an object with )"
         R"(a "shape", but is 7)"},
        {shape, R"({"shape":["-101",-9,-65,-78,)",
         R"("shapes[0].shape" of the food "food1" must be a list of numbers, x and y in turn, but is a list)"},
        {shape, R"({"shape":[-9,-65,-78,)",
         R"("shapes[0].shape" of the food "food1" must hold an x and a y for each corner, but holds 15 numbers)"},
        {shape, R"({"shape":[0,0,50,0,100,0],"old":[-101,-9,-65,-78,)",
         R"("shapes[0].shape" of the food "food1" must have 3 to 8 corners around some area, as a body of )"
         "the physics needs"},
        {shape, R"({"shape":[-1000000,-1000000,1000000,-1000000,1000000,1000000,-1000000,1000000],"old":[)",
         R"("shapes[0].shape" of the food "food1" must have an outline of at most 100000 units on the )"
         "screen, as a body of the physics needs, but its outline there is 3280000"},
        {shape, R"({"shape":[1,1,-101,-9,-65,-78,)",
         R"("shapes[0].shape" of the food "food1" must have 3 to 8 corners around some area, as a body of )"
         "the physics needs"},
    };
    for (const auto& [from, to, message] : faults) {
        LevelBench bench;
        bench.spoilConfig("foodset.json", from, to);
        try {
            // Must throw a DataError; an exception of another type is not caught here and fails
            // the test.
            bench.enter(quietScript());
            ADD_FAILURE() << "the level started with " << to;
        } catch (const DataError& error) {
            EXPECT_EQ(error.what(), "config/foodset.json: " + message);
        }
        // The record is looked for only after the stage is cleared, so a save made while the level
        // is torn down would be noticed too.
        bench.game.engine.clearStage();
        EXPECT_FALSE(bench.savedRecord()) << to;
    }
}

}  // namespace
}  // namespace vex
