#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/display_object.h"
#include "engine/graphics.h"

namespace vex {

/// One picture of a sheet, in the sheet's pixels. A trimmed frame stores only its visible part.
struct SheetFrame {
    Rect source;    ///< the visible part in the sheet
    Vec2 offset;    ///< of the visible part in the full frame
    Vec2 fullSize;  ///< border included

    /// Where the visible part goes when the full frame is centred on the origin.
    Rect target() const { return Rect::at(offset - fullSize / 2, source.size()); }
};

/// The frames of a sheet that is cut into equal cells, row by row.
std::vector<SheetFrame> gridFrames(Vec2 sheetSize, Vec2 frameSize);

struct Sequence {
    std::string name;
    int start = 1;  ///< counted from 1 within the set
    int count = 1;
    Millis time{};  ///< of one pass
    int loop = 0;   ///< passes; 0 is endless
};

/// The frames and named sequences that all sprites of one kind share.
struct SpriteSet {
    std::string name;
    TextureRef texture;
    std::vector<SheetFrame> frames;
    std::vector<Sequence> sequences;

    /// Throws a DataError if the set has no such sequence, or not all of its frames.
    const Sequence& sequence(std::string_view sequenceName) const;
};

using SpriteSetRef = std::shared_ptr<const SpriteSet>;

/// An animated picture, centred on its origin and one unit to a pixel of its sheet before its scale, which
/// starts as the engine's `spriteScale`. Until a sequence is chosen its frames are those of the whole set.
class Sprite : public DisplayObject {
public:
    Sprite(Engine& engine, SpriteSetRef set);

    /// Called when a finite sequence has played out. It stays on its last frame.
    std::function<void()> onEnd;

    /// Selects a sequence and shows its first frame, without playing.
    void prepare(std::string_view sequenceName);

    /// Goes on from the frame shown. A sequence that has played out stays so until it is prepared again.
    void play();
    void play(std::string_view sequenceName);
    void pause() { ticking.cancel(); }
    bool isPlaying() const { return ticking.isActive(); }

    std::string_view sequence() const { return current->name; }
    int frameCount() const { return current->count; }

    /// Counted from 1 within the sequence; `setFrame` keeps to its range.
    int frame() const { return shown + 1; }
    void setFrame(int frame);

    Rect localBounds() const override { return Rect::centered(sheetFrame().fullSize); }

    /// Called by the engine once a frame while the sprite plays.
    void advance(Millis elapsed);

private:
    const SheetFrame& sheetFrame() const { return set->frames[current->start - 1 + shown]; }
    void paint(Graphics& graphics, const DrawState& state) const override;

    SpriteSetRef set;
    Sequence wholeSet;
    const Sequence* current = &wholeSet;
    double played = 0;  // in frames, over all passes
    int shown = 0;
    bool finished = false;
    Subscription ticking;
};

}  // namespace vex
