/*
 * Checks how the player's record is saved to and loaded from userdata.dat, including damaged
 * content, failed writes and a folder that moves. The fixture encodes and decodes the format by
 * itself, so a change in the game's own format shows up as a failure. Tests usually set a value in
 * memory that differs from the one on disk, then load, and see from the value left in memory which
 * of the two won.
 */
#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <fstream>

#include "assets/json.h"
#include "engine/base/digest.h"
#include "support/test_game.h"

namespace vex {
namespace {

class PlayerFile : public testing::Test {
protected:
    PlayerFile() { game.loadLevels(); }

    /// The format, written down a second time: it must never change under players' files.
    std::string scrambled(std::string text) const {
        // The key is 32 hex digits and repeats, so byte 32 meets key[0] again. XOR undoes itself,
        // which lets the same function scramble and unscramble.
        const std::string key = md5Hex(game.vars.saveKeyText + "headless");
        for (std::size_t i = 0; i < text.size(); ++i) text[i] ^= key[i % 32];
        return text;
    }
    // The digest in front is taken from the plain JSON, before scrambling.
    void store(const std::string& json) const { writeFileSafely(file, md5Hex(json) + scrambled(json)); }
    // Skips the 32 digits of the digest without checking them. The file must exist, since the
    // result of readFile is dereferenced unchecked.
    Json stored() const { return Json::parse(scrambled(readFile(file)->substr(32))); }

    // Declared first because the members below refer into it.
    BareGame bench;
    Game& game = bench.game;
    UserData& data = game.user_data;
    const Path file = game.engine.documents().pathOf("userdata.dat");
};

TEST_F(PlayerFile, KeepsProgressFromOneRunToTheNextOnTheSameDeviceOnly) {
    game.loadUserData();
    data.juice = 77;
    data.settings.soundOn = false;
    data.levels_data["2"]["7"] = {4200, 3, true, 1234};
    data.stats.casualties["SmallBug"] = 9;
    ASSERT_TRUE(game.saveUserData());
    EXPECT_EQ(stored()["story"]["vcode_score"], "");
    // A level that was never played has no such key at all, rather than a zero.
    EXPECT_FALSE(stored()["levels_data"]["1"]["1"].contains("lastPlayedTime"));
    EXPECT_EQ(stored()["levels_data"]["3"].size(), 18u);

    BareGame nextRun({.documents = file.parent_path()});
    nextRun.game.loadUserData();
    EXPECT_EQ(nextRun.game.user_data.toJson(), data.toJson());
    EXPECT_EQ(nextRun.game.user_data.levels_data["2"]["7"].highscore, 4200);

    // The folder is the same but the device differs, so the record with 77 is not accepted and
    // juice keeps its default.
    BareGame elsewhere({.documents = file.parent_path(), .deviceId = "another"});
    elsewhere.game.loadUserData();
    EXPECT_EQ(elsewhere.game.user_data.juice, 0);
}

TEST_F(PlayerFile, ThatIsDamagedLeavesTheRecordInMemory) {
    store(R"({"juice":5})");
    const std::string sound = *readFile(file);
    data.juice = 99;
    // The JSON has 11 bytes and the digest 32, so 43 positions are tried, each once with its
    // lowest bit flipped and once with the content cut off there. Position 0 gives an empty file.
    // A load that accepted any of them would replace the 99.
    for (std::size_t i = 0; i < sound.size(); ++i) {
        std::string flipped = sound;
        flipped[i] ^= 1;
        for (const std::string& content : {flipped, sound.substr(0, i)}) {
            std::ofstream(file, std::ios::binary) << content;
            game.loadUserData();
            ASSERT_EQ(data.juice, 99) << i;
        }
    }
    // Digest and JSON are both valid here, but the top level is an array instead of an object, so
    // it is refused too.
    store("[1]");
    game.loadUserData();
    EXPECT_EQ(data.juice, 99);
}

TEST_F(PlayerFile, GivesUnsoundFieldsTheirDefaultsAndKeepsUnknownOnes) {
    // Each bad value falls back alone: the text for juice becomes 0, theme 9 becomes 1 and 4 stars
    // become 0, while musicOn and passed beside them are kept.
    store(R"({"juice":"lots", "juiceSpent":12, "settings":{"musicTheme":9, "musicOn":false, "volume":3},
              "story":7, "survival":{"score":1e300}, "future":[1,2],
              "levels_data":{"1":{"1":{"stars":4, "passed":true}, "2":null}, "9":{"1":{"highscore":8}}}})");
    game.loadUserData();
    EXPECT_EQ(data.juice, 0);
    EXPECT_EQ(data.juiceSpent, 12);
    EXPECT_EQ(data.settings.musicTheme, 1);
    EXPECT_FALSE(data.settings.musicOn);
    EXPECT_EQ(data.survival.score, 0);
    EXPECT_EQ(data.levels_data["1"]["1"].stars, 0);
    EXPECT_TRUE(data.levels_data["1"]["1"].passed);
    EXPECT_TRUE(data.freeJuiceRewards.twitter.active);

    ASSERT_TRUE(game.saveUserData());
    // Entries that the game does not know must survive a load and a save, even deep inside known
    // objects, while the unusable story is written back as a full default.
    EXPECT_EQ(stored()["future"], Json({1, 2}));
    EXPECT_EQ(stored()["settings"]["volume"], 3);
    EXPECT_EQ(stored()["levels_data"]["9"]["1"]["highscore"], 8);
    EXPECT_EQ(stored()["story"]["levelSets"].size(), 3u);
}

TEST_F(PlayerFile, SurvivesAWriteCutShortAndDoesNotUndoNewerProgress) {
    store(R"({"juice":5})");
    game.loadUserData();
    data.juice = 50;

    rlimit usual{};
    getrlimit(RLIMIT_FSIZE, &usual);
    // Only the soft limit is lowered, because an unprivileged process could not raise a lowered
    // hard limit again.
    const rlimit tiny{100, usual.rlim_max};
    // By default this signal ends the process; ignored, it lets the write past 100 bytes fail with
    // an error instead.
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = game.saveUserData();
    // The limit holds for the whole process, so it is restored before an expectation can fail and
    // print.
    setrlimit(RLIMIT_FSIZE, &usual);
    std::signal(SIGXFSZ, handler);

    EXPECT_FALSE(saved);
    // The failed save left the old file whole. Loading must then not put its older 5 over the
    // unsaved 50.
    EXPECT_EQ(stored()["juice"], 5);
    game.loadUserData();
    EXPECT_EQ(data.juice, 50);

    // Once a save succeeds, loading takes the file's value again, here 50 over 0.
    ASSERT_TRUE(game.saveUserData());
    data.juice = 0;
    game.loadUserData();
    EXPECT_EQ(data.juice, 50);
}

TEST_F(PlayerFile, ThatIsANamedPipeIsNotWaitedForAndTheNextSaveReplacesIt) {
    // Opening a pipe for reading normally blocks until a writer comes, so a careless load would
    // hang the test here.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    testing::internal::CaptureStderr();
    game.loadUserData();
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("userdata.dat is not a file"));
    EXPECT_EQ(data.juice, 0);
    EXPECT_EQ(data.levels_data.size(), 3u);

    data.juice = 50;
    ASSERT_TRUE(game.saveUserData());
    EXPECT_TRUE(is_regular_file(file));
    EXPECT_EQ(stored()["juice"], 50);
}

TEST_F(PlayerFile, GoesWithItsFolderAndNeverIntoAFolderMadeInItsPlace) {
    const Path place = file.parent_path();
    const Path moved = place.parent_path() / "moved";
    game.loadUserData();
    data.juice = 5;
    ASSERT_TRUE(game.saveUserData());
    // The game must follow its folder and not the path: after the rename, saves and loads go to
    // the moved folder, and the new one at the old path stays empty.
    rename(place, moved);
    create_directory(place);

    data.juice = 50;
    EXPECT_TRUE(game.saveUserData());
    EXPECT_TRUE(is_empty(place)) << "the save went into a folder that the game does not hold";
    EXPECT_EQ(Json::parse(scrambled(readFile(moved / "userdata.dat")->substr(32)))["juice"], 50);
    data.juice = 0;
    game.loadUserData();
    EXPECT_EQ(data.juice, 50);

    // Now the real folder is gone. The save has to fail with a message rather than fall back on
    // the folder that has the old path.
    std::filesystem::remove_all(moved);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(game.saveUserData());
    EXPECT_THAT(testing::internal::GetCapturedStderr(), testing::HasSubstr("cannot write"));
    EXPECT_TRUE(is_empty(place));
}

TEST_F(PlayerFile, ReportsAFolderThatCannotBeWritten) {
    // Root may write anywhere, so the folder is taken away instead of its rights.
    std::filesystem::remove_all(file.parent_path());
    data.juice = 50;
    EXPECT_FALSE(game.saveUserData());
    // There is nothing to read, so the load leaves the 50 in memory.
    game.loadUserData();
    EXPECT_EQ(data.juice, 50);
}

}  // namespace
}  // namespace vex
