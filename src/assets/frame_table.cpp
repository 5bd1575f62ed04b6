#include "assets/frame_table.h"

#include <fmt/core.h>

#include "assets/json.h"
#include "engine/engine.h"

namespace vex {
namespace {

/// Far beyond any sheet, and still well within what a float holds.
constexpr double farthest = 1e6;

/// A box of a frame, its numbers all checked to be finite and in reach.
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Box(const Json& frame, const std::string& name, bool sized, const std::string& where) {
        const Json& box = frame.at(name);
        const std::string within = where + " has a " + name + " that";
        const auto number = [&](const char* key) { return numberIn(box, key, -farthest, farthest, within); };
        if (!sized) {
            x = number("x");
            y = number("y");
        }
        width = number("width");
        height = number("height");
    }

    Vec2 corner() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    Vec2 size() const { return {static_cast<float>(width), static_cast<float>(height)}; }
};

/// What is wrong with where a frame says its picture lies, if anything.
std::string faultOf(const Box& stored, Vec2 sheetSize) {
    if (stored.width <= 0 || stored.height <= 0) {
        return fmt::format("has a size of {} x {}", stored.width, stored.height);
    }
    if (stored.x < 0 || stored.y < 0 || stored.x + stored.width > sheetSize.x ||
        stored.y + stored.height > sheetSize.y) {
        return fmt::format("lies at {}, {}, {} x {}, outside its sheet of {} x {}", stored.x, stored.y,
                           stored.width, stored.height, sheetSize.x, sheetSize.y);
    }
    return {};
}

}  // namespace

std::vector<SheetFrame> getSpriteSheetData(const Engine& engine, const std::string& name, Vec2 sheetSize) {
    const Path file = engine.resourcePath("frames/" + name + ".json");
    return readJsonFile(file, [&](const Json& table) {
        std::vector<SheetFrame> frames;
        for (const Json& frame : table.at("frames")) {
            const std::string where = fmt::format("{}: frame {} (\"{}\")", file.string(), frames.size() + 1,
                                                  frame.value("name", ""));
            const Box stored(frame, "textureRect", false, where);
            if (const std::string fault = faultOf(stored, sheetSize); !fault.empty()) {
                throw DataError(where + " " + fault);
            }
            frames.push_back({Rect::at(stored.corner(), stored.size()),
                              Box(frame, "spriteColorRect", false, where).corner(),
                              Box(frame, "spriteSourceSize", true, where).size()});
        }
        return frames;
    });
}

}  // namespace vex
