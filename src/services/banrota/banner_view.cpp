#include "services/banrota/banner_view.h"

#include <fmt/core.h>

#include "engine/base/log.h"
#include "engine/base/media_headers.h"
#include "services/replies.h"
#include "services/scratch_page.h"

namespace vex {
namespace {

constexpr Vec2 bannerSize{320, 50};
constexpr const char* pageFile = "webview.html";
constexpr Millis browserDelay = 10ms;

// A small file can unfold into a picture that fills the memory.
constexpr float largestImageSide = 2048;

}  // namespace

BannerView::BannerView(Game& game) : game(game), group(game.engine.stage.add<Group>()) {
    group->isVisible = false;
    group->onTouch = [this](const TouchEvent& touch) { return handleTouch(touch); };
}

BannerView::~BannerView() {
    if (group) group->removeSelf();
}

void BannerView::configure(const BanrotaConfig& config) {
    if (config.animation) animation = config.animation;
    dontScaleOnIPAD |= config.dontScaleOnIPAD;
    group->scale = {group->scale.x * config.scale.x, group->scale.y * config.scale.y};
}

void BannerView::show() {
    group->isVisible = true;
    group->toFront();
    hidden = false;
}

void BannerView::hide() {
    if (group) group->isVisible = false;
    game.engine.webPopup.close(*this);
    hidden = true;
}

void BannerView::setPosition(Vec2 corner) {
    group->position = position = corner;
}

bool BannerView::isAndroid() const {
    return game.engine.backend.device().platformName == "Android";
}

bool BannerView::isIpad() const {
    const std::string& model = game.engine.backend.device().model;
    return !isAndroid() && (model == "iPad" || model == "iPad Simulator");
}

std::string BannerView::viewportMetaTag() const {
    std::string content = "width=320;";
    if (isAndroid()) {
        content += " initial-scale=1; minimum-scale=1; maximum-scale=2;";
    } else if (isIpad()) {
        const double density = game.engine.backend.graphics().pixelsPerUnit();
        content =
            fmt::format("width={0}; initial-scale={1:.14g}; minimum-scale={1:.14g}; maximum-scale={1:.14g};",
                        dontScaleOnIPAD ? 160 : 320,
                        dontScaleOnIPAD ? 1
                        : density > 4   ? density / 2
                                        : density);
    }
    return fmt::format("<meta name=\"viewport\" content=\"{} user-scalable=0;\"/>", content);
}

Rect BannerView::pageArea() const {
    const float density = game.engine.backend.graphics().pixelsPerUnit();
    if (isIpad() && dontScaleOnIPAD) return Rect::at(position, bannerSize / density);
    if (isAndroid() && density > 2) {
        return Rect::centered(bannerSize / (density / 2) + Vec2{1, 2}, position + bannerSize / 2);
    }
    return Rect::at(position, bannerSize);
}

void BannerView::showPage(std::string html, UrlListener listener) {
    const auto open = [this, html = std::move(html), listener = std::move(listener)] {
        openPage(html, listener);
    };
    animation && !group->children().empty() ? slideOut(open) : open();
}

void BannerView::openPage(const std::string& html, UrlListener listener) {
    if (hidden || !writeScratchFile(game.engine.backend.directories().temporary / pageFile, html)) return;
    WebPopupParams popup = scratchPage(game, pageFile, pageArea());
    popup.listener =
        listener ? std::move(listener) : [this](const std::string& url) { return followLink(url); };
    game.engine.webPopup.show(*this, std::move(popup));
}

bool BannerView::followLink(const std::string& url) {
    if (url.starts_with("file://")) return true;
    game.engine.timers.after(*this, browserDelay, [this, url] {
        openWebAddress(game.engine.backend, url);
        game.engine.webPopup.close(*this);
    });
    return false;
}

void BannerView::showImage(const std::string& url) {
    game.engine.webPopup.close(*this);
    game.engine.http.send(*this, {.url = url}, [this](const HttpResponse& reply) { receiveImage(reply); });
}

void BannerView::receiveImage(const HttpResponse& reply) {
    Backend& backend = game.engine.backend;
    const Path file =
        backend.directories().temporary / fmt::format("banrota_tmp_adimage_{}", backend.wallClock());
    if (!reply.isSuccess() || !writeScratchFile(file, reply.body)) return;

    TextureRef texture;
    try {
        const Vec2 size = readPictureSize(file);
        if (std::max(size.x, size.y) > largestImageSide) return logWarning("a banner image is too large");
        texture = backend.graphics().loadImage(file);
    } catch (const std::runtime_error& error) {
        return logWarning(error.what());
    }

    if (!animation) return putInPlace(texture);
    const auto slideIn = [this, texture] {
        group->position = animation->target;
        putInPlace(texture);
        slideTo(position);
    };
    group->children().empty() ? slideIn() : slideOut(slideIn);
}

void BannerView::putInPlace(const TextureRef& texture) {
    group->removeChildren();
    group->addAt<Image>(texture->size() / 2, texture, texture->size());
    group->toFront();
}

void BannerView::slideTo(Vec2 target, std::function<void()> then) {
    slide.cancel();
    slide = group->tweenTo(
        {.time = animation->duration / 2, .x = target.x, .y = target.y, .onComplete = std::move(then)});
}

void BannerView::slideOut(std::function<void()> then) {
    slideTo(animation->target, [this, then = std::move(then)] {
        group->removeChildren();
        then();
    });
}

bool BannerView::handleTouch(const TouchEvent& touch) {
    if (!group->contentBounds().contains(touch.start)) return false;
    if (touch.phase == TouchPhase::ended && !adUrl.empty()) openWebAddress(game.engine.backend, adUrl);
    return true;
}

}  // namespace vex
