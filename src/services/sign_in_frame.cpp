/*
 * Lays a framed web page over the game for a sign-in. replace swaps out the frame a service holds,
 * open then shows the page through the engine's web pop-up, and close takes down both. finish
 * leaves the frame up behind an alert until the player answers it.
 */
#include "services/sign_in_frame.h"

#include "core/ui/widgets.h"
#include "services/post_alert.h"

namespace vex {
namespace {

constexpr Vec2 frameSize{470, 310};
constexpr Vec2 closeButtonCenter{frameSize.x / 2 - 17, -frameSize.y / 2 + 18};
// Measured from the frame's centre: x runs from -225 to 225 and y from -125 to 145, inside a frame
// that reaches 235 and 155 each way.
constexpr Vec2 pageCorner{-225, -125};
constexpr Vec2 pageSize{450, 270};

}  // namespace

SignInFrame& SignInFrame::replace(Game& game, Handle<SignInFrame>& current) {
    if (current) current->close();
    game.engine.touches.cancelAll(game.engine.now());
    current = game.engine.stage.addAt<SignInFrame>(contentCenter, game);
    return *current;
}

SignInFrame::SignInFrame(Game& game) : Group(game.engine), game(game) {
    add<Rectangle>(contentSize * 3, black).alpha = 0.5f;
    add<Image>("images_iphone/ui/twitter-popup.png", frameSize);
    addAt<Button>(closeButtonCenter, game,
                  ButtonParams{.id = "close",
                               .defaultSrc = "images_iphone/ui/close.png",
                               .overSrc = "images_iphone/ui/close_act.png",
                               .defaultSize = Vec2{50, 50},
                               .onRelease = [this] { close(); }});
    onTouch = [](const TouchEvent&) { return true; };
}

void SignInFrame::open(const std::string& url, UrlListener listener) {
    game.hideAds();
    // The page is placed by the frame's position, so the frame must already stand on the stage, as
    // replace sees to.
    engine.webPopup.show(*this, {.area = Rect::at(position + pageCorner, pageSize),
                                 .url = url,
                                 .listener = std::move(listener),
                                 .onLost = [this] { finish(postFailed); }});
}

void SignInFrame::finish(std::string_view alertText) {
    // The frame can go before the alert is answered, so the callback holds a Handle and checks it.
    showPostAlert(game, alertText, [frame = Handle<SignInFrame>(*this)](int) {
        if (frame) frame->close();
    });
}

void SignInFrame::close() {
    engine.webPopup.close(*this);
    removeSelf();
}

}  // namespace vex
