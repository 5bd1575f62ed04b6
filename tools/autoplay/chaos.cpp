/*
 * Stress-tests the game with random touches from three independent fingers, along with odd frame
 * times, suspends and level restarts. Each frame, a finger that is up may get a plan (start, goal
 * and number of frames), and one that is down moves a step along its plan. wreakHavoc runs this
 * for a share of the time in the menus and for the rest in the level, and leads the game back once
 * it has been in the wrong place too long. The random draws come from one generator, so adding or
 * reordering a draw changes the whole run that follows.
 */
#include <array>

#include "actors/bugs/enemy.h"
#include "autoplay/player.h"
#include "level/panel/powerup_panel.h"
#include "level/scene_level.h"

namespace vex::autoplay {
namespace {

constexpr Amount plentyOfJuice = 20000;
constexpr Seconds longestAbsence{5};
constexpr double shareOfMenus = 0.25;

class Monkey {
public:
    Monkey(Cabinet& cabinet, std::uint64_t seed) : cabinet(cabinet), random(~seed) {}

    void playFrame() {
        if (cabinet.game.user_data.juice < plentyOfJuice / 2) cabinet.game.user_data.juice = plentyOfJuice;
        // Ids 10 to 12 keep these fingers apart from finger 1, the default of Cabinet::touch.
        for (TouchId id = 0; id < std::ssize(fingers); ++id) move(fingers[id], id + 10);
        if (oneIn(900)) cabinet.engine.suspend();
        if (oneIn(3000) && cabinet.level() && cabinet.game.sceneManager.isScreenInteractive()) {
            cabinet.level()->restartLevelFunction();
        }
        cabinet.step(oneIn(1000) ? 3s : oneIn(40) ? 0ms : HeadlessBackend::standardFrame);
    }

    void liftFingers() {
        // Both sides must be reset together: a finger still down here would go on sending moves
        // for a touch that the engine has cancelled.
        cabinet.engine.touches.cancelAll(cabinet.engine.now());
        fingers = {};
    }

private:
    struct Finger {
        int framesLeft = 0;  // it is up at 0
        Vec2 point;
        Vec2 goal;
    };

    bool oneIn(int chances) { return random.between(1, chances) == 1; }

    Vec2 anywhere() { return Vec2(random.real(0, contentSize.x), random.real(0, contentSize.y)); }

    void move(Finger& finger, TouchId id) {
        if (finger.framesLeft == 0) {
            if (!oneIn(25)) return;
            finger = plan();
            cabinet.touch(TouchPhase::began, finger.point, id);
            return;
        }
        // Dividing what is left by the frames left gives even steps that end on the goal: 100
        // units in 4 frames go 100/4, 75/3, 50/2, 25/1.
        finger.point += (finger.goal - finger.point) / finger.framesLeft;
        cabinet.touch(TouchPhase::moved, finger.point, id);
        if (--finger.framesLeft == 0)
            cabinet.touch(oneIn(10) ? TouchPhase::cancelled : TouchPhase::ended, finger.point, id);
    }

    /// Blind touches would hardly ever buy a power-up or work a button, so most are aimed at something.
    Finger plan() {
        const int frames = random.between(1, 25);
        if (cabinet.panel() && !oneIn(4)) {
            const Vec2 cell(random.real(20, 460), 26);
            const Vec2 frogHolder = contentCenter + Vec2(oneIn(2) ? 55 : -55, oneIn(2) ? 55 : -55);
            // One drag in three slides along the row, two in nine go to a frog holder and four in
            // nine end anywhere.
            return {frames, cell, oneIn(3) ? Vec2{anywhere().x, cell.y} : oneIn(3) ? frogHolder : anywhere()};
        }

        std::vector<Vec2> targets;
        // In a running level 19 plans in 20 aim at a bug; the twentieth falls through to the
        // widgets or to a blind touch.
        if (cabinet.level() && !cabinet.level()->battlefield()->isPaused() && !oneIn(20)) {
            cabinet.level()->battlefield()->apply<Enemy>(
                [&](const Enemy& bug) { targets.push_back(bug.position()); });
        } else if (!oneIn(3)) {
            targets = cabinet.widgetPositions(cabinet.panel() && !oneIn(3) ? "btnResume" : "");
            if (cabinet.engine.alerts.current()) targets = {cabinet.engine.alerts.buttonPosition(0)};
        }
        // Targets may be empty, with no bugs or widgets in sight, and then there is nothing to
        // pick from.
        const Vec2 start = targets.empty() ? anywhere() : random.pick(targets);
        return {frames, start, oneIn(3) ? anywhere() : start};
    }

    Cabinet& cabinet;
    Random random;
    std::array<Finger, 3> fingers;
};

}  // namespace

void wreakHavoc(Cabinet& cabinet, std::uint64_t seed, Seconds duration, const std::function<void()>& enter) {
    Monkey monkey(cabinet, seed);
    const auto rampage = [&](Seconds time, bool inLevel, const std::function<void()>& goBack) {
        Millis lastThere = cabinet.engine.now();
        for (const Millis end = lastThere + time; cabinet.engine.now() < end; monkey.playFrame()) {
            if ((cabinet.level() != nullptr) != inLevel) {
                // Short absences are tolerated, and continue still plays a frame, so the fingers
                // may find their own way back.
                if (cabinet.engine.now() - lastThere < longestAbsence) continue;
                // goBack taps and steps frames itself, so the fingers must be up first or they
                // would stay held down throughout.
                monkey.liftFingers();
                goBack();
            }
            lastThere = cabinet.engine.now();
        }
        monkey.liftFingers();
    };
    rampage(duration * shareOfMenus, false, [&] { cabinet.goToMenu(); });
    enter();
    // Here enter also serves as the way back, so it is called again after each long absence and
    // must work from whatever screen is showing.
    rampage(duration * (1 - shareOfMenus), true, enter);
}

}  // namespace vex::autoplay
