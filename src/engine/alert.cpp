/*
 * Shows queued messages as a panel over a shaded screen and reports which button was chosen. The
 * front of the queue is the alert on the screen, and `view` is its picture; the two change
 * together in `showFirst` and `close`. A view builds itself once from its alert, with boxes
 * rendered from SVG text, and then only follows touches. A choice runs from `follow` through
 * `onChoice` to `close`, which brings up the next alert before it tells the caller.
 */
#include "engine/alert.h"

#include <fmt/core.h>

#include "engine/display/shapes.h"
#include "engine/engine.h"

namespace vex {
namespace {

constexpr char headingFont[] = "Yanone Kaffeesatz:bold";
constexpr char messageFont[] = "PT Sans Narrow:bold";
constexpr Color ink{58, 32, 16};
constexpr Color shade{24, 12, 4, 150};

constexpr float panelWidth = 320;
constexpr float padding = 24;
constexpr float gap = 10;
constexpr float innerWidth = panelWidth - 2 * padding;
constexpr float tallestMessage = 160;
constexpr float buttonHeight = 40;
constexpr float widestButton = 132;

/// A rounded box with a dark outline and a lip along its foot, whose face runs from one colour to another.
struct Finish {
    const char* top;
    const char* bottom;
    const char* lip;
};
constexpr Finish wood{"#e2ab66", "#c4843f", "#8f5524"};
constexpr Finish paper{"#fff8e4", "#f7e2b4", "#e6c88e"};
constexpr Finish leaf{"#a9df45", "#5fae22", "#3d7d17"};

// The lip is a box of the full inner height, and the face, shorter by `lip`, covers all but its
// foot. A 132 by 40 button has an inside of 128 by 36 and a face 32 high, so 4 of the lip shows.
// `radius` must exceed the outline, as the inner corners are rounded by the difference.
Image& addSlab(Group& parent, Vec2 size, float radius, float lip, const Finish& finish) {
    constexpr float outline = 2;
    const Vec2 inside = size - Vec2{outline, outline} * 2;
    const std::string svg = fmt::format(
        R"svg(<svg width="{width}" height="{height}">
  <linearGradient id="face" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="0" y2="{height}">
    <stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>
  </linearGradient>
  <rect width="{width}" height="{height}" rx="{radius}" fill="#3a2010"/>
  <g transform="translate({outline} {outline})">
    <rect width="{faceWidth}" height="{lipHeight}" rx="{faceRadius}" fill="{lip}"/>
    <rect width="{faceWidth}" height="{faceHeight}" rx="{faceRadius}" fill="url(#face)"/>
    <path d="M{faceRadius} 2.5H{glossEnd}" stroke="#fff" stroke-opacity=".5" stroke-width="2" stroke-linecap="round"/>
  </g>
</svg>)svg",
        fmt::arg("width", size.x), fmt::arg("height", size.y), fmt::arg("radius", radius),
        fmt::arg("outline", outline), fmt::arg("top", finish.top), fmt::arg("bottom", finish.bottom),
        fmt::arg("lip", finish.lip), fmt::arg("faceWidth", inside.x), fmt::arg("lipHeight", inside.y),
        fmt::arg("faceHeight", inside.y - lip), fmt::arg("faceRadius", radius - outline),
        fmt::arg("glossEnd", inside.x - radius + outline));
    return parent.add<Image>(parent.engine.backend.graphics().renderSvg(svg, size), size);
}

// Scales both axes by the tighter ratio, so proportions hold, and never enlarges: 300 by 40 in a
// room of 150 by 40 gets 0.5.
void shrinkToFit(DisplayObject& object, Vec2 room) {
    const Vec2 size = object.size();
    if (size.x > room.x || size.y > room.y) object.setScale(std::min(room.x / size.x, room.y / size.y));
}

void addButtonFace(Group& button, const std::string& label, float width) {
    constexpr float lip = 4;
    addSlab(button, {width, buttonHeight}, 13, lip, leaf);
    // Raised by half the lip, to sit in the middle of the face and not of the whole slab.
    Group& lettering = button.addAt<Group>({0, -lip / 2});
    const TextStyle style{.font = headingFont, .size = 23};
    constexpr int outlineCopies = 12;
    // Twelve ink copies, 30 degrees apart and 1.5 from the middle, make the outline. The plain
    // label is added last, to lie over them.
    for (int i = 0; i < outlineCopies; ++i) {
        const float angle = toRadians(360.0f * i / outlineCopies);
        lettering.addAt<Text>(Vec2{std::cos(angle), std::sin(angle)} * 1.5f, label, style, ink);
    }
    lettering.add<Text>(label, style);
    shrinkToFit(lettering, {width - 2 * gap, buttonHeight});
}

// Tries sizes from 17 down to 10 and keeps the first that is no taller than 160. Size 10 is kept
// even if it is too tall, which also ends the loop; the caller then scales it down.
Text& addMessage(Group& parent, const std::string& message) {
    for (float size = 17;; --size) {
        Text& text = parent.add<Text>(message, TextStyle{messageFont, size, Align::center, innerWidth}, ink);
        if (text.size().y <= tallestMessage || size <= 10) return text;
        text.removeSelf();
    }
}

}  // namespace

/// The shaded screen with the panel in its middle.
class Alerts::View : public Group {
public:
    View(Engine& engine, const Alert& alert, std::function<void(int)> onChoice)
        : Group(engine), onChoice(std::move(onChoice)) {
        position = contentCenter;
        // Larger than the content area, so that the shade also covers what a window shows beyond
        // it.
        add<Rectangle>(contentSize * 3, shade).tweenFrom({.time = 150ms, .alpha = 0});
        Group& panel = add<Group>();
        Group& content = panel.add<Group>();

        float height = 0;
        // Places texts by their middles, measured after shrinking. Heights of 30 and 40 give
        // middles at 15 and 55 and leave `height` at 80. An empty text takes no room, not even a
        // gap.
        const auto stack = [&](Text& text, float tallest) {
            if (text.text().empty()) return;
            shrinkToFit(text, {innerWidth, tallest});
            const float own = text.boundsInParent().height();
            text.position.y = height + own / 2;
            height += own + gap / 2;
        };
        stack(content.add<Text>(alert.title, TextStyle{headingFont, 28, Align::center, innerWidth},
                                Color{176, 44, 24}),
              64);
        stack(addMessage(content, alert.message), tallestMessage);
        addButtons(content, alert.buttons, std::round(height + gap + buttonHeight / 2));

        // Rounding the half keeps the height even and its middle on a whole number. With `height`
        // at 80 the half is 65 + 24 = 89, the panel is 178 high and the content starts at -69, 20
        // below its top edge.
        const Vec2 size{panelWidth, 2 * std::ceil((height + gap + buttonHeight) / 2 + padding)};
        content.position.y = padding - 4 - size.y / 2;
        addSlab(panel, size, 22, 4, wood);
        addSlab(panel, size - Vec2{16, 20}, 15, 2, paper).position.y = -2;
        // The slabs need the finished height, so they are added after the content, which must then
        // be brought back above them.
        content.toFront();
        panel.tweenFrom({.time = 150ms, .easing = ease::outQuad, .xScale = 0.85f, .yScale = 0.85f});
        onTouch = [this](const TouchEvent& event) { return follow(event); };
    }

    // In the order of the labels: the position here is the index given to `onChoice` and taken by
    // `buttonPosition`.
    std::vector<Group*> buttons;

private:
    void addButtons(Group& parent, const std::vector<std::string>& labels, float y) {
        const auto count = static_cast<float>(labels.size());
        // Two buttons get floor(282 / 2 - 10) = 131 each, with middles at -70.5 and 70.5; a single
        // one stops at 132.
        const float width = std::min(widestButton, std::floor((innerWidth + gap) / count - gap));
        for (const std::string& label : labels) {
            Group& button = parent.addAt<Group>({(buttons.size() - (count - 1) / 2) * (width + gap), y});
            buttons.push_back(&button);
            addButtonFace(button, label, width);
        }
    }

    /// A button is chosen by a finger that goes down on it and lifts on it.
    bool follow(const TouchEvent& event) {
        if (event.phase == TouchPhase::began) engine.touches.setFocus(*this, event.id);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            Group& button = *buttons[i];
            // Reaches 4.5 past each edge. Neighbours stand 10 apart, so areas never overlap and at
            // most one button matches.
            const Vec2 reach = button.size() + Vec2{gap, gap} * 0.9f;
            const Rect area = Rect::centered(reach, button.localToContent({}));
            if (!area.contains(event.start)) continue;
            const bool isOn = area.contains(event.point);
            button.setScale(isOn && !event.isOver() ? 0.94f : 1);
            // This leads to `Alerts::close`, which removes this view, so no member may be used
            // after it.
            if (isOn && event.phase == TouchPhase::ended) onChoice(static_cast<int>(i));
            break;
        }
        return true;
    }

    std::function<void(int)> onChoice;
};

void Alerts::show(std::string title, std::string message, std::vector<std::string> buttons,
                  std::function<void(int)> onClose) {
    // An alert closes only through a button, so one without any would block the queue.
    if (buttons.empty()) buttons.emplace_back("OK");
    queue.push_back({std::move(title), std::move(message), std::move(buttons), std::move(onClose)});
    // A longer queue means that an alert is already up; `close` will reach this one.
    if (queue.size() == 1) showFirst();
}

Vec2 Alerts::buttonPosition(int buttonIndex) const {
    if (!view) throw std::logic_error("no alert is showing");
    return view->buttons.at(buttonIndex)->localToContent({});
}

void Alerts::showFirst() {
    // Fingers already down on the game must not carry on into the alert.
    engine.touches.cancelAll(engine.now());
    view = &engine.overlay.add<View>(queue.front(), [this](int buttonIndex) { close(buttonIndex); });
}

void Alerts::close(int buttonIndex) {
    // Other fingers on the alert must not go on to the game.
    engine.touches.cancelAll(engine.now());
    // Cleared first, so that `view` never points to a removed view.
    std::exchange(view, nullptr)->removeSelf();
    const Alert closed = std::move(queue.front());
    queue.pop_front();
    // Before the callback: if that calls `show`, the new alert joins the queue behind this one, or
    // is shown at once if none is left. The other way round, an alert shown by the callback would
    // be shown twice.
    if (!queue.empty()) showFirst();
    if (closed.onClose) closed.onClose(buttonIndex);
}

}  // namespace vex
