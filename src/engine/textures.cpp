/*
 * Caches textures by file name and translates font names before text goes to the graphics.
 * `loadBest` settles once which file serves a name and then goes through `load`, so both share one
 * store.
 */
#include "engine/textures.h"

namespace vex {

Textures::Textures(Graphics& graphics, Path resources)
    : graphics(graphics), resources(std::move(resources)), prefersDense(graphics.pixelsPerUnit() >= 1.5f) {}

TextureRef Textures::load(std::string_view file) {
    auto found = loaded.find(file);
    if (found == loaded.end()) found = loaded.emplace(file, graphics.loadImage(resources / file)).first;
    return found->second;
}

Textures::Picture Textures::loadBest(std::string_view file) {
    auto found = bestFiles.find(file);
    if (found == bestFiles.end()) {
        Path twin = file;
        twin.replace_filename(twin.stem().string() + "@2x" + twin.extension().string());
        std::error_code unreadable;
        const bool useTwin = prefersDense && exists(resources / twin, unreadable);
        found = bestFiles.emplace(file, useTwin ? twin : Path(file)).first;
    }
    const TextureRef texture = load(found->second);
    return {texture, texture->size() / (found->second == file ? 1 : 2)};
}

void Textures::releaseUnused() {
    // A count of 1 is the map's own reference. The choice in `bestFiles` stays, so a later
    // `loadBest` takes the same file.
    std::erase_if(loaded, [](const auto& entry) { return entry.second.use_count() == 1; });
}

void Textures::forget(std::string_view file) {
    if (const auto best = bestFiles.find(file); best != bestFiles.end()) loaded.erase(best->second);
}

void Textures::aliasFont(std::string name, std::string pattern) {
    fontAliases[std::move(name)] = std::move(pattern);
}

TextureRef Textures::renderText(const std::string& text, TextStyle style) {
    style.font = fontPattern(style.font);
    return graphics.renderText(text, style);
}

bool Textures::hasGlyphs(const std::string& text, const std::string& font) {
    return graphics.hasGlyphs(text, fontPattern(font));
}

const std::string& Textures::fontPattern(const std::string& font) const {
    const auto alias = fontAliases.find(font);
    // An alias does not lead on to another alias. An unknown name comes back as a reference to the
    // argument, which must outlive it.
    return alias == fontAliases.end() ? font : alias->second;
}

}  // namespace vex
