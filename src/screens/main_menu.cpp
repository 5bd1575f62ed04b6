/*
 * Builds the title screen and routes each press to a pop-up, another screen or the start of a
 * level. The constructor lays out the picture and buttons, loads the levels and the player's
 * record, and sees to the music; pop-ups that open by themselves wait for `onLoaded`. Story and
 * survival both leave a level in `game.vars.levelToLoad` and then meet in `startLevel`, which goes
 * through the loading screen. The music stream is handed along to the screens that give it back,
 * so that it need not be loaded again.
 */
#include "screens/main_menu.h"

#include <fmt/core.h>

#include "core/ui/widgets.h"
#include "screens/style.h"
#include "services/services.h"

namespace vex {
namespace {

struct ButtonTexts {
    std::string_view lang;
    std::string_view btnStory;
    std::string_view btnSurvival;
    std::string_view btnStore;
};

/// A language without a row gets the first.
constexpr auto buttonTexts = std::to_array<ButtonTexts>({
    {"en", " ❀ PLAY GAME ", " ❁ SURVIVAL ", " ❂ STORE "},
    {"de", " ❀ SPIEL STARTEN ", " ❁ SURVIVAL ", " ❂ SAFTLADEN "},
    {"fr", " ❀ JOUER ", " ❁ SURVIE ", " ❂ MAGASIN "},
    {"es", " ❀ JUGAR ", " ❁ SUPERVIVENCIA ", " ❂ TIENDA "},
    {"ru", " ❀ ИГРАТЬ ", " ❁ ВЫЖИВАНИЕ ", " ❂ МАГАЗИН "},
    {"uk", " ❀ ПОЧАТИ ГРУ ", " ❁ ВИЖИВАННЯ ", " ❂ КРАМНИЦЯ "},
});

// The play and store actions reuse these places for their splashes, so a splash follows its button
// when the place is changed.
constexpr Vec2 storyPlace{360, 140};
constexpr Vec2 survivalPlace{360, 187};
constexpr Vec2 storePlace{360, 235};
constexpr float widestLabel = 220;

constexpr float iconRow = 292;
constexpr float iconSide = 48;

// Upper ends of the numbers that a survival run draws for its "background" and "food" names.
constexpr int placeCount = 3;
constexpr int dishCount = 3;
constexpr int levelsBeforeReview = 9;

const ButtonTexts& buttonTextsFor(std::string_view lang) {
    const auto found = std::ranges::find(buttonTexts, lang, &ButtonTexts::lang);
    return found == buttonTexts.end() ? buttonTexts.front() : *found;
}

// The button brings only a blank picture, so its words are what the player sees. Callers may pass
// a null sound, as the developer button does.
ButtonParams textButton(std::string id, std::string_view text, float size, SoundRef sound,
                        std::function<void()> onRelease) {
    return {.id = std::move(id),
            .defaultSrc = blankImage,
            .defaultSize = Vec2{8, 8},
            .text = std::string(text),
            .font = displayFont,
            .size = size,
            .textOverColor = pressedTextColor,
            .emboss = -1,
            .maxTextWidth = widestLabel,
            .sound = std::move(sound),
            .onRelease = std::move(onRelease)};
}

}  // namespace

MainMenu::MainMenu(Game& game, Services& services, const MainMenuParams& params)
    : Screen(game.engine),
      game(game),
      services(services),
      action(params.action),
      fault(params.fault),
      squashSound(engine.loadSound("sound/squash1.wav")),
      switchSound(engine.loadSound("sound/switch.wav")),
      gameMusic(params.gameMusic) {
    addAt<Image>(contentCenter, uiImage("back.jpg"), contentSize);
    // Added before the buttons, so that splashes, which come and go later, are drawn beneath the
    // words and not over them.
    splashes = &add<Group>();
    addTextButtons();
    addIcons();
    if (game.vars.devMode) addDeveloperButton();

    // Both loads come before the medal test below and the review count in `onLoaded`, which depend
    // on them. The handlers made above read the user data only when pressed, so they may be set up
    // earlier.
    game.loadLevels();
    game.loadUserData();

    // Music still running from a screen such as the credits is left alone. After a level the
    // channel may be silent, since `startLevel` stops all audio; then the stream that was passed
    // in starts, or a newly loaded theme if there was none.
    if (!engine.audio.isPlaying(musicChannel)) {
        if (!gameMusic) gameMusic = game.loadMusicTheme();
        game.playMusic(gameMusic);
    }
    if (game.vars.devAllLevels || game.user_data.allLevelsPassed()) addMedal();
}

void MainMenu::onLoaded() {
    if (!fault.empty()) engine.backend.showFault("Vexbane: Gnashfall", fault);
    services.chartBoost.loadInterstitial();
    // At most one pop-up is opened here: a requested return to the chooser takes precedence, and
    // the review prompt then waits for a later entry to the menu.
    if (action != MenuAction::none) {
        reopenChooser();
    } else if (isReviewDue()) {
        game.sceneManager.openPopUp(ReviewParams{});
    }
}

void MainMenu::addTextButtons() {
    const auto play = [this] {
        splashAt(storyPlace);
        openChooser({.place = {.shaderAlpha = 0.8f}});
    };
    const auto survive = [this] { startSurvival(); };
    const auto shop = [this] {
        splashAt(storePlace);
        game.sceneManager.openPopUp(StoreParams{});
    };
    const ButtonTexts& texts = buttonTextsFor(game.vars.lang);
    addAt<Button>(storyPlace, game, textButton("btnStory", texts.btnStory, 35, squashSound, play));
    addAt<Button>(survivalPlace, game,
                  textButton("btnSurvival", texts.btnSurvival, 30, squashSound, survive));
    addAt<Button>(storePlace, game, textButton("btnStore", texts.btnStore, 30, squashSound, shop));
}

void MainMenu::addIcons() {
    const auto icon = [this](float x, const std::string& name, std::function<void()> onRelease) {
        addAt<Button>({x, iconRow}, game, iconButton(name, iconSide, std::move(onRelease)));
    };
    icon(30, "btn_facebook", [this] {
        followUs(FlurryEvents::mainMenuFacebookClick, game.user_data.freeJuiceRewards.facebook,
                 game.vars.facebookUrl);
    });
    icon(85, "btn_twitter", [this] {
        followUs(FlurryEvents::mainMenuTwitterClick, game.user_data.freeJuiceRewards.twitter,
                 game.vars.twitterUrl);
    });
    if (game.vars.enableOf) {
        icon(140, "btn_openfeint", [this] {
            if (game.vars.onDevice) services.gameNetwork.launchDashboard();
        });
    }
    // Opened by the player's own press, so cancelling is marked not to delay the next prompt. The
    // prompt from `onLoaded` keeps the default, which does.
    icon(285, "btn_rate",
         [this] { game.sceneManager.openPopUp(ReviewParams{.delayReviewOnCancel = false}); });
    icon(340, "btn_credits", [this] {
        // Stops the effects only: the music plays on and its stream travels with the params, to
        // come back through `addBackToMenu`.
        engine.audio.stopEffects();
        game.sceneManager.changeScene(CreditsParams{.gameMusic = gameMusic}, Effect::moveFromBottom);
    });
    icon(395, "btn_help", [this] {
        game.logEvent(FlurryEvents::mainMemuHelpClick);
        game.sceneManager.openPopUp(HelpParams{.tab = HelpTab::howToPlay});
    });
    icon(450, "btn_settings", [this] { openSettings(); });
}

void MainMenu::addDeveloperButton() {
    const auto open = [this] { game.sceneManager.changeScene(DevMenuParams{.gameMusic = gameMusic}); };
    // The button lies on the logo; a plate keeps its words apart from the letters behind them.
    constexpr Vec2 place{240, 20};
    addAt<Image>(place, uiImage("code_background.png"), Vec2{172, 44});
    addAt<Button>(place, game, textButton("btnDevMenu", "Developer Menu", 30, nullptr, open));
}

void MainMenu::addMedal() {
    ButtonParams medal{.id = "btnMedal",
                       .defaultSrc = uiImage("medal.png"),
                       .defaultSize = Vec2{55, 81},
                       .onRelease = [this] { game.sceneManager.openPopUp(CertificateParams{}); }};
    addAt<Button>({32, 34}, game, std::move(medal))
        .tweenFrom({.time = 500ms, .easing = ease::outBounce, .y = -100});
}

void MainMenu::splashAt(Vec2 where) {
    Image& splash = addSplash(*splashes, where);
    splash.rotation = engine.random.between(1, 360);
    // The capture refers to the image itself, not to a local copy, so it stays valid after this
    // function returns. Without the removal, each press would leave one more invisible image in
    // `splashes`.
    splash.tweenTo({.time = 700ms, .easing = ease::inQuad, .alpha = 0, .onComplete = [&splash] {
                        splash.removeSelf();
                    }});
}

// The continuation runs when the chooser has closed. A null `levelToLoad` then means that nothing
// was chosen, and the menu simply stays.
void MainMenu::openChooser(const LevelChooserParams& params) {
    game.sceneManager.openPopUp(params, [this] {
        if (game.vars.levelToLoad) startLevel(GameMode::story);
    });
}

// Starts the carousel at the set of the level that follows the one just played: after the last
// level of set "1", whose `next` lies in set "2", that is "2". If no level was played or it has no
// `next`, as with a survival run, the chooser opens with its defaults.
void MainMenu::reopenChooser() {
    LevelChooserParams params;
    if (const LevelRef& justPlayed = game.vars.levelToLoad; justPlayed && justPlayed->next) {
        params.setId = justPlayed->next->setId;
        params.showLevels = action == MenuAction::openLevelSelect;
    }
    openChooser(params);
}

// Counts passed levels over all sets, each adding 0 or 1. Eight passed levels give false whatever
// the clock says; from nine on, the stored time must also have gone by.
bool MainMenu::isReviewDue() const {
    int passed = 0;
    for (const LevelSet& set : game.vars.levels) {
        for (const LevelRef& level : set.Levels)
            passed += game.user_data.levels_data[set.Id][level->Id].passed;
    }
    return passed >= levelsBeforeReview && engine.backend.wallClock() > game.user_data.nextReviewTime;
}

// Survival has no entry in the chooser. Its record is made here with a drawn background and food,
// such as "background2" and "food3", and takes the place of a chosen level, replacing whatever
// `levelToLoad` held.
void MainMenu::startSurvival() {
    LevelRecord run{.Name = "Survival", .File = "survival2.xml"};
    run.Config.set("Background", fmt::format("background{}", engine.random.between(1, placeCount)));
    run.Config.set("Food", fmt::format("food{}", engine.random.between(1, dishCount)));
    game.vars.levelToLoad = std::make_shared<const LevelRecord>(std::move(run));
    startLevel(GameMode::survival);
}

// `levelToLoad` must be set before this call, because `LevelParams` is passed on without naming a
// level.
void MainMenu::startLevel(GameMode mode) {
    game.vars.gameMode = mode;
    engine.audio.stopAll();
    game.sceneManager.changeScene(LoadingParams{.scene = LevelParams{}});
}

// The click is logged either way. While the reward is active the press leads to the store's free
// juice instead of the page itself.
void MainMenu::followUs(std::string_view event, const FreeJuiceReward& reward, const std::string& url) {
    game.logEvent(event);
    if (reward.active) {
        game.sceneManager.openPopUp(StoreParams{.startOnFreeJuice = true});
    } else {
        engine.backend.openUrl(url);
    }
}

void MainMenu::openSettings() {
    game.sceneManager.openPopUp(SettingsParams{
        .gameMusic = gameMusic, .switchSound = switchSound, .changeGameMusic = [this](SoundRef stream) {
            gameMusic = std::move(stream);
        }});
}

// `beforeLeaving` is called without a check, so it must not be empty: an empty `std::function`
// would throw on the press. The handler holds its own copies of the stream and the callback, since
// these parameters are gone by the time the button is used.
void addBackToMenu(Game& game, Screen& screen, SoundRef gameMusic, std::function<void()> beforeLeaving) {
    const auto leave = [&game, gameMusic, beforeLeaving] {
        beforeLeaving();
        game.sceneManager.changeScene(MainMenuParams{.gameMusic = gameMusic}, Effect::moveFromTop);
    };
    screen.addAt<Button>({30, 30}, game, iconButton("btn_back", iconSide, leave));
}

}  // namespace vex
