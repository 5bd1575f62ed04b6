/*
 * Cuts sheets into frames, finds sequences by name and moves sprites through them by elapsed time.
 * Preparing a sequence points the sprite into its shared set, and playing adds it to the engine's
 * list of playing sprites. Each advance then turns time into a frame index, which painting and the
 * bounds read.
 */
#include "engine/display/sprite.h"

#include <cmath>

#include "engine/base/log.h"
#include "engine/engine.h"

namespace vex {

std::vector<SheetFrame> gridFrames(Vec2 sheetSize, Vec2 frameSize) {
    std::vector<SheetFrame> frames;
    // A step of zero would keep the loops below from ever ending.
    if (frameSize.x < 1 || frameSize.y < 1) return frames;
    // Just whole cells count: a sheet 100 wide with cells of 30 has columns at 0, 30 and 60, and
    // its last 10 pixels are left out.
    for (float y = 0; y + frameSize.y <= sheetSize.y; y += frameSize.y) {
        for (float x = 0; x + frameSize.x <= sheetSize.x; x += frameSize.x) {
            frames.push_back({Rect::at({x, y}, frameSize), {}, frameSize});
        }
    }
    return frames;
}

const Sequence& SpriteSet::sequence(std::string_view sequenceName) const {
    const auto found = std::ranges::find(sequences, sequenceName, &Sequence::name);
    if (found == sequences.end()) {
        throw DataError("sprite " + name + " has no sequence \"" + std::string(sequenceName) + "\"");
    }
    // With a start of 3 and a count of 4 the set needs 2 + 4 = 6 frames.
    if (found->start < 1 || found->count < 1 || found->start - 1 + found->count > std::ssize(frames)) {
        throw DataError("sprite " + name + " lacks frames for its sequence \"" + found->name + "\"");
    }
    return *found;
}

Sprite::Sprite(Engine& engine, SpriteSetRef spriteSet) : DisplayObject(engine), set(std::move(spriteSet)) {
    if (!set || set->frames.empty()) throw DataError("a sprite needs a sprite set with frames");
    wholeSet.count = static_cast<int>(set->frames.size());
    setScale(engine.spriteScale);
}

void Sprite::prepare(std::string_view sequenceName) {
    pause();
    // The pointer stays valid because `set` shares ownership of the sequences. An unknown name
    // throws here, which leaves the sprite paused on its old sequence.
    current = &set->sequence(sequenceName);
    setFrame(1);
}

void Sprite::play() {
    // A sequence without a time stays still, as `advance` divides by it. That includes the whole
    // set a new sprite starts with.
    if (!finished && !isPlaying() && current->time > 0ms) ticking = engine.playingSprites.add(*this, this);
}

void Sprite::play(std::string_view sequenceName) {
    prepare(sequenceName);
    play();
}

void Sprite::setFrame(int frame) {
    shown = std::clamp(frame, 1, current->count) - 1;
    // This also forgets the passes already played, so a finite sequence counts its loops afresh.
    played = shown;
    finished = false;
}

void Sprite::advance(Millis elapsed) {
    const int count = current->count;
    // With 4 frames in 200 ms, 50 ms add 50 / 200 * 4 = 1 frame. Fractions are kept for the next
    // call.
    played += elapsed / current->time * count;
    if (current->loop == 0) {
        if (played >= count) played = std::fmod(played, count);
        shown = static_cast<int>(played);
    } else if (played < static_cast<double>(count) * current->loop) {
        // The frames played over all passes may be more than an int counts.
        shown = static_cast<int>(std::fmod(played, count));
    } else {
        shown = count - 1;
        finished = true;
        // Ended before the handler runs, so that the handler can prepare and play a sequence
        // again.
        pause();
        if (const auto handler = onEnd) handler();  // a copy, as it may replace itself
    }
}

void Sprite::paint(Graphics& graphics, const DrawState& state) const {
    const SheetFrame& picture = sheetFrame();
    graphics.draw(*set->texture, picture.source, picture.target(), state.transform, white.faded(state.alpha));
}

}  // namespace vex
