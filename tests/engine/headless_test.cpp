/*
 * Drives the engine through its headless backend, where the tests advance time themselves with
 * step and run, so that frames, clocks and sound lengths can be checked exactly. The fixture
 * supplies the engine, its backend and a stage. Other tests check how unreadable files are
 * reported and which addresses are passed on for opening, and the last needs no engine and checks
 * how long messages are shortened.
 */
#include "engine/base/log.h"
#include "engine/base/media_headers.h"
#include "engine_fixture.h"

namespace vex {
namespace {

using Headless = EngineTest;

TEST_F(Headless, ClocksFollowTheSteps) {
    int frames = 0;
    engine.enterFrame.connect(owner, [&](FrameEvent&) { ++frames; });
    backend.step(engine, 250ms);
    backend.setWallClock(1000);
    backend.run(engine, 3s);
    // The single step gives one frame and 3 s at 60 frames a second give 180.
    EXPECT_EQ(frames, 181);
    EXPECT_NEAR(engine.now().count(), 3250, 1e-6);
    // The wall clock was set after the first step, so only the 3 s are added to 1000.
    EXPECT_EQ(backend.wallClock(), 1003);
}

TEST_F(Headless, SoundsLastAsLongAsTheirFilesAndWaitWhilePaused) {
    HeadlessAudio& audio = backend.audio();
    const Seconds length = readSoundLength(engine.resourcePath("sound/bite.wav"));
    const SoundRef bite = engine.loadSound("sound/bite.wav");
    EXPECT_EQ(engine.loadSound("sound/bite.wav"), bite);
    EXPECT_EQ(backend.loads.size(), 1u);

    const Channel once = audio.play(bite);
    // One loop is one repeat, so this lasts two lengths.
    const Channel twice = audio.play(bite, {.loops = 1});
    const Channel paused = audio.play(bite);
    const Channel endless = audio.play(bite, {.loops = loopForever});
    EXPECT_NE(once, musicChannel);
    // A channel that is still playing is not taken over, and the refused call does not count among
    // the four plays below.
    EXPECT_EQ(audio.play(bite, {.channel = once}), noChannel);
    audio.pause(paused);

    const auto playing = [&] {
        return std::vector{audio.isPlaying(once), audio.isPlaying(twice), audio.isPlaying(paused),
                           audio.isPlaying(endless)};
    };
    backend.step(engine, length * 1.1);
    EXPECT_EQ(playing(), (std::vector{false, true, true, true}));
    audio.resume(paused);
    // Now 2.05 lengths have passed: the repeated sound is over, while the resumed one has played
    // only 0.95 of its length.
    backend.step(engine, length * 0.95);
    EXPECT_EQ(playing(), (std::vector{false, false, true, true}));
    EXPECT_EQ(audio.playCount("bite.wav"), 4);
}

TEST_F(Headless, MissingAndMalformedFilesAreNamed) {
    const Path broken = engine.documents().pathOf("broken.png");
    // Only the first four bytes of a PNG signature, so the file exists but cannot be decoded.
    writeFileSafely(broken, "\x89PNG");
    const auto naming = [](const char* file) {
        return testing::ThrowsMessage<DataError>(testing::HasSubstr(file));
    };
    EXPECT_THAT([&] { engine.loadSound("none.wav"); }, naming("none.wav"));
    EXPECT_THAT([&] { engine.loadStream(broken); }, naming("broken.png"));
    EXPECT_THAT([&] { stage.add<Image>("none.png"); }, naming("none.png"));
    EXPECT_THAT([&] { stage.add<Image>(broken.string()); }, naming("broken.png"));
}

TEST_F(Headless, OpensOnlyAddressesForABrowser) {
    for (const char* url :
         {"", "--help", "/etc/passwd", "example.org", "file:///etc/passwd", "FiLe:/etc/passwd", " file:/x",
          "-a:b", "./a:b", ":x", "http://a\nb", "https://example.org/?a=1;b", "mailto:a@example.org"}) {
        backend.openUrl(url);
    }
    // ElementsAre also fails on extra entries, so the other addresses must all have been dropped.
    EXPECT_THAT(backend.openedUrls,
                testing::ElementsAre("https://example.org/?a=1;b", "mailto:a@example.org"));
}

TEST_F(Headless, AResourceThatCannotBeReadIsToldWithTheReason) {
    const auto refusal = [](const auto& read) {
        try {
            read();
        } catch (const DataError& error) {
            return std::string(error.what());
        }
        // Returned when nothing was thrown, so that a missing error fails the comparison.
        return std::string("read");
    };
    const auto resource = [&](const char* file) { return refusal([&] { engine.readResource(file); }); };
    const auto path = [&](const char* file) { return engine.resourcePath(file).string(); };
    EXPECT_EQ(resource("levels/level_99.xml"),
              "cannot read " + path("levels/level_99.xml") + ": No such file or directory");
    // The level is a file, so a path that goes on through it fails differently from a missing one.
    EXPECT_EQ(resource("levels/level_01.xml/x"),
              "cannot read " + path("levels/level_01.xml/x") + ": Not a directory");
    EXPECT_EQ(resource("levels"), "cannot read " + path("levels") + ": it is not a plain file");
    EXPECT_EQ(refusal([&] { readSoundLength(engine.resourcePath("sound/none.wav")); }),
              "cannot read " + path("sound/none.wav") + ": No such file or directory");
}

TEST(Log, AMessageOfAnyLengthKeepsItsEndsAndTakesAFewLinesAtMost) {
    const std::string value(10'000'000, 'x');
    testing::internal::CaptureStderr();
    logError("cannot read " + value + ": File name too long");
    logWarning("short");
    const std::string said = testing::internal::GetCapturedStderr();
    // Covers both messages together; the checks below show that the cut falls in the middle of the
    // long one.
    EXPECT_LT(said.size(), 1100u);
    EXPECT_THAT(said, testing::StartsWith("vexbane: error: cannot read xxx"));
    EXPECT_THAT(said, testing::HasSubstr("xxx: File name too long\nvexbane: warning: short\n"));

    EXPECT_EQ(excerpt("SmallBug"), "SmallBug");
    // The cut comes at 80 bytes. In the next check byte 80 is the first half of a two-byte letter,
    // so the cut moves back to 79.
    EXPECT_EQ(excerpt(value), std::string(80, 'x') + "... (10000000 bytes)");
    // A cut never splits a character.
    EXPECT_EQ(excerpt(std::string(79, 'x') + "жжжжжжжжжжжжжжжжжжжжжжжж").substr(79, 4), "... ");
}

}  // namespace
}  // namespace vex
