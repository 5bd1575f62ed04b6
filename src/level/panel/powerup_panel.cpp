/*
 * Runs the pause panel over a level: a bar of power-ups, two groups of buttons, the juice and a
 * help card, shown and hidden by sliding. `state` goes through hidden, opening, open and closing;
 * show and hide return early when that work is done or under way, and both move the parts through
 * slide. A cell pulled from the list becomes a DragProxy, whose events go to the power-up's own
 * handler or to dropOnBattlefield. A used one comes back through onUsed, which refreshes the cells
 * and may close the panel. Y grows downward, so the bar hides above the screen's top.
 */
#include "level/panel/powerup_panel.h"

#include "actors/bugs/enemy.h"
#include "actors/powerups/frog.h"
#include "actors/powerups/powerup_kinds.h"
#include "core/ui/screen_params.h"

namespace vex {
namespace {

const std::string uiFolder = "images_iphone/ui/";

/// One coordinate of something that slides.
struct Travel {
    float hidden;
    float shown;

    float end(bool in) const { return in ? shown : hidden; }
};

// The bar's origin is its bottom-left corner.
constexpr float barHeight = 70;
// The bar's contents lie between y -70 and 0 in their group: at 0 the bar is just above the
// screen, at 70 it fills the top 70 units.
constexpr Travel barY{0, barHeight};
constexpr float cellLine = 26;  // from the bar's top
// Relative to the list's origin on the cell line: 26 units above it and 44 below cover the bar's
// full 70.
constexpr Rect listArea{0, -cellLine, contentSize.x, barHeight - cellLine};
constexpr int tileCount = 7;
constexpr Vec2 tileSize{124, 74};
constexpr Vec2 capSize{10, 55};
constexpr Vec2 arrowSize{70, 42};
constexpr float arrowInset = 6;

constexpr Travel columnX{-50, 0};
constexpr Travel resumeX{500, 455};
constexpr Vec2 firstButton{25, 87};
constexpr float buttonPitch = 52;
constexpr float buttonSide = 44;

constexpr float juiceX = 438;
constexpr Travel juiceY{-20, 75};
constexpr double juiceLeavesIn = 0.7;  // of the bar's time, so that it never lies on the bare battlefield

constexpr Vec2 helpCardCenter{240, 180};

/// A power-up released at this height or above has been put back on the bar.
constexpr float dropLine = 55;

/// A power-up dragged below this needs a clear view of the battlefield.
constexpr float helpDismissLine = 74;

// Marks the touch as handled, so that it does not go on to what lies beneath the bar or the lid.
bool consume(const TouchEvent&) {
    return true;
}

ButtonParams panelButton(std::string id, const std::string& picture, std::function<void()> onRelease) {
    ButtonParams params = iconButton(picture, buttonSide, std::move(onRelease));
    params.id = std::move(id);
    return params;
}

ToggleParams panelSwitch(const std::string& picture, bool value, std::function<void(bool)> onChange) {
    return {.id = "btneffectsTab",
            .off = uiFolder + picture + "_off.png",
            .on = uiFolder + picture + "_on.png",
            .size = Vec2{buttonSide, buttonSide},
            .value = value,
            .onChange = std::move(onChange)};
}

}  // namespace

// The members are bound in the header's order of declaration: topbarGroup must stay before
// scrollView, which is made inside it. Children added later lie on top, so the lid comes last to
// cover the buttons and the help card.
PowerupPanel::PowerupPanel(Battlefield& battlefield, const std::vector<Record>& powerups,
                           PanelCallbacks callbacks)
    : Group(battlefield.game.engine),
      game(battlefield.game),
      battlefield(battlefield),
      callbacks(std::move(callbacks)),
      powerupClickSound(engine.loadSound("sound/powerup_click.wav")),
      topbarGroup(addAt<Group>({0, barY.hidden})),
      scrollView(topbarGroup.addAt<PowerupList>({0, cellLine - barHeight}, game, listArea)),
      juiceText(addAt<BitmapText>({juiceX, juiceY.hidden}, game.digitFonts.JUICE, "", Align::right)),
      buttonGroup(addAt<Group>({columnX.hidden, 0})),
      resumeGroup(addAt<Group>({resumeX.hidden, firstButton.y})),
      helpPopup(addAt<HelpPopup>(helpCardCenter, game)),
      lid(addAt<Rectangle>(contentCenter, contentSize)) {
    isVisible = false;
    // The lid is never drawn; `isHitTestable` alone decides whether it takes touches, and show and
    // hide switch that.
    lid.isVisible = false;
    lid.onTouch = consume;
    buildTopBar();
    buildButtons();

    for (const Record& config : powerups) scrollView.addItem(config);
    scrollView.onTap = [this](const PowerupCell& cell) {
        game.playSound(powerupClickSound);
        helpPopup.setSlide(cell.config.text("helpIndex"));
        helpPopup.show();
    };
    scrollView.onPull = [this](const PowerupCell& cell, const TouchEvent& touch) -> DisplayObject& {
        return startDrag(cell, touch);
    };
    refresh();
}

void PowerupPanel::buildTopBar() {
    topbarGroup.onTouch = consume;
    for (int i = 0; i < tileCount; ++i) {
        // Turned by 90 degrees, a tile is 74 wide and 124 high: the first is centred at x 37, the
        // next at 111, and the seven reach 518. Their lower edges lie on the bar's.
        const Vec2 center{tileSize.y * (i + 0.5f), -tileSize.x / 2};
        topbarGroup.addAt<Image>(center, uiFolder + "panel_tile.png", tileSize).rotation = -90;
    }
    // The list was made before the tiles and would lie under them. The caps and arrows are added
    // after this, so they stay above the list's ends.
    scrollView.toFront();

    for (const float side : {-1, 1}) {
        // Measures `by` inward from either edge: for 5, side -1 gives x 5 and side 1 gives the
        // screen's width less 5.
        const auto inset = [side](float by) { return contentCenter.x + side * (contentCenter.x - by); };
        topbarGroup.addAt<Image>({inset(capSize.x / 2), capSize.y / 2 - barHeight},
                                 uiFolder + "panel_cap.png", capSize);
        topbarGroup
            .addAt<Image>({inset(arrowInset), cellLine - barHeight}, uiFolder + "btn_arrow.png", arrowSize)
            .rotation = side * 90;
    }
}

void PowerupPanel::buildButtons() {
    // Rows 0 to 4 stand at y 87, 139, 191, 243 and 295, which leaves 8 units between buttons of
    // 44.
    const auto row = [](int index) { return firstButton + Vec2{0, buttonPitch * index}; };
    // A copy that only sets how the switches start; their handlers write to the user data itself.
    const UserData::Settings settings = game.user_data.settings;

    buttonGroup.addAt<Button>(row(0), game, panelButton("btnBuy", "btn_buy", [this] {
                                  helpPopup.hide();
                                  game.sceneManager.openPopUp(StoreParams{});
                              }));
    buttonGroup.addAt<Button>(
        row(1), game, panelButton("btnHelp", "btn_help", [this] {
            game.logEvent(FlurryEvents::inGameHelpClick);
            helpPopup.hide();
            game.sceneManager.openPopUp(HelpParams{.place = {.center = helpCardCenter}});
        }));
    buttonGroup.addAt<Toggle>(row(2), game, panelSwitch("btn_music", settings.musicOn, [this](bool on) {
                                  game.user_data.settings.musicOn = on;
                                  (on ? callbacks.playMusic : callbacks.stopMusic)();
                              }));
    buttonGroup.addAt<Toggle>(
        row(3), game, panelSwitch("btn_sound", settings.soundOn, [this](bool on) { setSoundOn(on); }));
    buttonGroup.addAt<Button>(row(4), game,
                              panelButton("btnMainMenu", "btn_menu", [this] { callbacks.gotoMenu(); }));
    resumeGroup.add<Button>(game, panelButton("btnResume", "btn_resume", [this] { hide(); }));
}

void PowerupPanel::setSoundOn(bool on) {
    // Stored before the bugs and frogs are told, so that a handler that looks at the setting finds
    // the new value.
    game.user_data.settings.soundOn = on;
    battlefield.apply<Enemy>(on ? &Enemy::onSoundOn : &Enemy::onSoundOff);
    battlefield.apply<Frog>(on ? &Frog::onSoundOn : &Frog::onSoundOff);
}

void PowerupPanel::show(Millis time) {
    // A panel on its way out may be shown again: slide then cancels the closing tweens, and
    // `resume` is not called for that closing.
    if (state == State::opening || state == State::open) return;
    state = State::opening;
    isVisible = true;
    lid.isHitTestable = false;
    refresh();
    // The text starts from the screen's top edge, wherever an earlier slide left it.
    juiceText.position.y = 0;
    slide(true, time, [this] { state = State::open; });
}

void PowerupPanel::hide(Millis time) {
    if (state == State::closing || state == State::hidden) return;
    // Set before the touches are cancelled, so that a hide called from within the cancelling
    // returns at once.
    state = State::closing;
    lid.isHitTestable = true;
    // Another finger may be holding a button or dragging a power-up.
    engine.touches.cancelAll(engine.now());
    helpPopup.hide();
    slide(false, time, [this] {
        state = State::hidden;
        isVisible = false;
        callbacks.resume();
    });
}

// `then` hangs on the bar's tween, which takes the full time; on the way out the juice is quicker,
// 210 of 300 ms, and so is gone before it.
void PowerupPanel::slide(bool in, Millis time, std::function<void()> then) {
    // Otherwise the tweens of a slide cut short would pull against the new ones, and its `then`
    // would still set `state`.
    for (Subscription& running : slides) running.cancel();
    const Easing easing = in ? ease::outBounce : ease::outExpo;
    slides = {
        buttonGroup.tweenTo({.time = time, .easing = easing, .x = columnX.end(in)}),
        resumeGroup.tweenTo({.time = time, .easing = easing, .x = resumeX.end(in)}),
        juiceText.tweenTo({.time = in ? time : time * juiceLeavesIn, .easing = easing, .y = juiceY.end(in)}),
        topbarGroup.tweenTo(
            {.time = time, .easing = easing, .y = barY.end(in), .onComplete = std::move(then)}),
    };
}

void PowerupPanel::refresh() {
    juiceText.setText(std::to_string(game.user_data.juice) + "!");
    for (PowerupCell* cell : scrollView.listItems()) cell->setEnabled(canBuy(cell->config));
}

// Counts what the last refresh enabled, so refresh must come first whenever the juice or the field
// has changed.
int PowerupPanel::powerupsAvailable() const {
    return static_cast<int>(std::ranges::count_if(scrollView.listItems(), &PowerupCell::isEnabled));
}

const PowerupCell* PowerupPanel::cell(std::string_view id) const {
    const auto found = std::ranges::find(scrollView.listItems(), id, &PowerupCell::id);
    return found == scrollView.listItems().end() ? nullptr : *found;
}

bool PowerupPanel::canBuy(const Record& config) const {
    return canUse(battlefield, config.text("script")) && Powerup::priceOf(config) <= game.user_data.juice;
}

DragProxy& PowerupPanel::startDrag(const PowerupCell& cell, const TouchEvent& touch) {
    game.playSound(powerupClickSound);
    // The handler is captured by value, as the drag outlives this call. An own handler replaces
    // dropOnBattlefield entirely, and must itself set the proxy's result to `used` for onUsed to
    // run.
    const auto onDragDrop = [this, own = cell.config.handle<DropHandlerRef>("onDragDrop")](
                                DragProxy& proxy, const TouchEvent& event) {
        if (event.point.y > helpDismissLine) helpPopup.hide();
        own ? (*own)(proxy, event) : dropOnBattlefield(proxy, event);
    };
    return add<DragProxy>(cell.config, touch, onDragDrop, [this](const DragProxy& proxy) {
        if (proxy.result == DragProxy::Result::used) onUsed(proxy.config);
    });
}

void PowerupPanel::dropOnBattlefield(DragProxy& proxy, const TouchEvent& touch) {
    if (touch.phase != TouchPhase::ended || touch.point.y <= dropLine) return;
    // A finger can be lifted beside the window, where no bug would ever find a mine.
    const Record config = proxy.config.with({{"dropX", std::clamp(touch.point.x, 0.0f, contentSize.x)},
                                             {"dropY", std::min(touch.point.y, contentSize.y)}});
    // Asked again at the drop, since the juice and the field may have changed during the drag;
    // isApplicable also gets the drop point, so a finger lifted at x -12 is judged at x 0.
    if (!canBuy(config) || !isApplicable(config)) return;
    battlefield.CreateObject(config);
    proxy.result = DragProxy::Result::used;
}

void PowerupPanel::onUsed(const Record& config) {
    refresh();
    if (powerupsAvailable() == 0 || config.flag("forceClose")) hide();
}

}  // namespace vex
