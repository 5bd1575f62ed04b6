#pragma once

#include "screens/swipe_view.h"

namespace vex {

/// A level set in the chooser's carousel: its picture, its name, and the player's stars and score in it.
class SetTile : public SlideItem {
public:
    SetTile(Game& game, SwipeView& view, const LevelSet& set, std::function<void()> onTap);

    void highlight(bool on) override;
    void onEvent() override { onTap(); }

    /// The same for every tile, so that they line up whatever their lettering.
    Rect localBounds() const override;

private:
    std::function<void()> onTap;
    Subscription zoom;
};

/// The carousel's last slide, which announces further levels.
class ComingSoonTile : public Group {
public:
    explicit ComingSoonTile(Game& game);

    Rect localBounds() const override;
};

}  // namespace vex
