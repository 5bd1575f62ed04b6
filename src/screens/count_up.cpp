/*
 * Pours the phases into the total one at a time: a frame handler counts the current amount down, a
 * fade then hides its row, and the next phase starts the handler again. After the last fade the
 * caption appears and the callback of start() runs. `running` holds whichever of the two is
 * active, so cancelling it halts the chain at any point.
 */
#include "screens/count_up.h"

#include "screens/result_style.h"

namespace vex {
namespace {

constexpr Seconds paceTime = 1.5s;
constexpr Millis fadeTime = 300ms;

}  // namespace

// Members are initialised in the order of their declaration, so `phases` already owns the vector
// when its front is read here.
CountUp::CountUp(Game& game, std::vector<Phase> allPhases, std::string_view captionKey, Color color)
    : Group(game.engine),
      game(game),
      phases(std::move(allPhases)),
      label(results::addRowLabel(game, *this, -results::margin, 0, phases.front().label)),
      figure(results::addRowFigure(*this, 0, std::to_string(phases.front().amount), color)),
      caption(results::addCaption(game, *this, 0, captionKey)),
      total(results::addTotal(*this, 0, 0, color)) {
    caption.isVisible = false;
}

void CountUp::start(std::function<void()> whenDone) {
    onDone = std::move(whenDone);
    startPhase();
}

void CountUp::startPhase() {
    counted = 0;
    running = engine.enterFrame.connect(*this, [this](FrameEvent& frame) { count(frame.lastFrameTime); });
}

void CountUp::count(Seconds frameTime) {
    const Phase& now = phases[phase];
    // A pace of 300 and a frame of 16 ms give 300 * 0.016 / 1.5 = 3.2, rounded up to 4. The next
    // line moves at least 1 a frame, so even a pace of 0 comes to an end, and never goes past the
    // amount. An amount of 0 ends on its first frame.
    const auto step = static_cast<Amount>(std::ceil(now.pace * (frameTime / paceTime)));
    counted = std::min(counted + std::max<Amount>(step, 1), now.amount);
    total.updateText(std::to_string(banked + counted));
    figure.updateText(std::to_string(now.amount - counted));
    if (counted == now.amount) endPhase();
}

void CountUp::endPhase() {
    banked += counted;
    figure.isVisible = false;
    // Without this, frames would go on counting and end the phase again while the label fades.
    running.cancel();
    running = label.tweenTo(
        {.time = fadeTime, .easing = ease::outQuad, .alpha = 0, .onComplete = [this] { showNext(); }});
}

void CountUp::showNext() {
    if (++phase == phases.size()) {
        caption.isVisible = true;
        if (onDone) onDone();
        return;
    }
    label.updateText(game.translate(phases[phase].label));
    label.alpha = 1;
    figure.updateText(std::to_string(phases[phase].amount));
    figure.isVisible = true;
    startPhase();
}

}  // namespace vex
