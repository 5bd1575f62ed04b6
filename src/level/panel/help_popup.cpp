/*
 * Shows one help card at a time, with a pulsing hint below it. setSlide swaps the card, while show
 * and hide fade the whole pop-up; the two are independent, so a card can be set before the pop-up
 * appears. The flag shown changes at once, whereas isVisible stays true until the fade-out has
 * ended.
 */
#include "level/panel/help_popup.h"

#include <charconv>

#include "core/ui/help_text.h"
#include "core/ui/popup.h"
#include "core/ui/touch_area.h"
#include "core/ui/widgets.h"

namespace vex {
namespace {

constexpr Vec2 dismissAreaSize{540, 420};
constexpr Vec2 closeButtonInset{-20, 15};
constexpr Vec2 textPosition{-7, 0};
constexpr Vec2 hintPosition{0, 120};
constexpr float hintWidth = 380;  // clear of the button column

constexpr Millis fadeTime = 300ms;
constexpr Millis slideFadeTime = 200ms;
constexpr Millis pulseTime = 350ms;
constexpr float dimmedHint = 0.5f;

}  // namespace

const HelpSlide* slideOfHelpIndex(std::string_view helpIndex) {
    // "powerups:6" splits at position 8 into the kind "powerups" and the number 6. Text without a
    // colon gives null. If no number can be read after the colon, number stays 0 and that card is
    // looked up.
    const std::size_t colon = helpIndex.find(':');
    if (colon == std::string_view::npos) return nullptr;
    int number = 0;
    std::from_chars(helpIndex.data() + colon + 1, helpIndex.data() + helpIndex.size(), number);

    const std::string_view kind = helpIndex.substr(0, colon);
    if (kind == "powerups") return findHelpSlide(HelpTab::powerups, number);
    return kind == "bugs" ? findHelpSlide(HelpTab::bugs, number) : nullptr;
}

HelpPopup::HelpPopup(Game& game) : Group(game.engine), game(game), slide(add<Group>()) {
    isVisible = false;
    Group& background = popupBg(game, *this, paperColor);
    // The slide's group was added in the initializer list, before the background, which would
    // otherwise cover it.
    background.toBack();

    TouchArea& dismissArea = add<TouchArea>(dismissAreaSize);
    dismissArea.onTouch = [this](const TouchEvent& touch) {
        if (touch.phase == TouchPhase::ended) hide();
        return false;
    };

    const Rect frame = background.localBounds();
    addAt<Button>(Vec2{frame.right, frame.top} + closeButtonInset, game,
                  iconButton("btn_close", 40, [this] { hide(); }));

    hintText = &addAt<RetinaText>(
        hintPosition, RetinaTextParams{.text = game.translate("Drag Power-Up to Battlefield to Activate!"),
                                       .font = game.vars.labelFont,
                                       .size = 16,
                                       .emboss = 1,
                                       .maxWidth = hintWidth,
                                       .rim = 1.2f});
}

void HelpPopup::setSlide(const std::string& helpIndex) {
    // The same index again keeps the card without a new fade. An index that names no card is
    // remembered too, and leaves the slide empty.
    if (std::exchange(currentIndex, helpIndex) == helpIndex) return;
    slide.removeChildren();
    const HelpSlide* card = slideOfHelpIndex(helpIndex);
    if (!card) return;

    const Tween fadeIn{.time = slideFadeTime, .alpha = 0};
    slide.add<Image>(card->file, helpCardSize).tweenFrom(fadeIn);
    Group& text = createHelpText(game, slide, card->text);
    text.position = textPosition;
    text.setScale(helpTextScale);
    text.tweenFrom(fadeIn);
}

void HelpPopup::show() {
    if (!std::exchange(shown, true)) {
        // A pop-up caught while fading out keeps its present alpha and brightens from there
        // instead of jumping to 0.
        if (!std::exchange(isVisible, true)) alpha = 0;
        // Cancelling the fade-out also stops its onComplete, which would hide the pop-up again.
        fading.cancel();
        fading = tweenTo({.time = fadeTime, .easing = ease::outExpo, .alpha = 1});
    }
    // This happens on a repeated show as well: the hint returns to full strength, holds it for one
    // pulse and then begins to dim.
    hintText->alpha = 1;
    pulseTo(1);
}

void HelpPopup::hide() {
    if (!std::exchange(shown, false)) return;
    pulse.cancel();
    fading.cancel();
    fading = tweenTo(
        {.time = fadeTime, .easing = ease::outExpo, .alpha = 0, .onComplete = [this] { isVisible = false; }});
}

// Each tween starts the opposite one when it ends, so the hint swings between 1 and 0.5 until hide
// cancels the pulse.
void HelpPopup::pulseTo(float hintAlpha) {
    pulse.cancel();
    pulse = hintText->tweenTo({.time = pulseTime, .alpha = hintAlpha, .onComplete = [this, hintAlpha] {
                                   pulseTo(hintAlpha == 1 ? dimmedHint : 1);
                               }});
}

}  // namespace vex
