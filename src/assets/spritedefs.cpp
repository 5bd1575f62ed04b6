#include "assets/spritedefs.h"

#include <fmt/core.h>

#include "assets/frame_table.h"
#include "assets/json.h"
#include "engine/engine.h"

namespace vex {
namespace {

bool isRangeWithin(int start, int count, std::size_t total) {
    return start >= 1 && count >= 1 && static_cast<std::size_t>(start) - 1 + count <= total;
}

std::string framesOf(int start, int count) {
    return fmt::format("frames {} to {}", start, start + count - 1);
}

/// Whether the entry's frames are all in its sheet and its sequences all in its set, or else what is wrong.
std::string faultOf(const SpriteInfo& info, std::size_t sheetFrames) {
    if (!isRangeWithin(info.start, info.count, sheetFrames)) {
        return fmt::format("takes {} of {}, which has {}", framesOf(info.start, info.count), info.file,
                           sheetFrames);
    }
    for (const Sequence& sequence : info.sequences) {
        if (!isRangeWithin(sequence.start, sequence.count, info.count)) {
            return fmt::format("has a sequence \"{}\" of {} in a set of {}", sequence.name,
                               framesOf(sequence.start, sequence.count), info.count);
        }
    }
    return {};
}

SpriteInfo resolveEntry(const Path& table, const Json& entry, const Engine& engine,
                        const ScaleManager& scaleManager) {
    const std::string stem = entry.at("file");
    std::string suffix = scaleManager.GetGlobalScaleSuffix();
    if (!exists(engine.resourcePath(stem + suffix + ".png"))) suffix.clear();
    const bool dense = !suffix.empty();

    SpriteInfo info{.table = table,
                    .file = stem + suffix + ".png",
                    .start = entry.at("start"),
                    .count = entry.at("count")};
    if (entry.contains("sheetData")) {
        info.sheetData = entry.at("sheetData").get<std::string>() + suffix;
    } else if (dense && entry.contains("w_retina") && entry.contains("h_retina")) {
        info.frameSize = {entry.at("w_retina"), entry.at("h_retina")};
    } else {
        info.frameSize = Vec2{entry.at("w"), entry.at("h")} * (dense ? 2 : 1);
    }

    const Json sequences = entry.value("sequences", Json::object());
    for (const auto& [name, sequence] : sequences.items()) {
        info.sequences.push_back({name, sequence.at("start"), sequence.at("count"),
                                  Millis{sequence.at("time").get<double>()}, sequence.at("loop")});
    }
    return info;
}

}  // namespace

SpriteDefs::SpriteDefs(Engine& engine, const ScaleManager& scaleManager) : engine(engine) {
    std::error_code missing;  // then the first key that is asked for says so
    for (const Path& file : std::filesystem::directory_iterator(engine.resourcePath("sprites"), missing)) {
        if (file.extension() != ".json") continue;
        readJsonFile(file, [&](const Json& entries) {
            for (const auto& [key, entry] : entries.items())
                catalogue[key] = resolveEntry(file, entry, engine, scaleManager);
        });
    }
}

const SpriteInfo& SpriteDefs::spriteInfo(std::string_view key) const {
    const auto found = catalogue.find(key);
    if (found == catalogue.end()) {
        throw DataError(fmt::format("{}: no entry \"{}\"", engine.resourcePath("sprites").string(), key));
    }
    return found->second;
}

SpriteSetRef SpriteDefs::spriteData(std::string_view key) {
    if (const auto cached = sets.find(key); cached != sets.end()) return cached->second;

    const SpriteInfo& info = spriteInfo(key);
    const TextureRef texture = engine.textures.load(info.file);
    const std::vector<SheetFrame> sheet = info.sheetData.empty()
                                              ? gridFrames(texture->size(), info.frameSize)
                                              : getSpriteSheetData(engine, info.sheetData, texture->size());
    if (const std::string fault = faultOf(info, sheet.size()); !fault.empty()) {
        throw DataError(fmt::format("{}: the entry \"{}\" {}", info.table.string(), key, fault));
    }

    const auto first = sheet.begin() + info.start - 1;
    SpriteSet set{std::string(key), texture, {first, first + info.count}, info.sequences};
    return sets.emplace(key, std::make_shared<SpriteSet>(std::move(set))).first->second;
}

}  // namespace vex
