#include "assets/frame_table.h"

#include <fmt/core.h>

#include "assets/json.h"
#include "engine/engine.h"

namespace vex {
namespace {

Vec2 cornerOf(const Json& box) {
    return {box.at("x"), box.at("y")};
}

Vec2 sizeOf(const Json& box) {
    return {box.at("width"), box.at("height")};
}

/// What is wrong with where a frame says its picture lies, if anything.
std::string faultOf(const Rect& stored, Vec2 sheetSize) {
    if (stored.width() <= 0 || stored.height() <= 0) {
        return fmt::format("has a size of {} x {}", stored.width(), stored.height());
    }
    if (stored.left < 0 || stored.top < 0 || stored.right > sheetSize.x || stored.bottom > sheetSize.y) {
        return fmt::format("lies at {}, {}, {} x {}, outside its sheet of {} x {}", stored.left, stored.top,
                           stored.width(), stored.height(), sheetSize.x, sheetSize.y);
    }
    return {};
}

}  // namespace

std::vector<SheetFrame> getSpriteSheetData(const Engine& engine, const std::string& name, Vec2 sheetSize) {
    const Path file = engine.resourcePath("frames/" + name + ".json");
    return readJsonFile(file, [&](const Json& table) {
        std::vector<SheetFrame> frames;
        for (const Json& frame : table.at("frames")) {
            const Json& box = frame.at("textureRect");
            const Rect stored = Rect::at(cornerOf(box), sizeOf(box));
            if (const std::string fault = faultOf(stored, sheetSize); !fault.empty()) {
                throw DataError(fmt::format("{}: frame {} (\"{}\") {}", file.string(), frames.size() + 1,
                                            frame.value("name", ""), fault));
            }
            frames.push_back(
                {stored, cornerOf(frame.at("spriteColorRect")), sizeOf(frame.at("spriteSourceSize"))});
        }
        return frames;
    });
}

}  // namespace vex
