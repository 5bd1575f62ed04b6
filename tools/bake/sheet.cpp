/*
 * Renders the frames of an output and lays them out in one image. renderSheet has renderFrame draw
 * each frame and note which part to keep, then layOutGrid or layOutPacked fills in where each part
 * is stored. compose comes last, since it sizes the sheet from those places and copies the kept
 * parts there. An output that is not a sheet skips the layout and takes its first frame uncropped.
 */
#include "sheet.h"

#include <algorithm>
#include <cmath>

#include "shot.h"

namespace bake {
namespace {

/// The largest texture that every graphics card takes.
constexpr int kLargestSide = 2048;
/// A drawing more opaque than this at its frame's edge looks cut off.
constexpr int kCutOffAlpha = 110;

// These variables lack the drawing's own defaults, which shoot adds for itself, so a name, box or
// place can use only the built-in ones and the strip's.
Frame renderFrame(const Drawing& drawing, const Strip& strip, int index, int scale) {
    const Variables variables = frameVariables(strip, index, scale);
    Frame frame;
    frame.name = interpolate(strip.fields.value("name", "frame{f#4}.png"), variables);
    frame.image = shoot(drawing, strip, index, scale);
    frame.kept = {0, 0, frame.image.width, frame.image.height};
    // Rounds before scaling, so 10.4 gives 10 at scale 1 and exactly 20 at scale 2, not 21.
    const auto pixels = [&](const char* key, size_t i) {
        return scale * int(std::lround(numberOf(strip.fields[key].at(i), variables)));
    };
    if (strip.fields.contains("box")) {
        frame.kept = {pixels("box", 0), pixels("box", 1), pixels("box", 2), pixels("box", 3)};
    } else if (strip.fields.value("trim", false)) {
        frame.kept = frame.image.visibleBox();
    }
    // The width set here also marks the frame as placed, and layOutPacked then leaves it alone.
    if (strip.fields.contains("at")) {
        frame.stored = {pixels("at", 0), pixels("at", 1), frame.kept.width, frame.kept.height};
    }
    return frame;
}

/// The column count that wastes fewest cells among those that keep the @2x sheet small enough.
int bestColumns(int count, int width, int height) {
    int best = 1;
    double bestCost = HUGE_VAL;
    for (int columns = 1; columns <= count; ++columns) {
        const int rows = (count + columns - 1) / columns;
        const int side = 2 * std::max(columns * width, rows * height);
        // An oversized sheet costs so much that it wins only when no column count fits. Five cells
        // of 100 x 100 cost 10, 9, 9, 12 and 10 for one to five columns; the first of equals wins,
        // so the answer is two.
        const double cost = (side > kLargestSide ? side * 1e3 : 0) + columns * rows + side / 200.0;
        if (cost < bestCost) {
            best = columns;
            bestCost = cost;
        }
    }
    return best;
}

void layOutGrid(std::vector<Frame>& frames, const Output& output, int scale) {
    const Rect cell = frames[0].kept;
    // Dividing by the scale lets both art sets judge by the same cell size, and so choose the same
    // columns.
    const int columns = output.fields.value(
        "columns", bestColumns(int(frames.size()), cell.width / scale, cell.height / scale));
    for (int i = 0; Frame & frame : frames) {
        if (frame.kept != cell) fail("the frames of a grid must all have one size");
        frame.stored = {i % columns * cell.width, i / columns * cell.height, cell.width, cell.height};
        ++i;
    }
}

/// Fills shelves below the frames that were placed by hand. A repeated picture is stored once.
void layOutPacked(std::vector<Frame>& frames) {
    double area = 0;
    int x = 0, y = 0, shelfHeight = 0;
    for (const Frame& frame : frames) {
        area += frame.kept.width * frame.kept.height;
        y = std::max(y, frame.stored.y + frame.stored.height);
    }
    const int width = std::min(int(std::sqrt(area) * 1.15), kLargestSide);
    for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
        if (frame->stored.width > 0) continue;
        // Searches only the frames before this one, because those already have a place to share.
        const auto twin = std::find_if(frames.begin(), frame, [&](const Frame& other) {
            return other.kept == frame->kept && other.image == frame->image;
        });
        if (twin != frame) {
            frame->stored = twin->stored;
            continue;
        }
        // With a width of 100, a 50-wide frame after a 60-wide one opens a new shelf. A frame
        // wider than the limit is still placed, at the left of its own shelf.
        if (x + frame->kept.width > width) {
            y += shelfHeight;
            x = shelfHeight = 0;
        }
        frame->stored = {x, y, frame->kept.width, frame->kept.height};
        x += frame->kept.width;
        shelfHeight = std::max(shelfHeight, frame->kept.height);
    }
}

/// Clears the frames' edges, where filtering would mix in the neighbouring frame.
Image compose(const std::vector<Frame>& frames, const Output& output, int scale) {
    int width = 0, height = 0;
    for (const Frame& frame : frames) {
        width = std::max(width, frame.stored.x + frame.stored.width);
        height = std::max(height, frame.stored.y + frame.stored.height);
    }
    if (std::max(width, height) > kLargestSide) fail("{} x {} pixels is too large a sheet", width, height);
    // A packed sheet gets even sides, 101 becoming 102. The limit is even too, so this cannot pass
    // it.
    Image image(width + width % 2 * output.isPacked(), height + height % 2 * output.isPacked());
    int cutOff = 0;
    for (const Frame& frame : frames) {
        Image kept = frame.image.cropped(frame.kept);
        cutOff += kept.clearEdge() > kCutOffAlpha;
        image.draw(kept, frame.stored.x, frame.stored.y);
    }
    // Told at scale 2 alone, so that baking both sets gives the note once.
    if (cutOff > 0 && scale == 2 && !output.fields.value("overhang", false)) {
        fmt::print(stderr, "note: {} frames of {} reach their edge\n", cutOff, output.file());
    }
    return image;
}

}  // namespace

Sheet renderSheet(const Output& output, int scale, const fs::path& commonFile) {
    Sheet sheet;
    for (const Strip& strip : output.strips) {
        const Drawing drawing(strip.fields["svg"].get<std::string>(), commonFile);
        for (int i = 0; i < strip.count; ++i) sheet.frames.push_back(renderFrame(drawing, strip, i, scale));
    }
    if (!output.isSheet()) {
        sheet.image = sheet.frames[0].image;
        return sheet;
    }
    if (output.isPacked()) {
        layOutPacked(sheet.frames);
    } else {
        layOutGrid(sheet.frames, output, scale);
    }
    sheet.image = compose(sheet.frames, output, scale);
    return sheet;
}

}  // namespace bake
