/*
 * Shows one web view at a time above the game, with an invisible cover that swallows touches. Each
 * poll first closes the pop-up if its owner has gone, then hides the view while an alert is up and
 * puts one address to the listener, whose refusal closes the pop-up.
 */
#include "engine/net/web_popup.h"

#include "engine/display/shapes.h"
#include "engine/engine.h"

namespace vex {

std::string fileUrl(const Path& file) {
    return "file://" + percentEncode(file.string(), "/-._~");
}

void WebPopup::show(const Lifetime& owner, WebPopupParams params) {
    close();
    const std::string url =
        params.baseDirectory.empty() ? params.url : fileUrl(params.baseDirectory / params.url);

    // The view takes a moment to appear, and nothing may be started under it meanwhile.
    Rectangle& cover = engine.overlay.addAt<Rectangle>(params.area.center(), params.area.size());
    cover.toBack();
    cover.isVisible = false;
    cover.isHitTestable = true;
    cover.onTouch = [](const TouchEvent&) { return true; };

    std::unique_ptr<WebView> view = engine.backend.openWebView(url, params.area);
    shown = std::make_shared<Shown>(Shown{owner.watch(), std::move(params), std::move(view), cover});
    // Touches already under way would otherwise go on in the game beneath.
    engine.touches.cancelAll(engine.now());
}

void WebPopup::close(const Lifetime& owner) {
    if (shown && shown->owner == owner.watch()) close();
}

void WebPopup::close() {
    if (!shown) return;
    if (shown->cover) shown->cover->removeSelf();
    shown->view.reset();
    shown.reset();
}

void WebPopup::poll() {
    if (!shown) return;
    if (!*shown->owner) return close();

    // The listener may close this pop-up or show another.
    const std::shared_ptr<Shown> asking = shown;
    // Closing destroys the view even while `asking` holds the rest, so after the listener this
    // reference may not be used until the check below has passed.
    WebView& view = *asking->view;
    view.setVisible(!engine.alerts.current());
    if (const std::optional<std::string> url = view.nextAddress()) {
        const bool isAllowed = !asking->params.listener || asking->params.listener(*url);
        if (shown != asking) return;
        isAllowed ? view.allow() : close();
    } else if (view.isLost()) {
        close();
        if (asking->params.onLost) asking->params.onLost();
    }
}

}  // namespace vex
