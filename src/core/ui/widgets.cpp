/*
 * Builds sharp, optionally embossed lettering and the buttons and switches that a finger works.
 * Pressable turns raw touches into showPressed(), pressed() and released(), and Button and Toggle
 * fill these in with pictures, sounds and callbacks. Text is made at double size and scaled down
 * by one shared helper, which also shrinks what is too wide.
 */
#include "core/ui/widgets.h"

namespace vex {
namespace {

constexpr float oversampling = 2;

// The mean of the channels must exceed 127: a grey of 128 sums to 384 and is bright, one of 127
// gives 381 and is not.
bool isBright(Color color) {
    return color.r + color.g + color.b > 3 * 127;
}

// Bright text gets a faint highlight and a strong shadow, dark text the reverse, so the copy that
// contrasts with the letters carries the effect.
Color highlightFor(Color text) {
    return isBright(text) ? Color{255, 255, 255, 20} : Color{255, 255, 255, 140};
}

Color shadowFor(Color text) {
    return isBright(text) ? Color{0, 0, 0, 128} : Color{0, 0, 0, 20};
}

// Measures the unscaled text, so the text must be set before. With a limit of 200, a text 500 wide
// exceeds 400 and gets scale 0.4, which shows it 200 wide; one 300 wide keeps 0.5 and shows 150.
void showAtHalfScale(Text& text, float maxWidth) {
    const bool tooWide = maxWidth > 0 && text.size().x > maxWidth * oversampling;
    text.setScale(tooWide ? maxWidth / text.size().x : 1 / oversampling);
}

}  // namespace

RetinaText::RetinaText(Engine& engine, RetinaTextParams textParams)
    : Group(engine), params(std::move(textParams)) {
    TextStyle style{params.font, params.size * oversampling, params.align};
    if (params.emboss) {
        highlight = &add<Text>(params.text, style, highlightFor(params.textColor));
        shadow = &add<Text>(params.text, style, shadowFor(params.textColor));
    }
    // Changed only after the emboss copies are made, so the rim belongs to the front text alone.
    style.rim = params.rim * oversampling;
    textObject = &add<Text>(params.text, style, params.textColor);
    updateText(params.text);
}

void RetinaText::updateText(const std::string& text) {
    // Texts are placed by their centre, so alignment is a shift by half the shown width: a
    // left-aligned text shown 100 wide gets x = 50, a right-aligned one -50. It is worked out
    // again for each new text.
    const float side = params.align == Align::left ? 1 : params.align == Align::right ? -1 : 0;
    const auto place = [&](Text& copy, float shift) {
        copy.setText(text);
        showAtHalfScale(copy, params.maxWidth);
        copy.position.x = side * copy.size().x * copy.scale.x / 2 + shift;
    };
    place(*textObject, 0);
    if (params.emboss) {
        place(*highlight, 1.5f * *params.emboss);
        place(*shadow, -*params.emboss);
    }
}

Pressable::Pressable(Game& game, std::string id, SoundRef sound)
    : Widget(game.engine, std::move(id)), game(game), sound(sound ? std::move(sound) : game.clickSound) {
    onTouch = [this](const TouchEvent& touch) {
        handleTouch(touch);
        return true;
    };
}

// A finger that slides off shows the widget at rest, and sliding back presses it again. A touch
// that is cancelled, or that ends off the widget or after it was disabled, never reaches
// released(). That call comes last, since its callback may close the pop-up around the widget.
void Pressable::handleTouch(const TouchEvent& touch) {
    if (!disabled && finger.take(touch, this)) {
        showPressed(true);
        pressed();
    } else if (finger.follow(touch)) {
        const bool isOnWidget = !disabled && contentBounds().contains(touch.point);
        showPressed(isOnWidget && !touch.isOver());
        if (touch.phase == TouchPhase::ended && isOnWidget) released();
    }
}

void Pressable::playSound() {
    game.playSound(sound);
}

ButtonParams iconButton(const std::string& name, float side, std::function<void()> onRelease) {
    const std::string stem = "images_iphone/ui/" + name;
    return {.id = name,
            .defaultSrc = stem + ".png",
            .overSrc = stem + "_over.png",
            .defaultSize = Vec2{side, side},
            .onRelease = std::move(onRelease)};
}

Button::Button(Game& game, ButtonParams buttonParams)
    : Pressable(game, buttonParams.id, buttonParams.sound),
      params(std::move(buttonParams)),
      restImage(add<Image>(params.defaultSrc, params.defaultSize)),
      labelGroup(add<Group>()) {
    if (!params.overSrc.empty()) {
        overImage = &add<Image>(params.overSrc, params.overSize ? params.overSize : params.defaultSize);
        overImage->isVisible = false;
        labelGroup.toFront();
    }
    if (!params.text.empty()) setText(params.text);
}

void Button::setText(const std::string& text) {
    labelGroup.removeChildren();
    const auto addCopy = [&](Color color, float shift) -> Text& {
        const TextStyle style{params.font, params.size * oversampling};
        // With an emboss of 1 and an offset of 2 the highlight lies at (1, 3), the shadow at (-1,
        // 1) and the label at (0, 2).
        Text& copy = labelGroup.addAt<Text>({shift, shift + params.offset}, text, style, color);
        showAtHalfScale(copy, params.maxTextWidth);
        return copy;
    };
    if (params.emboss) {
        addCopy(highlightFor(params.textColor), *params.emboss);
        addCopy(shadowFor(params.textColor), -*params.emboss);
    }
    label = &addCopy(params.textColor, 0);
}

void Button::showPressed(bool isPressed) {
    if (overImage) {
        overImage->isVisible = isPressed;
        restImage.isVisible = !isPressed;
    }
    if (params.overScale) setScale(isPressed ? *params.overScale : 1);
    if (label && params.textOverColor) label->color = isPressed ? *params.textOverColor : params.textColor;
}

void Button::pressed() {
    if (params.onPress) params.onPress();
}

void Button::released() {
    playSound();
    if (params.onRelease) params.onRelease();
}

Toggle::Toggle(Game& game, ToggleParams params)
    : Pressable(game, std::move(params.id), std::move(params.sound)),
      offImage(add<Image>(params.off, params.size)),
      onImage(add<Image>(params.on, params.size)),
      onChange(std::move(params.onChange)) {
    toggle(params.value);
}

// The visibility of the "on" picture is the state itself. It has to be set first, as the second
// line reads the new value from it.
void Toggle::toggle(std::optional<bool> state) {
    onImage.isVisible = state.value_or(!value());
    offImage.isVisible = !value();
}

void Toggle::released() {
    toggle();
    if (onChange) onChange(value());
    // After the callback, so that the effects switch clicks only when it is turned on.
    playSound();
}

}  // namespace vex
