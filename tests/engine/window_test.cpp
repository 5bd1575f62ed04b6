/*
 * Drives the real SDL back-end on SDL's dummy drivers, so that its event loop, mixer and start-up
 * run without a screen or sound card. The Window tests share a fixture, an engine on a back-end on
 * a temporary folder; input is queued as SDL events first and then played by one run of the loop.
 * The Desktop tests cover what the back-end needs from the player's machine: sole hold of the data
 * folder, a readable save, a stable device id and a language. One of them starts the game in a
 * child process, and another overwrites this process's locale variables.
 */
#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "engine/sdl/desktop.h"
#include "engine/sdl/sdl_backend.h"
#include "engine_fixture.h"

namespace vex {
namespace {

/// SDL's drivers that need no devices, 2 pixels to the unit between margins of 100.
WindowOptions withoutDevices(const Path& documents) {
    // The override priority beats a driver named in the environment. Both hints must be set before
    // SDL starts, which holds because this function runs to make the argument of the back-end's
    // constructor.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    // Between the margins lie 1160 - 200 = 960 pixels, or 480 units, so a pixel x becomes (x -
    // 100) / 2: 300 gives 100.
    return {.size = {1160, 640}, .documents = documents};
}

/// The real back-end.
class Window : public testing::Test {
protected:
    static void push(SDL_Event event) { SDL_PushEvent(&event); }

    static void click(Uint32 type, int x, Uint32 device = 0, Uint8 button = SDL_BUTTON_LEFT) {
        push({.button = {.type = type, .which = device, .button = button, .x = x, .y = 100}});
    }

    // The order of these members matters: the folder must exist before the back-end opens it and
    // outlive it, and the engine is built on the back-end.
    TemporaryDirectory documents;
    SdlBackend backend{withoutDevices(documents.path())};
    Engine engine{backend, 1};
    Lifetime owner;
};

TEST_F(Window, DeliversEachFingerOnceAndInOrderThenExits) {
    std::vector<std::string> log;
    engine.touches.multitouch = true;
    engine.touches.listen(owner, [&](const TouchEvent& event) {
        // The phase picks its letter by position, for begin, move, end and cancel; x follows,
        // rounded to whole units.
        log.push_back("bmec"[static_cast<int>(event.phase)] + std::to_string(std::lround(event.point.x)));
        return true;
    });
    engine.suspended.connect(owner, [&] { log.push_back("suspended"); });
    engine.exiting.connect(owner, [&] { log.push_back("exiting"); });

    click(SDL_MOUSEBUTTONDOWN, 50);  // in the margin
    // The press before it fell in the margin and began no touch, so this release has none to end.
    // The right button below begins none either.
    click(SDL_MOUSEBUTTONUP, 200);
    click(SDL_MOUSEBUTTONDOWN, 200, 0, SDL_BUTTON_RIGHT);
    click(SDL_MOUSEBUTTONDOWN, 300);
    for (const int x : {320, 340}) push({.motion = {.type = SDL_MOUSEMOTION, .x = x, .y = 100}});
    click(SDL_MOUSEBUTTONUP, 340);
    push({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 4, .x = 0.5f, .y = 0.5f}});
    // SDL's mouse copy of the finger above, at the same spot: 0.5 of 1160 is 580, or 240 units. If
    // it counted too, the log would hold b240 twice.
    click(SDL_MOUSEBUTTONDOWN, 580, SDL_TOUCH_MOUSEID);
    // Losing the focus cancels the finger that is still down and suspends the game; minimizing
    // straight after must not do so again.
    for (const Uint8 change : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        push({.window = {.type = SDL_WINDOWEVENT, .event = change}});
    }
    push({.type = SDL_QUIT});
    backend.run(engine);

    EXPECT_THAT(log,
                testing::ElementsAre("b100", "m110", "m120", "e120", "b240", "c240", "suspended", "exiting"));
}

TEST_F(Window, TheMixerKeepsMusicAndEffectsApart) {
    Audio& audio = engine.audio;
    // Endless sounds keep their channels taken, so each refusal below comes from a full mixer and
    // not from timing.
    const PlayOptions endless{.loops = loopForever, .fadeIn = 100ms};
    const SoundRef music = engine.loadStream("sound/game_music_march.ogg");
    EXPECT_EQ(audio.play(music, endless), musicChannel);
    EXPECT_EQ(audio.play(music), noChannel);

    const SoundRef bite = engine.loadSound("sound/bite.wav");
    for (Channel channel = 2; channel <= Audio::channelCount; ++channel) {
        EXPECT_EQ(audio.play(bite, endless), channel);
    }
    EXPECT_EQ(audio.play(bite), noChannel);

    // A paused channel still counts as playing, and stopping the effects must leave it so.
    audio.pause(musicChannel);
    audio.stopEffects();
    EXPECT_TRUE(audio.isPlaying(musicChannel));
    EXPECT_FALSE(audio.isPlaying(2));
    audio.stop(musicChannel);
    EXPECT_FALSE(audio.isPlaying(musicChannel));
}

TEST(Desktop, AGameHoldsItsDataFolderAndClearsItOfDraftsLeftBehind) {
    const TemporaryDirectory documents;
    const Path folder = documents.path();
    const std::vector<std::string> left{".userdata.dat.vexbane-draft-a1B2c3", "userdata.dat.new",
                                        "game-network.json.new", "device-id.new"};
    // Near misses that must survive: the save itself, a `.new` of a name that is not the game's, a
    // draft with one character at its end instead of six, and one without the leading dot.
    const std::vector<std::string> kept{"userdata.dat", "notes.new", ".notes.vexbane-draft-1",
                                        "a.vexbane-draft-123456"};
    for (const std::string& name : left) writeFileSafely(folder / name, "draft");
    for (const std::string& name : kept) writeFileSafely(folder / name, "kept");

    // Stays alive to the end of the test, so the folder is still held when the second game tries
    // it.
    const SdlBackend first(withoutDevices(folder));
    for (const std::string& name : left) EXPECT_FALSE(exists(folder / name)) << name;
    for (const std::string& name : kept) EXPECT_TRUE(exists(folder / name)) << name;

    try {
        const SdlBackend second(withoutDevices(folder));
        ADD_FAILURE() << "a second game opened the same folder";
    } catch (const std::exception& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr(folder.string()));
        EXPECT_THAT(refusal.what(), testing::Not(testing::HasSubstr("\n")));
    }
}

TEST(Desktop, AGameThatCannotReadThePlayersSaveDoesNotStart) {
    const TemporaryDirectory documents;
    const Path save = documents.path() / "userdata.dat";
    ASSERT_TRUE(writeFileSafely(save, "progress"));
    permissions(save, std::filesystem::perms::none);
    // Root reads whatever it likes, so the game runs as an ordinary user.
    if (geteuid() == 0) {
        // The save stays root's, but the folder must belong to the user that the child turns into.
        ASSERT_EQ(chown(documents.path().c_str(), 65534, 65534), 0);
    }
    // The body runs in a child process, so the user given up there is still this process's own.
    // The group goes first, since an ordinary user could no longer change it. Code 2 means that
    // the switch failed, 0 that the game started; only 1 with the message passes.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
            try {
                const SdlBackend game(withoutDevices(documents.path()));
            } catch (const std::exception& refusal) {
                std::fputs(refusal.what(), stderr);
                _exit(1);
            }
            _exit(0);
        },
        testing::ExitedWithCode(1), "cannot read .*userdata.dat: Permission denied");
    // Readable again, the save shows that the refused start left its content alone.
    permissions(save, std::filesystem::perms{0600});
    EXPECT_EQ(readFile(save), "progress");
}

TEST(Desktop, TheDeviceIdIsStableAndHidesTheMachinesId) {
    const TemporaryDirectory firstFolder;
    const TemporaryDirectory secondFolder;
    const Folder first(firstFolder.path());
    const Folder second(secondFolder.path());
    const Path machine = first.pathOf("machine-id");
    // No machine id exists yet, so the id is made up and kept in the folder: the same on a second
    // call, another in another folder.
    const std::string random = findDeviceId(first, machine);
    EXPECT_EQ(findDeviceId(first, machine), random);
    EXPECT_NE(findDeviceId(second, machine), random);

    const std::string machineId = "0123456789abcdef0123456789abcdef";
    writeFileSafely(machine, machineId + "\n");
    // Once the machine has an id, it decides: both folders now give the same result, although each
    // had its own before.
    const std::string derived = findDeviceId(first, machine);
    EXPECT_EQ(findDeviceId(second, machine), derived);
    EXPECT_THAT(derived, testing::Not(testing::HasSubstr(machineId)));
}

TEST(Desktop, WithoutTheMachinesIdAKeptIdThatHasGrownStillGivesIt) {
    const TemporaryDirectory documents;
    const Folder folder(documents.path());
    const Path kept = folder.pathOf("device-id");
    const std::string id = "0123456789abcdef0123456789abcdef01234567";
    ASSERT_TRUE(writeFileSafely(kept, id + "\n"));
    // Zeros after the id, as a disk fault may leave them, past any size that the game writes.
    std::filesystem::resize_file(kept, Folder::largestFile + 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(findDeviceId(folder, folder.pathOf("machine-id")), id);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(std::filesystem::file_size(kept), Folder::largestFile + 1) << "the kept id was replaced";
}

// Without the machine's id, the key of the save is the kept one; a key that no later start finds again would
// lose every save made with it, and replace the one there.
TEST(Desktop, WithoutTheMachinesIdAKeyThatCannotBeKeptStopsTheStart) {
    const TemporaryDirectory documents;
    const Folder folder(documents.path());
    // A directory in the place of the kept id makes writing it fail.
    create_directory(folder.pathOf("device-id"));
    try {
        findDeviceId(folder, folder.pathOf("machine-id"));
        ADD_FAILURE() << "the game started with a key that no later start finds";
    } catch (const std::exception& refusal) {
        EXPECT_THAT(refusal.what(),
                    testing::StartsWith("cannot write " + folder.pathOf("device-id").string() +
                                        ": Is a directory; "));
    }

    // Where nothing can be saved at all, nothing is lost, and the game plays.
    const Folder nowhere(documents.path() / "missing");
    EXPECT_FALSE(findDeviceId(nowhere, folder.pathOf("machine-id")).empty());
}

TEST(Desktop, TheLanguageIsTheFirstThatTheLocaleNames) {
    const std::array<const char*, 4> variables{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // The variables count in the order above, and an empty one is passed over. Only the first of a
    // colon list is taken, and a codeset or `@` suffix is cut off. "C" means English and ends the
    // search, so `de_DE` after it is not reached.
    const std::pair<std::array<const char*, 4>, const char*> cases[] = {
        {{"uk:en", "de_DE", "", ""}, "uk"},
        {{"", "", "ru_RU.UTF-8", "de_DE"}, "ru_RU"},
        {{"", "C.UTF-8", "", "de_DE"}, "en"},
        {{"", "", "", "de_DE@euro"}, "de_DE"},
        {{"", "", "", ""}, "en"},
    };
    for (const auto& [values, language] : cases) {
        // Sets all four for each case, so nothing is left from the environment or the case before.
        for (std::size_t i = 0; i < variables.size(); ++i) setenv(variables[i], values[i], true);
        EXPECT_EQ(preferredLanguage(), language);
    }
}

}  // namespace
}  // namespace vex
