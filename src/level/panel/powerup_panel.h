#pragma once

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include "core/ui/widgets.h"
#include "level/panel/drag_proxy.h"
#include "level/panel/help_popup.h"
#include "level/panel/powerup_list.h"

namespace vex {

/// What the panel asks of the gameplay scene.
struct PanelCallbacks {
    std::function<void()> resume;  ///< the panel has slid out
    std::function<void()> gotoMenu;
    std::function<void()> playMusic;
    std::function<void()> stopMusic;
};

/// The pause menu and shop of a level: a bar of power-ups to drag onto the battlefield, a column of buttons,
/// and the player's juice. The help card and the dragged icon lie on top of it, and go when it goes.
class PowerupPanel : public Group {
public:
    /// It is made hidden, with one cell for each record in turn.
    PowerupPanel(Battlefield& battlefield, const std::vector<Record>& powerups, PanelCallbacks callbacks);

    void show(Millis time = 500ms);

    /// Slides out and then calls `resume`. Meanwhile nothing on the panel can be pressed, dragged or dropped.
    void hide(Millis time = 300ms);

    /// Shows the juice, and which power-ups can be bought with it now.
    void refresh();

    /// Whether the panel has slid in all the way and is not on its way out.
    bool isOpen() const { return state == State::open; }

    int powerupsAvailable() const;

    /// The cell of a power-up's class name; null if there is none.
    const PowerupCell* cell(std::string_view id) const;
    const PowerupList& list() const { return scrollView; }
    const HelpPopup& helpCard() const { return helpPopup; }

private:
    enum class State { hidden, opening, open, closing };

    void buildTopBar();
    void buildButtons();
    void slide(bool in, Millis time, std::function<void()> then);
    void setSoundOn(bool on);

    bool canBuy(const Record& config) const;
    DragProxy& startDrag(const PowerupCell& cell, const TouchEvent& touch);
    void dropOnBattlefield(DragProxy& proxy, const TouchEvent& touch);
    void onUsed(const Record& config);

    Game& game;
    Battlefield& battlefield;
    PanelCallbacks callbacks;
    SoundRef powerupClickSound;

    Group& topbarGroup;
    PowerupList& scrollView;
    BitmapText& juiceText;
    Group& buttonGroup;
    Group& resumeGroup;
    HelpPopup& helpPopup;
    Rectangle& lid;  // takes all touches while the panel slides out

    State state = State::hidden;
    std::array<Subscription, 4> slides;
};

}  // namespace vex
