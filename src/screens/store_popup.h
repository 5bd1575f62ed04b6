#pragma once

#include "core/ui/popup.h"
#include "core/ui/screen_params.h"

namespace vex {

class Services;

/// The free-juice offer: one post to each of two networks, each rewarded once. The offer's pane slides in
/// over the main view from an entry in the header.
class StorePopup : public Popup {
public:
    StorePopup(Game& game, Services& services, const StoreParams& params);

    void fbGetFreeJuiceRewardCallback() override;
    void twitterGetFreeJuiceRewardCallback() override;

private:
    void onClosing() override;

    void addHeader(float backgroundTop);
    void addPane(Services& services);
    void showPane();
    void goBack();

    /// The entry shows while there is a reward to be had and its pane is away.
    void updateFreeJuice();

    const bool startedOnPane;
    Group* entry = nullptr;
    Image* pantry = nullptr;  // all that the main view shows
    Group* pane = nullptr;
    Button* btnFacebook = nullptr;
    Button* btnTwitter = nullptr;
    Subscription slidingIn;
    Subscription slidingOut;
};

}  // namespace vex
