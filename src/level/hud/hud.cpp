/*
 * Builds the widgets for the current game mode once, then polls the game's records on every frame
 * and rewrites just what has changed. The members with the values last shown decide that, so a
 * widget and its remembered value must be set together, as `reset` does. Widgets of the other mode
 * stay null, and the methods that use them check for it. The hint arrow comes and goes separately,
 * by the juice and a flag in the user data.
 */
#include "level/hud/hud.h"

#include "core/utils.h"

namespace vex {
namespace {

constexpr Vec2 underTitle{240, 22};  // the progress bar or the clock
constexpr float textSize = 12;
constexpr float emboss = 0.5f;
constexpr float rim = 0.9f;

constexpr float arrowBounce = 20;
// This relies on the order in which the constructor adds things. Seven come before the progress
// bar in a story, the last being the title, and seven before the icon list in survival, the last
// being the clock.
constexpr std::size_t arrowDepth = 7;  // over the texts, under everything else

void showNumber(BitmapText& text, std::optional<Amount>& shown, Amount value) {
    // `shown` starts empty, which differs from any number, so even a first 0 is written.
    if (std::exchange(shown, value) != value) text.setText(std::to_string(value));
}

}  // namespace

Hud::Hud(Scene& scene, HudParams params)
    : Group(scene.game.engine), game(scene.game), scene(scene), minPrice(params.minPrice) {
    const bool isStory = game.vars.gameMode == GameMode::story;
    const RetinaTextParams label{
        .text = "", .font = game.vars.labelFont, .size = textSize, .emboss = emboss, .rim = rim};

    ButtonParams pauseButton = iconButton("btn_pause", 40, std::move(params.onPause));
    pauseButton.id = "btnPause";
    addAt<Button>({460, 20}, game, std::move(pauseButton));

    addAt<Image>({10, 10}, "images_iphone/ui/star.png", Vec2{16, 16});
    scoreText = &addAt<BitmapText>({18, 10}, game.digitFonts.SCORE, "", Align::left);
    addAt<Image>({430, 10}, "images_iphone/ui/jar.png", Vec2{8, 16});
    juiceText = &addAt<BitmapText>({428, 10}, game.digitFonts.JUICE, "", Align::right);
    if (isStory) {
        const RetinaTextParams style{.text = "",
                                     .font = displayFont,
                                     .size = textSize,
                                     .align = Align::right,
                                     .emboss = emboss,
                                     .rim = rim};
        juiceMultText = &addAt<RetinaText>({432, 23}, style);
        juiceMultText->alpha = 0.75f;
    }
    levelText = &addAt<RetinaText>({240, 9}, label);
    if (isStory) {
        levelCompletionProgress =
            &addAt<Sprite>(underTitle, game.spritedefs.spriteData("LevelCompletionProgress"));
        levelCompletionProgress->prepare("play");
    } else {
        playTimeText = &addAt<RetinaText>(underTitle, label);
    }
    powerupUsageIconList = &addAt<IconList>({2, 22}, 1.0f);

    // Holding the texture here keeps `releaseUnused` from freeing it before the arrow is wanted.
    arrowPicture = engine.textures.loadBest("images_iphone/ui/arrow.png").texture;
    // Both calls write to the widgets, so they come after all of these are made.
    reset();
    updateFigures();
    engine.enterFrame.connect(*this, [this](FrameEvent&) { update(); });
}

void Hud::reset() {
    enemiesDead = 0;
    playTime = {};
    updateLevelCompletionProgress(0);
    // Written without a comparison: `update` would find 0 seconds equal to the remembered time and
    // leave the old text standing.
    if (playTimeText) playTimeText->updateText(utils::secondsToClock(playTime));
}

void Hud::setJuiceMultiplier() {
    if (!juiceMultText) return;
    // A bonus of 0.25 shows as "125%".
    const long percent = std::lround(100 + 100 * GameVars::juiceBonus(game.vars.currentGame.levelsPassed));
    juiceMultText->updateText(std::to_string(percent) + "%");
}

void Hud::updateLevelCompletionProgress(double fraction) {
    if (!levelCompletionProgress) return;
    // Rounded down, so that the bar is not full before the last bug.
    const double frame = levelCompletionProgress->frameCount() * std::min(fraction, 1.0);
    levelCompletionProgress->setFrame(static_cast<int>(frame));
}

void Hud::update() {
    updateFigures();
    updateArrow();

    const LevelStats& level = game.vars.currentLevel;
    // The exchange has already stored the new count when the fraction is taken from the member: 7
    // dead of 28 give 0.25.
    if (std::exchange(enemiesDead, level.enemiesDead) != level.enemiesDead)
        updateLevelCompletionProgress(static_cast<double>(enemiesDead) / level.enemiesToKill);

    const auto seconds = std::chrono::floor<std::chrono::seconds>(scene.playTime());
    if (playTimeText && std::exchange(playTime, seconds) != seconds)
        playTimeText->updateText(utils::secondsToClock(playTime));
}

void Hud::updateFigures() {
    showNumber(*juiceText, juice, game.user_data.juice);
    showNumber(*scoreText, score, game.vars.currentLevel.score);
}

void Hud::updateArrow() {
    // The flag allows one arrow for each time the juice reaches the price. With a price of 50, the
    // arrow comes at 50 and, once removed, stays away at 60. Only when the juice is below 50 with
    // no arrow up is the flag cleared, so that reaching 50 again brings a new one. As it lies in
    // the user data, a new `Hud` does not repeat the hint.
    bool& arrowWasCreated = game.user_data.arrowWasCreated;
    if (game.user_data.juice >= minPrice) {
        if (!std::exchange(arrowWasCreated, true) && !arrow) createArrow();
    } else if (!arrow) {
        arrowWasCreated = false;
    }
}

void Hud::createArrow() {
    arrow = addAt<Image>({460, 40}, arrowPicture, Vec2{20, 23});
    insert(*arrow, arrowDepth);
    bounceArrow(arrowBounce);
}

void Hud::bounceArrow(float distance) {
    // Each leg starts the next with the sign turned, so the arrow swings between y 40 and 60, 350
    // ms each way.
    arrow->tweenTo({.time = 350ms, .y = arrow->position.y + distance, .onComplete = [this, distance] {
                        bounceArrow(-distance);
                    }});
}

void Hud::removeArrow() {
    // The flag stays set, or `updateArrow` would bring the arrow back on the next frame.
    if (arrow) arrow->removeSelf();
}

}  // namespace vex
