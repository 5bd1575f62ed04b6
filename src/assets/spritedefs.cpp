/*
 * Reads the sprite catalogue at construction and builds the sprite sets from it on demand. Each
 * entry is first resolved to the image and frame size of the art set in use, so a malformed entry
 * fails at once. Whether its frames fit the sheet is known only when the texture is loaded, so
 * that check waits for the first request for the set. Finished sets are kept by key, apart from
 * the catalogue, and can be dropped and built again.
 */
#include "assets/spritedefs.h"

#include <fmt/core.h>

#include <cmath>

#include "assets/frame_table.h"
#include "assets/json.h"
#include "engine/engine.h"

namespace vex {
namespace {

// Positions count from 1. With a total of 6, start 3 and count 4 pass, as 2 + 4 is 6, while start
// 4 fails. The test of `start` comes first, so the unsigned subtraction cannot wrap.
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
    // A sequence counts from the first frame of the entry's own set, not of the sheet, hence the
    // limit of `info.count`.
    for (const Sequence& sequence : info.sequences) {
        if (!isRangeWithin(sequence.start, sequence.count, info.count)) {
            return fmt::format("has a sequence \"{}\" of {} in a set of {}", sequence.name,
                               framesOf(sequence.start, sequence.count), info.count);
        }
    }
    return {};
}

/// The most frames that a sheet or a set may have, the largest side of a frame and the most passes of a
/// sequence.
constexpr int mostFrames = 100'000;
constexpr int largestSide = 16384;
constexpr int mostPasses = 1'000'000;

/// Below this, the frames that one step of the clock moves a sprite on could pass what a double holds: a pass
/// of 1e-320 ms makes them infinite. From here on they stay finite, however many passes a sequence plays.
constexpr Millis shortestPass{1};

Sequence sequenceOf(const std::string& name, const Json& record, const std::string& where) {
    const std::string within = fmt::format("{} has a sequence \"{}\" that", where, name);
    const Millis time{memberIn(record, "time", Json::value_t::number_float, within).get<double>()};
    if (!std::isfinite(time.count()) || time < 0ms || (time > 0ms && time < shortestPass)) {
        throw DataError(
            fmt::format("{} lasts {} ms, where a pass lasts 0 ms (a still picture) or at least {} ms", within,
                        time.count(), shortestPass.count()));
    }
    // These limits only keep the numbers in reach; whether the sequence fits its set is checked in
    // `faultOf`, once the sheet is loaded.
    return {name, wholeNumberIn(record, "start", 1, mostFrames, within),
            wholeNumberIn(record, "count", 1, mostFrames, within), time,
            wholeNumberIn(record, "loop", 0, mostPasses, within)};
}

SpriteInfo resolveEntry(const Path& table, const std::string& key, const Json& entry, const Engine& engine,
                        const ScaleManager& scaleManager) {
    const std::string where = fmt::format("{}: the entry \"{}\"", table.string(), excerpt(key));
    const auto side = [&](const char* name) { return wholeNumberIn(entry, name, 1, largestSide, where); };

    const std::string stem = textIn(entry, "file", where);
    std::string suffix = scaleManager.GetGlobalScaleSuffix();
    std::error_code unusable;
    if (!exists(engine.resourcePath(stem + suffix + ".png"), unusable)) suffix.clear();
    if (unusable) {
        throw DataError(fmt::format("{} has a \"file\" that cannot be looked for: \"{}\": {}", where,
                                    excerpt(stem), unusable.message()));
    }
    // Tells which image was found, not which screen is in use, so an entry that fell back keeps
    // its plain sizes below.
    const bool dense = !suffix.empty();

    SpriteInfo info{.table = table,
                    .file = stem + suffix + ".png",
                    .start = wholeNumberIn(entry, "start", 1, mostFrames, where),
                    .count = wholeNumberIn(entry, "count", 1, mostFrames, where)};
    // A frame table takes precedence over a grid. It leaves `frameSize` unset, and `spriteData`
    // later picks the way to cut the sheet by whether `sheetData` is empty.
    if (entry.contains("sheetData")) {
        info.sheetData = textIn(entry, "sheetData", where) + suffix;
    } else if (dense && entry.contains("w_retina") && entry.contains("h_retina")) {
        info.frameSize = Vec2{static_cast<float>(side("w_retina")), static_cast<float>(side("h_retina"))};
    } else {
        // Without sizes of its own, a dense image has its frames doubled: 32 x 48 becomes 64 x 96.
        info.frameSize = Vec2{static_cast<float>(side("w")), static_cast<float>(side("h"))} * (dense ? 2 : 1);
    }

    // A named object, because `sequences` refers to it and it must outlive the loop below.
    const Json none = Json::object();
    const Json& sequences =
        entry.contains("sequences") ? memberIn(entry, "sequences", Json::value_t::object, where) : none;
    for (const auto& [name, sequence] : sequences.items())
        info.sequences.push_back(sequenceOf(name, sequence, where));
    return info;
}

}  // namespace

SpriteDefs::SpriteDefs(Engine& engine, const ScaleManager& scaleManager) : engine(engine) {
    std::error_code missing;  // then the first key that is asked for says so
    // If the directory cannot be opened, the iterator equals the end and the catalogue stays
    // empty.
    for (const Path& file : std::filesystem::directory_iterator(engine.resourcePath("sprites"), missing)) {
        if (file.extension() != ".json") continue;
        readJsonFile(file, [&](const Json& entries) {
            // A key that turns up again in a later file replaces the earlier entry.
            for (const auto& [key, entry] : entries.items())
                catalogue[key] = resolveEntry(file, key, entry, engine, scaleManager);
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
    // Must come before the iterators below, which would otherwise run past the end of the sheet.
    if (const std::string fault = faultOf(info, sheet.size()); !fault.empty()) {
        throw DataError(fmt::format("{}: the entry \"{}\" {}", info.table.string(), key, fault));
    }

    // From a position counted from 1 to an index: start 5 and count 3 take the indices 4 to 6.
    const auto first = sheet.begin() + info.start - 1;
    SpriteSet set{std::string(key), texture, {first, first + info.count}, info.sequences};
    return sets.emplace(key, std::make_shared<SpriteSet>(std::move(set))).first->second;
}

}  // namespace vex
