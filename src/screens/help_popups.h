#pragma once

#include <map>

#include "core/ui/popup.h"
#include "screens/paged_view.h"

namespace vex {

/// All help cards, in three lists behind the tabs "btnPlayTab", "btnBugTab" and "btnPerksTab".
class TabbedHelpPopup : public Popup {
public:
    TabbedHelpPopup(Game& game, const HelpParams& params);

private:
    void showTab(HelpTab tab, int pic);
    void onClosing() override { game.hideAds(); }

    std::map<HelpTab, Toggle*> tabs;
    Group* page = nullptr;
};

/// One card with which a level introduces a bug or a power-up. A tap anywhere on it closes it.
class SingleHelpPopup : public Popup {
public:
    SingleHelpPopup(Game& game, const SingleHelpParams& params);

private:
    void onClosing() override { game.hideAds(); }
};

}  // namespace vex
