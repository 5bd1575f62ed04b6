/*
 * Builds each of the number fonts from an image and a frame table of the same name, with shared
 * spacing and scale; only the name and the characters differ.
 */
#include "assets/digit_fonts.h"

#include "assets/frame_table.h"
#include "engine/engine.h"

namespace vex {
namespace {

std::shared_ptr<const Charset> loadCharset(Engine& engine, const std::string& name, std::string characters) {
    TextureRef texture = engine.textures.load("images_iphone/fonts/" + name + ".png");
    // Needs the size of the texture, so it must run before `texture` is moved into the charset.
    std::vector<SheetFrame> frames = getSpriteSheetData(engine, name, texture->size());
    return std::make_shared<Charset>(Charset{
        .texture = std::move(texture),
        .frames = std::move(frames),
        .characters = std::move(characters),
        .spaceWidth = 6,
        .characterSpacing = -6,
        .scale = 0.6f,
    });
}

}  // namespace

DigitFonts::DigitFonts(Engine& engine)
    : SCORE(loadCharset(engine, "font-score", "0123456789%")),
      JUICE(loadCharset(engine, "font-juice", "0123456789%!")),
      GRAY(loadCharset(engine, "font-gray", "0123456789%")) {}

}  // namespace vex
