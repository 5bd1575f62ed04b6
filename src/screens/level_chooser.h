#pragma once

#include "core/ui/popup.h"
#include "screens/carousel.h"
#include "screens/menu_params.h"

namespace vex {

/// Picks a story level: first a set from a carousel of tiles, then a level from that set's grid.
///
/// A tile is a `Widget` (not a `Button`) with the id "set<Id>"; a tap on its centre shows the grid. Only the
/// grid on show exists. An open level there is the `Button` "level<setId>-<Id>"; a locked one has no widget.
/// "btn_back" leads from a grid to the carousel, and from there out.
class LevelChooser : public Popup {
public:
    LevelChooser(Game& game, const LevelChooserParams& params);

private:
    void addCarousel(const std::string& startSetId);
    void showLevels(const std::string& setId);
    void goBack();
    void fadeIn(Group& view);
    void onClosing() override;

    Carousel* carousel = nullptr;
    Handle<Group> grid;
    Subscription fade;
};

}  // namespace vex
