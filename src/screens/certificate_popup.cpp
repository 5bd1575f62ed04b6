/*
 * Puts the pop-up together in its constructor: paper, wording, the code with its claim button, and
 * a way out. The code comes from the saved user data and is renewed first if the story score has
 * moved on. The same string is then drawn on the panel and built into the address that the claim
 * button opens.
 */
#include "screens/certificate_popup.h"

#include "core/ui/widgets.h"
#include "screens/style.h"
#include "services/vcode.h"

namespace vex {
namespace {

constexpr Color nearWhite{250, 250, 250};

/// The stored code, made anew if the story score has changed since.
std::string currentCode(Game& game) {
    // With equal scores neither the renewal nor the save happens, so opening the pop-up again
    // shows the same code. A renewed code is saved at once, before the player can see it or use
    // it.
    if (game.user_data.story.vcode_score != game.user_data.story.score) {
        vcode::renew(game);
        game.saveUserData();
    }
    return game.user_data.story.vcode;
}

}  // namespace

CertificatePopup::CertificatePopup(Game& game, const CertificateParams& params) : Popup(game, params.place) {
    popupBg(game, *this, paperColor);
    addWording();
    addCode(currentCode(game));

    // Over a level the pop-up gets a medal and a menu button in place of the usual close button.
    // The menu button too does no more than close the pop-up.
    if (game.sceneManager.screenName() == LevelParams::name) {
        addAt<Image>({128, -80}, uiImage("medal.png"), Vec2{55, 81});
        addAt<Button>({134, 104}, game, iconButton("btn_menu", 44, [this] { close(); }));
    } else {
        addCloseButton();
    }
}

void CertificatePopup::addWording() {
    // Callers pass keys of the string tables; the translation happens in here.
    const auto addLine = [this](const char* key, float y, float size, Color color, float maxWidth) {
        addAt<RetinaText>({0, y}, RetinaTextParams{.text = game.translate(key),
                                                   .font = game.vars.labelFont,
                                                   .size = size,
                                                   .textColor = color,
                                                   .emboss = 1,
                                                   .maxWidth = maxWidth});
    };
    addAt<Image>({0, -77}, uiImage("ribbon.png"), Vec2{236, 46});
    addLine("Congratulations!", -82.5f, 28, nearWhite, 170);
    addLine("You've completed all levels and can claim", -47, 12, inkColor, 210);
    addLine("your Ceritficate of Achievement", -34, 12, inkColor, 250);
    addLine("Secret Code:", -14, 15, inkColor, 250);
}

void CertificatePopup::addCode(const std::string& code) {
    constexpr Vec2 codePlace{0, 25};
    addAt<Image>(codePlace, uiImage("code_background.png"), Vec2{215, 61});
    addAt<RetinaText>(codePlace, RetinaTextParams{.text = code,
                                                  .font = displayFont,
                                                  .size = 28,
                                                  .textColor = nearWhite,
                                                  .emboss = 1,
                                                  .maxWidth = 185});

    // The code is captured by value, because `code` refers to a temporary of the constructor that
    // is gone by the time the button is pressed.
    ButtonParams claim = iconButton("btn_claim", 0, [this, code] {
        engine.backend.openUrl(game.translate(game.vars.certificateUrl, code));
    });
    claim.defaultSize = Vec2{221, 35};
    claim.text = game.translate("Claim Your Certificate");
    claim.font = game.vars.labelFont;
    claim.size = 15;
    claim.textColor = nearWhite;
    claim.offset = -2;
    claim.maxTextWidth = 195;
    addAt<Button>({0, 78}, game, std::move(claim));
}

}  // namespace vex
