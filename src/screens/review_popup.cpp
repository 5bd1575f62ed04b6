/*
 * Asks for a rating and sets when the next request may come. A squash and a refusal both end in
 * putOff, which writes the next time and saves it. After a squash a 300 ms timer runs
 * goToStorePage, or clean does so if the pop-up goes before the timer fires. onClosing tells the
 * two ways out apart by closingIsRefusal, so that flag must be settled before close is called.
 */
#include "screens/review_popup.h"

#include "core/ui/widgets.h"
#include "screens/style.h"

namespace vex {
namespace {

// 365 * 86400 = 31,536,000 seconds, added to wallClock by putOff.
constexpr std::int64_t delayAfterSquash = 365 * 86400;

}  // namespace

ReviewPopup::ReviewPopup(Game& game, const ReviewParams& params)
    : Popup(game, params.place),
      squashSound(engine.loadSound("sound/squash1.wav")),
      closingIsRefusal(params.delayReviewOnCancel) {
    game.logEvent(FlurryEvents::openRateUs);
    popupBg(game, *this, paperColor);

    const auto addLine = [&](const char* key, float y, float size) {
        addAt<RetinaText>({0, y}, RetinaTextParams{.text = game.translate(key),
                                                   .font = game.vars.labelFont,
                                                   .size = size,
                                                   .textColor = inkColor,
                                                   .emboss = 1,
                                                   .maxWidth = 230});
    };
    addLine("Love Vexbane?", -85, 20);
    addLine("Please rate it now!", -55, 13);
    addAt<Image>({0, -40}, uiImage("review_stars.png"), Vec2{62, 12});
    addBug();
    addAt<Image>({-30, 35}, uiImage("review_arrow.png"), Vec2{19, 19});
    addLine("Squash bug to write a review", 57, 13);
    addLine("or leave a rating", 72, 13);
    addCloseButton();
}

void ReviewPopup::addBug() {
    Sprite& bug = addAt<Sprite>({0, 3}, game.spritedefs.spriteData("PinkMamaBug"));
    bug.rotation = -90;
    bug.play("walk");
    bug.onTouch = [this, &bug](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::began) squash(bug);
        return true;
    };
}

void ReviewPopup::squash(DisplayObject& bug) {
    game.logEvent(FlurryEvents::clickRateUs);
    addSplash(*this, bug.position);
    bug.removeSelf();
    game.playSound(squashSound);
    // Cleared before anything can close the pop-up. Otherwise onClosing would count a refusal and
    // replace the long delay with one from the refusal table.
    closingIsRefusal = false;
    waitAfterSquash = engine.timers.after(*this, 300ms, [this] { goToStorePage(); });
}

void ReviewPopup::goToStorePage() {
    // Reset before putOff, whose save then stores the counter and the new time together.
    game.user_data.reviewCancelCounter = 0;
    putOff(delayAfterSquash);
    close();
    engine.backend.openUrl(game.vars.rateUrl);
}

void ReviewPopup::onClosing() {
    if (!closingIsRefusal) return;
    const auto& delays = GameVars::reviewCancelationDelays;
    const Amount refusals = ++game.user_data.reviewCancelCounter;
    // The counter is raised first, so the first refusal takes entry 0. Beyond the table the last
    // entry repeats: with three delays, refusals 1, 2, 3 and 4 take entries 0, 1, 2 and 2.
    putOff(delays[std::clamp<Amount>(refusals, 1, std::ssize(delays)) - 1]);
}

void ReviewPopup::putOff(std::int64_t seconds) {
    game.user_data.nextReviewTime = engine.backend.wallClock() + seconds;
    game.saveUserData();
}

void ReviewPopup::clean() {
    // A squash stands, however soon after it the close button was pressed.
    if (waitAfterSquash.isActive()) goToStorePage();
    game.spritedefs.dispose();
}

}  // namespace vex
