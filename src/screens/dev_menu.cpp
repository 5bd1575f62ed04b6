/*
 * Lays out three rows, each with a label for a current value and buttons that change it. A
 * button's action writes straight to the game's state, after which all labels are read afresh from
 * there, so the screen keeps no copy of the values. The juice is written to the save by the
 * callback given to the way back, not at each press.
 */
#include "screens/dev_menu.h"

#include <fmt/core.h>

#include "screens/main_menu.h"
#include "screens/style.h"

namespace vex {
namespace {

constexpr Color backgroundColor{0, 50, 150};
constexpr float textSize = 20;

constexpr float juiceRow = 100;
constexpr float levelsRow = 160;
constexpr float languageRow = 220;

// The languages' buttons share this stretch of their row, however many there are.
constexpr float languagesLeft = 188;
// The float keeps the division from rounding down. Six languages, for instance, would get 264 / 6
// = 44 each, with centres from 188 + 22 = 210 to 430.
constexpr float languagePitch = 264.0f / languages.size();

std::string capitals(std::string_view code) {
    std::string text(code);
    for (char& letter : text) letter = static_cast<char>(std::toupper(letter));
    return text;
}

}  // namespace

DevMenu::DevMenu(Game& game, const DevMenuParams& params) : Screen(game.engine), game(game) {
    addAt<Rectangle>(contentCenter, contentSize, backgroundColor);
    addBackToMenu(game, *this, params.gameMusic, [&game] { game.saveUserData(); });

    juiceLabel = &addLabel(juiceRow);
    addButton({260, juiceRow}, "Add 100000", [&game] { game.user_data.juice = 100000; });
    addButton({380, juiceRow}, "Reset", [&game] { game.user_data.juice = 0; });

    levelsLabel = &addLabel(levelsRow);
    addButton({260, levelsRow}, "Switch ON", [&game] { game.vars.devAllLevels = true; });
    addButton({380, levelsRow}, "Switch OFF", [&game] { game.vars.devAllLevels = false; });

    languageLabel = &addLabel(languageRow);
    for (float x = languagesLeft + languagePitch / 2; const std::string_view code : languages) {
        // The code is captured by value, since the loop's variable is gone when the button is
        // pressed.
        addButton({x, languageRow}, capitals(code), [&game, code] { game.setLanguage(code); });
        x += languagePitch;
    }
    // The labels are made without text and get their first one here, once all three pointers are
    // set; updateLabels() uses every one of them.
    updateLabels();
}

RetinaText& DevMenu::addLabel(float y) {
    return addAt<RetinaText>(
        {30, y}, RetinaTextParams{.font = displayFont, .size = textSize, .align = Align::left, .emboss = 1});
}

// The caption doubles as the button's id, so a new caption also changes the name by which the
// button is known.
void DevMenu::addButton(Vec2 where, const std::string& text, std::function<void()> action) {
    addAt<Button>(where, game,
                  ButtonParams{.id = text,
                               .defaultSrc = blankImage,
                               .defaultSize = Vec2{40, 40},
                               .text = text,
                               .font = displayFont,
                               .size = textSize,
                               .textOverColor = pressedTextColor,
                               .onRelease = [this, action = std::move(action)] {
                                   // The action comes first, so that the labels show the value it
                                   // has just set.
                                   action();
                                   updateLabels();
                               }});
}

void DevMenu::updateLabels() {
    juiceLabel->updateText(fmt::format("Juice: {}", game.user_data.juice));
    levelsLabel->updateText(fmt::format("Show all levels: {}", game.vars.devAllLevels ? "ON" : "OFF"));
    languageLabel->updateText("Language: " + game.vars.lang);
}

}  // namespace vex
