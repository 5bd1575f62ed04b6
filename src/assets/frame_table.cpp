/*
 * Reads a frame table into sheet frames and stops at the first entry that breaks a rule. An entry
 * gives the picture's box on the sheet, which is checked against the sheet's size, and a corner
 * and a size from two other boxes, which are checked only as numbers. The checks get a text that
 * names the file and the frame, and the DataError they throw starts with it.
 */
#include "assets/frame_table.h"

#include <fmt/core.h>

#include "assets/json.h"
#include "engine/engine.h"

namespace vex {
namespace {

/// Far beyond any sheet, and still well within what a float holds.
constexpr double farthest = 1e6;

/// Two numbers of one of a frame's boxes, each checked to be finite and in reach.
struct Pair {
    double first = 0;
    double second = 0;

    Vec2 toVec2() const { return {static_cast<float>(first), static_cast<float>(second)}; }
};

Pair pairOf(const Json& frame, const std::string& box, const char* first, const char* second,
            const std::string& where) {
    // Ends in "that" because the number check goes on with "has a width of ...", so that the
    // message reads as one sentence.
    const std::string within = where + " has a \"" + box + "\" that";
    const Json& numbers = memberIn(frame, box, Json::value_t::object, where);
    const auto number = [&](const char* key) { return numberIn(numbers, key, -farthest, farthest, within); };
    return {number(first), number(second)};
}

Pair cornerOf(const Json& frame, const std::string& box, const std::string& where) {
    return pairOf(frame, box, "x", "y", where);
}

Pair sizeOf(const Json& frame, const std::string& box, const std::string& where) {
    return pairOf(frame, box, "width", "height", where);
}

/// What is wrong with where a frame says its picture lies, if anything.
std::string faultOf(Pair corner, Pair size, Vec2 sheetSize) {
    if (size.first <= 0 || size.second <= 0)
        return fmt::format("has a size of {} x {}", size.first, size.second);
    // The far edges may touch the border of the sheet: on one 128 wide, a frame at x 100 with a
    // width of 28 fits, and one at 101 does not.
    if (corner.first < 0 || corner.second < 0 || corner.first + size.first > sheetSize.x ||
        corner.second + size.second > sheetSize.y) {
        return fmt::format("lies at {}, {}, {} x {}, outside its sheet of {} x {}", corner.first,
                           corner.second, size.first, size.second, sheetSize.x, sheetSize.y);
    }
    return {};
}

}  // namespace

std::vector<SheetFrame> getSpriteSheetData(const Engine& engine, const std::string& name, Vec2 sheetSize) {
    const Path file = engine.resourcePath("frames/" + name + ".json");
    return readJsonFile(file, [&](const Json& table) {
        std::vector<SheetFrame> frames;
        for (const Json& frame :
             memberIn(table, "frames", Json::value_t::array, file.string() + ": the table")) {
            // A frame is appended only once its checks are through, so the size plus one is the
            // number of the current frame, counted from 1.
            const std::string number = fmt::format("{}: frame {}", file.string(), frames.size() + 1);
            // The name is optional and serves only the messages.
            const std::string where = frame.contains("name")
                                          ? fmt::format("{} (\"{}\")", number, textIn(frame, "name", number))
                                          : number;
            const Pair corner = cornerOf(frame, "textureRect", where);
            const Pair size = sizeOf(frame, "textureRect", where);
            if (const std::string fault = faultOf(corner, size, sheetSize); !fault.empty()) {
                throw DataError(where + " " + fault);
            }
            frames.push_back({Rect::at(corner.toVec2(), size.toVec2()),
                              cornerOf(frame, "spriteColorRect", where).toVec2(),
                              sizeOf(frame, "spriteSourceSize", where).toVec2()});
        }
        return frames;
    });
}

}  // namespace vex
