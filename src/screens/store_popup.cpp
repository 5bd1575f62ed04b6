/*
 * Shows the pantry picture and slides a pane with two reward buttons over it. Much hangs on
 * pane->isVisible: goBack reads it to choose between closing the store and sending the pane away,
 * and updateFreeJuice reads it to show or hide the header's entry. The buttons only call Social;
 * dimming one afterwards is left to the two reward callbacks.
 */
#include "screens/store_popup.h"

#include "core/ui/widgets.h"
#include "screens/style.h"
#include "services/services.h"

namespace vex {
namespace {

constexpr Color backgroundColor{129, 122, 77};
constexpr float paneAway = 512;
constexpr Millis slideTime = 300ms;

// Blanks at the end of the entry's label, so that a touch on the icon counts. The font's own are too narrow.
constexpr const char* roomForIcon = "\u2005\u2005\u2005\u2005\u2005\u2005\u2005\u2005";

void markTaken(Button& button) {
    button.disable();
    button.alpha = 0.2f;
}

}  // namespace

StorePopup::StorePopup(Game& game, Services& services, const StoreParams& params)
    : Popup(game, params.place), startedOnPane(params.startOnFreeJuice) {
    const bool inLevel = game.sceneManager.screenName() == LevelParams::name;
    game.logEvent(inLevel ? FlurryEvents::openInGameStore : FlurryEvents::openStore);

    // The background is made first, so that the rest lies over it. Its top edge is half its height
    // above the origin, hence the minus sign.
    addHeader(-popupBgWide(game, *this, backgroundColor).size().y / 2);
    pantry = &add<Image>(uiImage("store_pantry.png"), Vec2{440, 190});
    addPane(services);
    pane->isVisible = startedOnPane;
    pantry->alpha = startedOnPane ? 0 : 1;
    // Comes last because it reads both the entry and the pane, which are null until addHeader and
    // addPane have run.
    updateFreeJuice();
}

void StorePopup::addHeader(float backgroundTop) {
    addBackButton([this] { goBack(); });

    constexpr Vec2 iconSize{55, 47};
    entry = &add<Group>();
    Image& icon = entry->add<Image>(uiImage("btn_free_juice.png"), iconSize);
    Button& button =
        entry->add<Button>(game, ButtonParams{.id = "btnFreeJuice",
                                              .defaultSrc = blankImage,
                                              .defaultSize = Vec2{8, iconSize.y},
                                              .text = game.translate("GET FREE JUICE") + roomForIcon,
                                              .font = displayFont,
                                              .size = 30,
                                              .textOverColor = pressedTextColor,
                                              .emboss = 1,
                                              .onRelease = [this] { showPane(); }});
    // The screen's right edge in the pop-up's own coordinates: on a screen 480 wide with the
    // pop-up at 240, it is 240.
    const float screenRight = contentSize.x - position.x;
    // The label's width changes with the language, so the button is placed by its right edge. The
    // icon shares that edge and covers the blanks at the label's end.
    button.position = {screenRight - button.size().x / 2, backgroundTop - 12};
    icon.position = {screenRight - iconSize.x / 2, backgroundTop - 18};
}

void StorePopup::addPane(Services& services) {
    pane = &add<Group>();
    const auto addLine = [this](const char* key, float y, float size) {
        pane->addAt<RetinaText>({0, y}, RetinaTextParams{.text = game.translate(key),
                                                         .font = displayFont,
                                                         .size = size,
                                                         .emboss = 1,
                                                         .maxWidth = 450});
    };
    addLine("GET FREE JUICE", -62, 30);
    addLine("freejuice_1", -22, 20);
    addLine("freejuice_2", 2, 20);

    // The handlers below keep a reference to this object, so the services must outlive the pane's
    // buttons.
    Social& social = services.social;
    btnFacebook = &pane->addAt<Button>(
        {-30, 54}, game, iconButton("btn_facebook", 48, [&social] { social.fbGetFreeJuiceReward(); }));
    btnTwitter = &pane->addAt<Button>(
        {30, 54}, game, iconButton("btn_twitter", 48, [&social] { social.twitterGetFreeJuiceReward(); }));
    // A reward that is no longer active starts out looking just as it does after its callback.
    if (!game.user_data.freeJuiceRewards.facebook.active) markTaken(*btnFacebook);
    if (!game.user_data.freeJuiceRewards.twitter.active) markTaken(*btnTwitter);
}

void StorePopup::showPane() {
    pane->isVisible = true;
    pane->position.x = paneAway;
    slidingIn = pane->tweenTo({.time = slideTime, .easing = ease::outBounce, .x = 0});
    pantry->tweenTo({.time = slideTime, .easing = ease::outExpo, .alpha = 0});
    // The pane already counts as visible, so the entry disappears as the slide begins and not at
    // its end.
    updateFreeJuice();
}

void StorePopup::goBack() {
    // A pane that is on its way out counts as gone: back, pressed twice, leaves the store.
    if (!pane->isVisible || startedOnPane || slidingOut.isActive()) return close();
    pantry->tweenTo({.time = slideTime, .easing = ease::inQuad, .alpha = 1});
    // If the slide in were still running, two tweens would pull the pane's x towards 0 and 512 at
    // once.
    slidingIn.cancel();
    slidingOut =
        pane->tweenTo({.time = slideTime, .easing = ease::outBounce, .x = paneAway, .onComplete = [this] {
                           // Hidden only when the slide is over, and before updateFreeJuice, which
                           // would otherwise still find the pane visible and keep the entry
                           // hidden.
                           pane->isVisible = false;
                           updateFreeJuice();
                       }});
}

void StorePopup::updateFreeJuice() {
    const UserData::Rewards& rewards = game.user_data.freeJuiceRewards;
    entry->isVisible = (rewards.facebook.active || rewards.twitter.active) && !pane->isVisible;
}

void StorePopup::fbGetFreeJuiceRewardCallback() {
    // Only the button changes here. The entry is worked out afresh from the reward flags when the
    // pane is next shown or has slid away.
    markTaken(*btnFacebook);
}

void StorePopup::twitterGetFreeJuiceRewardCallback() {
    markTaken(*btnTwitter);
}

void StorePopup::onClosing() {
    game.hideAds();
}

}  // namespace vex
