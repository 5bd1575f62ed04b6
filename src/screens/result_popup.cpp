/*
 * Supplies the building blocks from which the result pop-ups assemble their sheet, with x and y
 * measured from its centre. Derived constructors add the rows and buttons; count-ups are also
 * remembered in the order they are added. Opening the pop-up starts the first of them, and each
 * one starts its successor when it ends. Closing stops them all and hides the ads.
 */
#include "screens/result_popup.h"

#include "screens/style.h"
#include "services/services.h"

namespace vex {
namespace {

constexpr float titleRow = -85;
constexpr float iconSide = 23;

// The buttons sit on the sheet's bottom edge.
constexpr float buttonRow = 105;
constexpr float buttonSide = 44;
constexpr float buttonPitch = 47;
constexpr float outerButton = 106;

}  // namespace

ResultPopup::ResultPopup(Game& game, const PopupPlace& place) : Popup(game, place) {
    popupBg(game, *this, greenTiles);
}

void ResultPopup::addTitle(std::string text, float maxWidth) {
    results::addWords(game, *this, {0, titleRow}, std::move(text), 20, white, Align::center, maxWidth);
}

void ResultPopup::addNote(float y, std::string text, float size, float maxWidth) {
    results::addWords(game, *this, {0, y}, std::move(text), size, results::scoreColor, Align::center,
                      maxWidth);
}

void ResultPopup::addStatistic(float y, std::string_view icon, std::string_view labelKey, std::string figure,
                               Color color) {
    // The icon's left edge lies on the margin: its centre is at -108 + 11.5 = -96.5, and the label
    // starts 5 past its right edge, at -80.
    addAt<Image>({-results::margin + iconSide / 2, y}, uiImage(icon), Vec2{iconSide, iconSide});
    results::addRowLabel(game, *this, -results::margin + iconSide + 5, y, labelKey);
    results::addRowFigure(*this, y, std::move(figure), color);
}

void ResultPopup::addCountUp(float y, std::vector<CountUp::Phase> phases, std::string_view captionKey,
                             Color color) {
    countUps.push_back(&addAt<CountUp>({0, y}, game, std::move(phases), captionKey, color));
}

void ResultPopup::addBestScoreBadge(Vec2 at) {
    addAt<Image>(at, game.translate("images_iphone/ui/improved_result.png"), Vec2{60, 75}).alpha = 0.6f;
}

void ResultPopup::addButtons(Services& services, const Sharing& sharing, const WindowParams& choices,
                             Corner corner) {
    const auto share = [&](float x, const std::string& picture, void (Social::*post)()) {
        addAt<Button>({x, buttonRow}, game, iconButton(picture, sharing.buttonSide, [&services, post] {
                          (services.social.*post)();
                      }));
    };
    share(-outerButton, "btn_twitter", sharing.twitter);
    share(-outerButton + buttonPitch, "btn_facebook", sharing.facebook);

    // The row is filled from the left so that it ends in the corner at 106. For `restart` the menu
    // button stands at 59 and restart at 106. For `next` they stand at 12 and 59, with next at
    // 106; `badge` uses the same places but leaves 106 free.
    float x = outerButton - buttonPitch * (corner == Corner::restart ? 1 : 2);
    const auto choice = [&](std::string id, const std::string& picture, std::function<void()> continuation) {
        ButtonParams params = iconButton(picture, buttonSide, [this, continuation] { close(continuation); });
        params.id = std::move(id);
        addAt<Button>({x, buttonRow}, game, std::move(params));
        x += buttonPitch;
    };
    choice("btnMenu", "btn_menu", choices.menuFunction);
    choice("btnRestart", "btn_reset", choices.restartLevelFunction);
    if (corner == Corner::next) choice("btnNext", "btn_next", choices.nextLevelFunction);
}

// An index past the end finishes the chain, which also covers a pop-up without count-ups.
void ResultPopup::startCountUp(std::size_t index) {
    if (index < countUps.size()) countUps[index]->start([this, index] { startCountUp(index + 1); });
}

void ResultPopup::onClosing() {
    game.hideAds();
    for (CountUp* countUp : countUps) countUp->stop();
}

}  // namespace vex
