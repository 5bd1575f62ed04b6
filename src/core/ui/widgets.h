#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/ui/touch_area.h"
#include "engine/display/shapes.h"

namespace vex {

struct RetinaTextParams {
    std::string text = "Text";
    std::string font = systemFont;
    float size = 40;
    Color textColor = white;
    Align align = Align::center;  ///< which part of the text lies at its position
    std::optional<float> emboss;  ///< the offset of a light and a dark copy under the text
    float maxWidth = 0;           ///< a longer text shrinks to fit; 0 sets no limit
    float rim = 0;                ///< the width of a dark edge, for a text that lies on a picture
};

/// A text made at twice its size and shown at half scale, so that it is sharp on both art sets.
class RetinaText : public Group {
public:
    RetinaText(Engine& engine, RetinaTextParams params);

    void updateText(const std::string& text);
    const std::string& getTextString() const { return textObject->text(); }

private:
    RetinaTextParams params;
    Text* highlight = nullptr;
    Text* shadow = nullptr;
    Text* textObject = nullptr;
};

/// Something that the player can touch.
class Widget : public Group {
public:
    Widget(Engine& engine, std::string id) : Group(engine), id(std::move(id)) {}

    /// Names the widget for whoever looks for it on the screen.
    const std::string id;
};

/// A widget that one finger at a time works: it keeps the touch that began on it until that touch ends.
class Pressable : public Widget {
public:
    /// A disabled widget swallows touches without reacting.
    void enable() { disabled = false; }
    void disable() { disabled = true; }
    bool isEnabled() const { return !disabled; }

protected:
    Pressable(Game& game, std::string id, SoundRef sound);

    virtual void showPressed(bool) {}
    virtual void pressed() {}

    /// The finger was lifted on the widget.
    virtual void released() = 0;

    void playSound();

    Game& game;

private:
    void handleTouch(const TouchEvent& touch);

    SoundRef sound;
    HeldFinger finger;
    bool disabled = false;
};

struct ButtonParams {
    std::string id;
    std::string defaultSrc;
    std::string overSrc;  ///< shown while it is pressed
    std::optional<Vec2> defaultSize;
    std::optional<Vec2> overSize;  ///< `defaultSize` if not given
    std::optional<float> overScale;

    std::string text;
    std::string font = systemBoldFont;
    float size = 20;
    Color textColor = white;
    std::optional<Color> textOverColor;
    float offset = 0;  ///< of the label, downward
    std::optional<float> emboss;
    float maxTextWidth = 0;  ///< a longer label shrinks to fit; 0 sets no limit

    SoundRef sound;  ///< the click if not given
    std::function<void()> onPress;
    std::function<void()> onRelease;
};

/// A square button from "images_iphone/ui/<name>.png" and its "_over" twin, with the name as its id.
ButtonParams iconButton(const std::string& name, float side, std::function<void()> onRelease);

class Button : public Pressable {
public:
    Button(Game& game, ButtonParams params);

    void setText(const std::string& text);

private:
    void showPressed(bool isPressed) override;
    void pressed() override;
    void released() override;

    ButtonParams params;
    Image& restImage;
    Image* overImage = nullptr;
    Group& labelGroup;
    Text* label = nullptr;
};

struct ToggleParams {
    std::string id;
    std::string off;
    std::string on;
    std::optional<Vec2> size;
    bool value = false;
    SoundRef sound;  ///< the click if not given
    std::function<void(bool value)> onChange;
};

/// A switch with one picture for off and one for on.
class Toggle : public Pressable {
public:
    Toggle(Game& game, ToggleParams params);

    bool value() const { return onImage.isVisible; }

    /// Sets the state, or flips it, without a callback or a sound.
    void toggle(std::optional<bool> state = std::nullopt);

private:
    void released() override;

    Image& offImage;
    Image& onImage;
    std::function<void(bool)> onChange;
};

}  // namespace vex
