#pragma once

#include "core/ui/widgets.h"
#include "screens/menu_params.h"

namespace vex {

/// For developers only: sets the juice, opens every level and switches the language. Only the juice is saved.
class DevMenu : public Screen {
public:
    DevMenu(Game& game, const DevMenuParams& params);

private:
    RetinaText& addLabel(float y);
    void addButton(Vec2 where, const std::string& text, std::function<void()> action);
    void updateLabels();

    Game& game;
    RetinaText* juiceLabel = nullptr;
    RetinaText* levelsLabel = nullptr;
    RetinaText* languageLabel = nullptr;
};

}  // namespace vex
