#pragma once

#include "core/ui/popup.h"
#include "screens/menu_params.h"

namespace vex {

/// Asks for a rating. Squashing its bug leads to the store page; turning down the menu's own offer puts the
/// next one off for longer each time.
class ReviewPopup : public Popup {
public:
    ReviewPopup(Game& game, const ReviewParams& params);

private:
    void onClosing() override;
    void clean() override;

    void addBug();
    void squash(DisplayObject& bug);
    void goToStorePage();
    void putOff(std::int64_t seconds);

    const SoundRef squashSound;
    bool closingIsRefusal;
    Subscription waitAfterSquash;
};

}  // namespace vex
