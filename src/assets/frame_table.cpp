#include "assets/frame_table.h"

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

}  // namespace

std::vector<SheetFrame> getSpriteSheetData(const Engine& engine, const std::string& name) {
    return readJsonFile(engine.resourcePath("frames/" + name + ".json"), [](const Json& table) {
        std::vector<SheetFrame> frames;
        for (const Json& frame : table.at("frames")) {
            const Json& stored = frame.at("textureRect");
            frames.push_back({Rect::at(cornerOf(stored), sizeOf(stored)),
                              cornerOf(frame.at("spriteColorRect")), sizeOf(frame.at("spriteSourceSize"))});
        }
        return frames;
    });
}

}  // namespace vex
