#pragma once

#include <functional>
#include <optional>

#include "core/ui/widgets.h"
#include "core/world/scene.h"
#include "level/hud/icon_list.h"

namespace vex {

struct HudParams {
    std::function<void()> onPause;
    Amount minPrice = 0;  ///< of the cheapest power-up: with this much juice the hint arrow comes
};

/// What lies over the battlefield: the pause button, the score, the juice, the title, the running power-ups,
/// and the progress bar and juice multiplier of a story level or the clock of a survival run. It follows the
/// game's records by itself, also while the level is paused.
class Hud : public Group {
public:
    Hud(Scene& scene, HudParams params);

    void setTitle(const std::string& title) { levelText->updateText(title); }

    /// Shows what the levels passed in a row add to the juice.
    void setJuiceMultiplier();

    void updateLevelCompletionProgress(double fraction);

    void addPowerupUsageIcon(DisplayObject& icon) { powerupUsageIconList->addOnBottom(icon); }
    void removePowerupUsageIcon(DisplayObject& icon) { powerupUsageIconList->removeItem(icon, true); }

    bool showsArrow() const { return static_cast<bool>(arrow); }
    void removeArrow();

    /// Takes the progress and the clock back to their start, for the next level.
    void reset();

private:
    void update();
    void updateFigures();
    void updateArrow();
    void createArrow();
    void bounceArrow(float distance);

    Game& game;
    const Scene& scene;
    const Amount minPrice;

    BitmapText* scoreText = nullptr;
    BitmapText* juiceText = nullptr;
    RetinaText* levelText = nullptr;
    RetinaText* juiceMultText = nullptr;        // story
    Sprite* levelCompletionProgress = nullptr;  // story
    RetinaText* playTimeText = nullptr;         // survival
    IconList* powerupUsageIconList = nullptr;
    TextureRef arrowPicture;
    Handle<Image> arrow;

    // The values last shown.
    std::optional<Amount> juice;
    std::optional<Amount> score;
    int enemiesDead = 0;
    std::chrono::seconds playTime{};
};

}  // namespace vex
