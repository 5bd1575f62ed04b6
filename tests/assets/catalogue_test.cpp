// Holds the baked art under resources/ to what the game relies on.

#include <gmock/gmock.h>

#include <fmt/core.h>

#include <functional>
#include <map>
#include <tuple>

#include "assets/digit_fonts.h"
#include "assets/json.h"
#include "assets/spritedefs.h"
#include "engine/base/media_headers.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"

namespace vex {
namespace {

using Names = std::vector<std::string>;

// One row of what the catalogue must offer: each of the keys needs a sprite set with the sequences
// of the three other lists. A key that needs no sequence by name, such as a food, still has its
// frames checked.
struct Requirement {
    Names keys;
    Names endless;  ///< sequences that must never end
    Names finite;   ///< sequences whose end moves the game on
    Names others;
};

const Names walks = {"walk", "walk_slow"};

// For "Egg", say, "walk" and "walk_slow" must have a loop of 0 and "born" a loop above 0. Names in
// the last column need only exist, whatever their loop.
const std::vector<Requirement> requirements = {
    {{"SmallBug", "SmallBug2", "SmallBug3", "StrongBug", "ArmoredBug", "BombBug", "Cockroach", "PinkLarva",
      "PinkLarva2", "PinkMamaBug", "PinkMamaBug2", "BigFly", "SmallFly", "SplitterLarva", "SmallSplitterBug",
      "SplitterBug", "NinjaBug"},
     walks,
     {},
     {}},
    {{"StinkyBug", "ColoradoBug", "SlugBug", "QueenBug"}, walks, {}, {"hit"}},
    {{"FlyingBug"}, {"walk", "walk_slow", "fly", "fly_slow"}, {}, {"hit"}},
    {{"Egg"}, walks, {"born"}, {}},
    {{"DiggerBug"}, walks, {"dig_in", "dig_out"}, {"walk_underground"}},
    {{"Termite"}, walks, {"spawn"}, {}},
    {{"Jumper"}, walks, {"jump"}, {"rotate"}},
    {{"Incognito"}, walks, {"hit"}, {}},
    {{"Explosion", "IceExplosion", "PowerHit"}, {}, {"explode"}, {}},
    {{"ElectricHit", "FireHit", "FreezeEffect", "NapalmEffect"}, {}, {"play"}, {}},
    {{"PowerMine"}, {"idle"}, {}, {}},
    {{"TreeFrog", "FireFrog", "DartFrog"}, {}, {}, {"idle", "eat"}},
    {{"TreeFrog_Jump", "FireFrog_Jump", "DartFrog_Jump"}, {}, {}, {"jump"}},
    {{"PowerHit_UsageIcon", "PowerCatana_UsageIcon", "PowerSpray_UsageIcon", "PowerSlowDown_UsageIcon",
      "PowerUnmask_UsageIcon", "LevelCompletionProgress"},
     {},
     {},
     {"play"}},
    {{"food1", "food2", "food3"}, {}, {}, {}},
};

// Shared by the check of the food pictures and that of the food outlines, so that both keep to the
// same number of stages.
constexpr std::size_t foodStages = 13;

// Checks a frame twice: its cut-out must lie within the sheet, and the same cut-out, put at its
// offset, within the full size of the untrimmed picture.
void expectFramesInside(const std::vector<SheetFrame>& frames, Vec2 sheetSize) {
    // Cutting a box to the area leaves it unchanged just when it lies inside. On a sheet 100 wide,
    // a box from 90 to 110 is cut to 90 to 100 and no longer equals itself.
    const auto holds = [](Vec2 size, const Rect& box) { return Rect::at({}, size).intersected(box) == box; };
    for (const SheetFrame& frame : frames) {
        EXPECT_TRUE(holds(sheetSize, frame.source));
        EXPECT_TRUE(holds(frame.fullSize, Rect::at(frame.offset, frame.source.size())));
    }
}

/// The parameter is the art set's scale.
class CatalogueTest : public testing::TestWithParam<float> {
protected:
    // Members are built in this order, and the later ones are given the earlier ones, so the order
    // must stay.
    HeadlessBackend backend;
    Engine engine{backend, 1};
    ScaleManager scaleManager{GetParam()};
    SpriteDefs sprites{engine, scaleManager};
};

TEST_P(CatalogueTest, EveryKeyHasItsFramesAndSequences) {
    // The set at scale 1 is the yardstick for sizes, whichever scale is under test.
    SpriteDefs lowSprites(engine, ScaleManager(1));
    for (const Requirement& requirement : requirements) {
        for (const std::string& key : requirement.keys) {
            SCOPED_TRACE(key);
            SpriteSetRef set;
            // A key that fails is reported and then skipped, so that one run tells of the other
            // bad keys too.
            EXPECT_NO_THROW(set = sprites.spriteData(key));
            if (!set) continue;

            // Without this, a set taken from the other scale's picture could pass the remaining
            // checks.
            EXPECT_THAT(sprites.spriteInfo(key).file,
                        testing::EndsWith(scaleManager.GetGlobalScaleSuffix() + ".png"));
            expectFramesInside(set->frames, set->texture->size());
            // Packed sheets may differ by a pixel or two between the art sets.
            const Vec2 covered = set->frames[0].fullSize * scaleManager.GetContentScale();
            // The content scale brings both art sets to the same units. The limit is on the length
            // of the difference: 1.5 off both ways gives about 2.1 and passes, 2 off both ways
            // gives about 2.8 and fails.
            EXPECT_LT((covered - lowSprites.spriteData(key)->frames[0].fullSize).length(), 2.5f);

            for (const std::string& name : requirement.endless)
                EXPECT_EQ(set->sequence(name).loop, 0) << name;
            for (const std::string& name : requirement.finite) EXPECT_GT(set->sequence(name).loop, 0) << name;
            for (const std::string& name : requirement.others) EXPECT_NO_THROW(set->sequence(name));
            // This goes through what the set holds rather than what the table asks for, so
            // sequences that no row names are checked as well.
            for (const Sequence& sequence : set->sequences) {
                SCOPED_TRACE(sequence.name);
                EXPECT_GT(sequence.time.count(), 0);
                EXPECT_GE(sequence.count, 2);
                // The pace is the last part of the name: "walk_slow" is compared with "walk", and
                // "fly_slow" with "fly".
                if (!sequence.name.ends_with("_slow")) continue;
                // A bug carries its frame number over when it changes pace.
                const Sequence& quick = set->sequence(sequence.name.substr(0, sequence.name.rfind('_')));
                EXPECT_EQ(sequence.count, quick.count);
                // With equal frame counts, the longer time is what makes the slow sequence slow.
                EXPECT_GT(sequence.time, quick.time);
            }
        }
    }
}

TEST_P(CatalogueTest, TheOpeningsCoverTheScreenEvenWithoutTheirClearEdge) {
    // The second value is how far the opening is blown up. At 8 the picture must still cover 60 by
    // 40 units after the edge is taken off, since 480 / 8 = 60 and 320 / 8 = 40; at 10.1 about
    // 47.6 by 31.7 will do.
    for (const auto& [key, scale] : {std::pair{"FreezeEffect", 8.0f}, {"NapalmEffect", 10.1f}}) {
        const Vec2 pixels = sprites.spriteData(key)->frames[0].fullSize - Vec2{3, 3};
        const Vec2 covered = pixels * scale * scaleManager.GetContentScale();
        EXPECT_GE(covered.x, 480) << key;
        EXPECT_GE(covered.y, 320) << key;
    }
}

TEST_P(CatalogueTest, EveryFoodHasAFrameForEachStage) {
    for (const char* key : {"food1", "food2", "food3"}) {
        // More frames than stages are allowed, fewer are not.
        EXPECT_GE(sprites.spriteData(key)->frames.size(), foodStages) << key;
    }
}

INSTANTIATE_TEST_SUITE_P(ArtSets, CatalogueTest, testing::Values(1.0f, 2.0f));

/// The game's resources, with a catalogue and frame tables that a test may spoil. The parameter is the art
/// set's scale.
class SpoiltTableTest : public testing::TestWithParam<float> {
protected:
    SpoiltTableTest() {
        for (const auto& entry : std::filesystem::directory_iterator(findResourceDirectory())) {
            const Path twin = resources.path() / entry.path().filename();
            if (twin.filename() != "frames" && twin.filename() != "sprites") {
                std::filesystem::create_symlink(entry.path(), twin);
                continue;
            }
            std::filesystem::create_directory(twin);
            for (const auto& file : std::filesystem::directory_iterator(entry.path()))
                std::filesystem::create_symlink(file.path(), twin / file.path().filename());
        }
    }

    std::string suffix() const { return ScaleManager(GetParam()).GetGlobalScaleSuffix(); }

    /// Replaces a file of the resources by a changed copy of the game's own.
    void spoil(const std::string& file, const std::function<void(Json&)>& change) {
        const Path path = resources.path() / file;
        // The copy starts from the game's own file and not from the one in the temporary folder,
        // so changes do not pile up when the same file is spoilt twice.
        Json document = Json::parse(readFile(findResourceDirectory() / file).value());
        change(document);
        // The link must go first, so that the write makes a new file and cannot reach the game's
        // own through it.
        std::filesystem::remove(path);
        ASSERT_TRUE(writeFileSafely(path, document.dump()));
    }

    /// Puts the game's own file back.
    void mend(const std::string& file) {
        // A link cannot be made where something already stands, so the spoilt copy is removed
        // before.
        std::filesystem::remove(resources.path() / file);
        std::filesystem::create_symlink(findResourceDirectory() / file, resources.path() / file);
    }

    /// What asking for the key's sprite set fails with.
    std::string failureOf(std::string_view key) {
        try {
            // A new SpriteDefs for each question, so that nothing an earlier one holds can answer
            // for a table changed since.
            SpriteDefs sprites(engine, ScaleManager(GetParam()));
            sprites.spriteData(key);
        } catch (const DataError& error) {
            return error.what();
        }
        // A text instead of an empty answer, so that a failed expectation shows plainly that the
        // table was accepted.
        return "no failure";
    }

    // The folder must come before the backend, which is given its path. The links are put into it
    // by the constructor's body, thus after the backend and the engine have been built.
    TemporaryDirectory resources;
    HeadlessBackend backend{{.resources = resources.path()}};
    Engine engine{backend, 1};
};

TEST_P(SpoiltTableTest, AFrameOutsideItsSheetOrWithoutAreaNamesTheTableAndTheFrame) {
    const std::string table = "frames/data_jumper_sprite" + suffix() + ".json";
    // The size is read from the picture itself, so that the faults below sit right at its edge for
    // both art sets.
    const Vec2 sheet =
        readPictureSize(resources.path() / ("images_iphone/bugs/jumper_sprite" + suffix() + ".png"));
    // The untouched table must pass first; otherwise the failures below would prove nothing about
    // the changes.
    ASSERT_EQ(failureOf("Jumper"), "no failure");

    // The first two start within the sheet but close to its far edge, so that the frame runs over
    // it. The next two start before the sheet, one by just half a pixel, and the last two leave
    // the frame without area.
    const std::vector<std::pair<const char*, float>> faults = {
        {"x", sheet.x - 3}, {"y", sheet.y - 1}, {"x", -1}, {"y", -0.5f}, {"width", 0}, {"height", -42}};
    const std::vector<std::function<void(Json&)>> changes = [&] {
        std::vector<std::function<void(Json&)>> all;
        for (const auto& [field, value] : faults)
            all.push_back([field, value](Json& frame) { frame["textureRect"][field] = value; });
        // An edge beyond any number, and one that is no number at all, would pass any comparison.
        all.push_back([](Json& frame) {
            // The largest float is about 3.4e38, so 1e39 becomes infinity when narrowed to one.
            // The far edge, x plus width, is then infinity minus infinity, which is NaN, and a
            // less-than or greater-than test on NaN is false.
            frame["textureRect"]["x"] = 1e39;
            frame["textureRect"]["width"] = -1e39;
        });
        // This one still fits a float, so a check for infinity alone would let it through.
        all.push_back([](Json& frame) { frame["textureRect"]["y"] = 3e38; });
        // This and the next change spoil the frame's place in the full picture, while its cut-out
        // on the sheet stays right.
        all.push_back([](Json& frame) { frame["spriteColorRect"]["x"] = 1e300; });
        all.push_back([](Json& frame) { frame["spriteSourceSize"]["height"] = -1e300; });
        return all;
    }();
    for (std::size_t fault = 0; fault < changes.size(); ++fault) {
        SCOPED_TRACE(fault);
        // Index 2 is the third frame: the message counts from 1 and therefore says frame 3, while
        // the frame's own name ends in 0002.
        spoil(table, [&](Json& frames) { changes[fault](frames["frames"][2]); });
        const std::string failure = failureOf("Jumper");
        EXPECT_THAT(failure, testing::HasSubstr(table));
        EXPECT_THAT(failure, testing::HasSubstr("frame 3 (\"jumper10002.png\")"));
        // The message must stay on one line, whatever the fault.
        EXPECT_EQ(failure.find('\n'), std::string::npos);
    }
}

TEST_P(SpoiltTableTest, AMiscountedEntryNamesTheCatalogueAndTheEntry) {
    // Each row names a table, an entry and one change to it. Some values are chosen to slip past
    // simple checks: a time of 1e-320 is above zero as a double but 0 as a float, and a time of
    // 0.5 is above zero yet under the 1 that a later test plays as the shortest pass.
    const std::vector<std::tuple<std::string, std::string, std::function<void(Json&)>>> faults = {
        {"creatures-small_bug.json", "SmallBug2", [](Json& entry) { entry["count"] = 97; }},
        {"creatures-small_bug.json", "SmallBug3", [](Json& entry) { entry["start"] = 0; }},
        {"creatures-small_bug.json", "SmallBug",
         [](Json& entry) { entry["sequences"]["walk"]["start"] = 70; }},
        {"creatures-jumper.json", "Jumper", [](Json& entry) { entry["count"] = 37; }},
        {"creatures-jumper.json", "Jumper", [](Json& entry) { entry["sequences"]["jump"]["count"] = 0; }},
        // Numbers that no frame index or size can be, or that turn into one far outside the frames.
        {"creatures-cockroach.json", "Cockroach", [](Json& entry) { entry["start"] = 1e10; }},
        {"creatures-cockroach.json", "Cockroach", [](Json& entry) { entry["count"] = 2.5; }},
        {"creatures-cockroach.json", "Cockroach", [](Json& entry) { entry["w"] = 0.5; }},
        {"creatures-cockroach.json", "Cockroach", [](Json& entry) { entry["h"] = -49; }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) {
             // Both widths are spoilt, so the row holds a fault at either scale, while the height
             // beside them stays an ordinary number.
             entry["w_retina"] = 1e10;
             entry["h_retina"] = 98;
             entry["w"] = 1e10;
         }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) { entry["sequences"]["walk"]["start"] = -1e30; }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) { entry["sequences"]["walk"]["loop"] = 0.5; }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) { entry["sequences"]["walk"]["loop"] = -1; }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) { entry["sequences"]["walk"]["time"] = 1e-320; }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) { entry["sequences"]["walk"]["time"] = 0.5; }},
        {"creatures-cockroach.json", "Cockroach",
         [](Json& entry) { entry["sequences"]["walk_slow"]["time"] = -600; }},
    };
    for (std::size_t row = 0; row < faults.size(); ++row) {
        const auto& [table, key, change] = faults[row];
        SCOPED_TRACE(testing::Message() << "row " << row + 1 << " of the faults, in " << key);
        // Using at, which throws for an absent key, keeps a misspelt row from quietly adding an
        // entry that nobody reads.
        spoil("sprites/" + table, [&](Json& entries) { change(entries.at(key)); });
        const std::string failure = failureOf(key);
        EXPECT_THAT(failure, testing::StartsWith((resources.path() / "sprites" / table).string() + ": "));
        EXPECT_THAT(failure, testing::HasSubstr("\"" + key + "\""));
        EXPECT_EQ(failure.find('\n'), std::string::npos);
        // The next row may be about another table, so the fault must not stay behind to be blamed
        // there.
        mend("sprites/" + table);
    }
}

TEST_P(SpoiltTableTest, AValueOfTheWrongKindNamesTheEntryAndTheKey) {
    using Change = std::function<void(Json&)>;
    // The beginnings shared by the expected messages. They end in a space or in "that ", and a
    // fault inside a sequence is told by extending the entry's own beginning.
    const std::string bug = "the entry \"SmallBug\" ";
    const std::string walk = bug + "has a sequence \"walk\" that ";
    // The last column is the whole message after the path, compared letter for letter, so a change
    // of wording in the loader must be made here too.
    const std::vector<std::tuple<std::string, std::string, Change, std::string>> faults = {
        {"creatures-small_bug.json", "SmallBug", [](Json& entry) { entry["start"] = "1"; },
         bug + "has a \"start\" that must be a number, but is a string"},
        {"creatures-small_bug.json", "SmallBug", [](Json& entry) { entry["file"] = 7; },
         bug + "has a \"file\" that must be a string, but is a number"},
        {"creatures-small_bug.json", "SmallBug", [](Json& entry) { entry.erase("count"); },
         bug + "has no \"count\""},
        {"creatures-small_bug.json", "SmallBug", [](Json& entry) { entry = Json::array(); },
         bug + "must be an object, but is an array"},
        {"creatures-small_bug.json", "SmallBug", [](Json& entry) { entry["sequences"] = Json::array(); },
         bug + "has a \"sequences\" that must be an object, but is an array"},
        {"creatures-small_bug.json", "SmallBug", [](Json& entry) { entry["sequences"]["walk"] = 800; },
         walk + "must be an object, but is a number"},
        {"creatures-small_bug.json", "SmallBug",
         [](Json& entry) { entry["sequences"]["walk"]["time"] = "0"; },
         walk + "has a \"time\" that must be a number, but is a string"},
        {"creatures-small_bug.json", "SmallBug",
         [](Json& entry) { entry["sequences"]["walk"]["loop"] = true; },
         walk + "has a \"loop\" that must be a number, but is a boolean"},
        {"creatures-jumper.json", "Jumper", [](Json& entry) { entry["sheetData"] = nullptr; },
         "the entry \"Jumper\" has a \"sheetData\" that must be a string, but is null"},
        // A message quotes no more of a value than a short piece.
        {"creatures-small_bug.json", "SmallBug",
         [](Json& entry) { entry["file"] = std::string(1'000'000, 'x'); },
         bug + "has a \"file\" that cannot be looked for: \"" + std::string(40, 'x') +
             "... (1000000 bytes)\": File name too long"},
    };
    for (const auto& [table, key, change, message] : faults) {
        SCOPED_TRACE(message);
        spoil("sprites/" + table, [&](Json& entries) { change(entries.at(key)); });
        EXPECT_EQ(failureOf(key), (resources.path() / "sprites" / table).string() + ": " + message);
        mend("sprites/" + table);
    }
}

TEST_P(SpoiltTableTest, AFrameValueOfTheWrongKindNamesTheTableTheFrameAndTheKey) {
    const std::string table = "frames/data_jumper_sprite" + suffix() + ".json";
    const std::string frame = "frame 3 (\"jumper10002.png\")";
    // These changes are given the whole table, not one frame, so that they can also replace a
    // frame or the list itself. Where the name is of the wrong kind or the frame is no object,
    // there is no name to quote and the message gives the number alone.
    const std::vector<std::pair<std::function<void(Json&)>, std::string>> faults = {
        {[](Json& frames) { frames["frames"][2]["textureRect"]["x"] = "106"; },
         frame + " has a \"textureRect\" that has a \"x\" that must be a number, but is a string"},
        {[](Json& frames) { frames["frames"][2]["spriteColorRect"] = Json::array(); },
         frame + " has a \"spriteColorRect\" that must be an object, but is an array"},
        {[](Json& frames) { frames["frames"][2]["spriteSourceSize"].erase("height"); },
         frame + " has a \"spriteSourceSize\" that has no \"height\""},
        {[](Json& frames) { frames["frames"][2]["name"] = 3; },
         "frame 3 has a \"name\" that must be a string, but is a number"},
        {[](Json& frames) { frames["frames"][2] = "jumper10002.png"; },
         "frame 3 must be an object, but is a string"},
        {[](Json& frames) { frames["frames"] = Json::object(); },
         "the table has a \"frames\" that must be an array, but is an object"},
    };
    for (const auto& [change, message] : faults) {
        SCOPED_TRACE(message);
        // No mending is needed between rows, as each spoils the same table afresh from the game's
        // own.
        spoil(table, change);
        EXPECT_EQ(failureOf("Jumper"), (resources.path() / table).string() + ": " + message);
    }

    // A font's table must be refused in the same words as a sprite's. The first glyph, index 0, is
    // told as frame 1.
    spoil("frames/font-gray.json", [](Json& glyphs) { glyphs["frames"][0]["textureRect"]["width"] = "26"; });
    try {
        const DigitFonts fonts(engine);
        // Reached only when the constructor threw nothing.
        ADD_FAILURE() << "the font was taken";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(),
                    testing::EndsWith("frames/font-gray.json: frame 1 (\"000.png\") has a \"textureRect\" "
                                      "that has a \"width\" that must be a number, but is a string"));
    }
}

TEST_P(SpoiltTableTest, AStillSequenceStaysStillAndTheShortestPassPlays) {
    // Zero means a sequence that stands still and is valid, unlike the negative and tiny times
    // refused above; 1 must play.
    for (const double time : {0.0, 1.0}) {
        SCOPED_TRACE(time);
        spoil("sprites/creatures-cockroach.json",
              [&](Json& entries) { entries["Cockroach"]["sequences"]["walk"]["time"] = time; });
        SpriteDefs sprites(engine, ScaleManager(GetParam()));
        Sprite sprite(engine, sprites.spriteData("Cockroach"));
        sprite.play("walk");
        // Three steps of a sixtieth of a second, 50 ms together.
        for (int frame = 1; frame <= 3; ++frame) engine.advance(engine.now() + Millis{1000.0 / 60});
        EXPECT_EQ(sprite.isPlaying(), time > 0);
        // Frames count from 1, and the number must stay within 1 to 24 whether the sequence stood
        // still or ran.
        EXPECT_GE(sprite.frame(), 1);
        EXPECT_LE(sprite.frame(), 24);
    }
}

TEST_P(SpoiltTableTest, ADigitFontWithAGlyphBeyondAnyNumberNamesTheTableAndTheGlyph) {
    spoil("frames/font-juice.json", [](Json& glyphs) {
        // As with the sprite frames, infinity plus minus infinity gives an edge that is NaN. Index
        // 11 is frame 12 in the message.
        glyphs["frames"][11]["textureRect"]["x"] = 1e39;
        glyphs["frames"][11]["textureRect"]["width"] = -1e39;
    });
    try {
        const DigitFonts fonts(engine);
        ADD_FAILURE() << "the font was taken";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("frames/font-juice.json: frame 12"));
        EXPECT_EQ(std::string_view(error.what()).find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(ArtSets, SpoiltTableTest, testing::Values(1.0f, 2.0f));

// Works on the game's resources as they are, at no particular scale, hence without a parameter.
class BakedArtTest : public testing::Test {
protected:
    HeadlessBackend backend;
    Engine engine{backend, 1};
};

TEST_F(BakedArtTest, FoodOutlinesAreConvexAndClockwiseAroundTheCentre) {
    // The number of corners expected at each stage, first stage first. A row must hold as many
    // numbers as there are stages, since it is read by the stage's index.
    const std::map<std::string, std::vector<std::size_t>> vertexCounts = {
        {"food1", {8, 8, 8, 7, 7, 6, 6, 6, 5, 4, 4, 4, 4}},
        {"food2", {8, 6, 7, 5, 6, 5, 6, 6, 6, 5, 5, 4, 4}},
        {"food3", {6, 6, 5, 5, 5, 6, 7, 7, 6, 6, 6, 5, 5}},
    };
    const Json foods = Json::parse(engine.readResource("config/foodset.json"));
    for (const auto& [food, counts] : vertexCounts) {
        const Json& shapes = foods.at(food).at("shapes");
        ASSERT_EQ(shapes.size(), foodStages) << food;
        for (std::size_t stage = 0; stage < foodStages; ++stage) {
            SCOPED_TRACE(food + " outline " + std::to_string(stage + 1));
            // The outline is a flat list of x and y by turns, so it has twice as many numbers as
            // corners.
            const std::vector<float> shape = shapes[stage].at("shape");
            const std::size_t count = counts[stage];
            ASSERT_EQ(shape.size(), 2 * count);
            // Indices wrap around, so that the last edge leads back to the first corner: with 4
            // corners, vertex(4) is vertex(0).
            const auto vertex = [&](std::size_t i) {
                return Vec2{shape[i % count * 2], shape[i % count * 2 + 1]};
            };
            for (std::size_t i = 0; i < count; ++i) {
                const Vec2 edge = vertex(i + 1) - vertex(i);
                // The cross product is positive when the centre, at the origin, lies on the inner
                // side of the edge. From (-1, -1) to (1, -1) the edge is (2, 0) and the way to the
                // centre (1, 1), which gives 2 * 1 - 0 * 1 = 2. That winding is clockwise where y
                // grows downwards. A centre right on an edge gives 0 and fails.
                EXPECT_GT(edge.cross(-vertex(i)), 0) << "the centre is outside edge " << i;
                // The edge's own two corners would give 0, so the walk starts after them and stops
                // before coming round to i again. With 4 corners, edge 3 is checked against 5 and
                // 6, which wrap to 1 and 2.
                for (std::size_t other = i + 2; other < i + count; ++other) {
                    EXPECT_GT(edge.cross(vertex(other) - vertex(i)), 0) << "a vertex is outside edge " << i;
                }
            }
        }
    }
}

TEST_F(BakedArtTest, DigitFontsHaveEveryGlyphInEqualCells) {
    const DigitFonts fonts(engine);
    for (const auto& font : {fonts.SCORE, fonts.JUICE, fonts.GRAY}) {
        // Frames and characters run side by side, one frame for each character.
        ASSERT_EQ(font->frames.size(), font->characters.size());
        expectFramesInside(font->frames, font->texture->size());
        // The first ten frames must have equal cells; the size of any further glyph is left free.
        for (std::size_t digit = 0; digit < 10; ++digit)
            EXPECT_EQ(font->frames[digit].fullSize, (Vec2{26, 26}));
    }
}

TEST_F(BakedArtTest, EveryPictureButTheFontsHasADenserTwin) {
    for (const Path& file :
         std::filesystem::recursive_directory_iterator(engine.resourcePath("images_iphone"))) {
        const std::string stem = file.stem();
        // Dense pictures are passed over, as they would be asked for a twin of their own; the
        // check runs from the plain picture to the dense one.
        if (is_directory(file) || stem.ends_with("@2x") || file.parent_path().filename() == "fonts") continue;
        const Path twin = file.parent_path() / (stem + "@2x" + file.extension().string());
        ASSERT_TRUE(exists(twin)) << twin;
        // The twin must be wider, but not exactly twice as wide.
        EXPECT_GT(readPictureSize(twin).x, readPictureSize(file).x) << twin;
    }
}

}  // namespace
}  // namespace vex
