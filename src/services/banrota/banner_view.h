#pragma once

#include "core/game.h"
#include "services/banrota/config.h"

namespace vex {

/// Where the rotation's ads appear: an image in a group of its own, or a page in the web pop-up.
class BannerView : public Lifetime {
public:
    explicit BannerView(Game& game);
    ~BannerView() override;

    void configure(const BanrotaConfig& config);
    void show();
    void hide();
    bool isHidden() const { return hidden; }

    /// Of the top-left corner. A page that is open stays where it is.
    void setPosition(Vec2 corner);

    /// What a tap on the image opens.
    std::string adUrl;

    /// A page that comes while the banner is hidden is dropped. Without a listener, links open in the
    /// browser.
    void showPage(std::string html, UrlListener listener);

    /// Downloads an image and shows it. If that fails, the banner keeps what it shows.
    void showImage(const std::string& url);

    bool isAndroid() const;
    std::string viewportMetaTag() const;

private:
    bool isIpad() const;
    Rect pageArea() const;
    void openPage(const std::string& html, UrlListener listener);
    bool followLink(const std::string& url);
    void receiveImage(const HttpResponse& reply);
    void putInPlace(const TextureRef& texture);
    void slideTo(Vec2 target, std::function<void()> then = {});
    void slideOut(std::function<void()> then);
    bool handleTouch(const TouchEvent& touch);

    Game& game;
    Handle<Group> group;
    Vec2 position;
    std::optional<BanrotaConfig::Animation> animation;
    Subscription slide;
    bool dontScaleOnIPAD = false;
    bool hidden = true;
};

}  // namespace vex
