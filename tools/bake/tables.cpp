/*
 * Writes JSON that describes a rendered sheet: where each frame is stored, and which animations an
 * output offers. catalogueEntries makes one entry for each set of frames in the output's
 * "catalogue" and has sequenceOf turn the set's short arrays into full objects. Strips count
 * frames from 0, while the sets and sequences written here count from 1.
 */
#include "tables.h"

namespace bake {
namespace {

Json jsonOf(const Rect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}

// The first strip with the id wins, and an unknown id fails. The reference points into the output,
// which must outlive it.
const Strip& stripCalled(const Output& output, const std::string& id) {
    for (const Strip& strip : output.strips) {
        if (strip.fields.value("id", "") == id) return strip;
    }
    fail("{} has no strip '{}'", output.file(), id);
}

/// From [strip id, time, passes] or [first frame, frame count, time, passes].
Json sequenceOf(const Json& brief, const Output& output, int setStart, int setCount) {
    int start = 0, count = 0;
    const bool byStrip = brief.at(0).is_string();
    if (byStrip) {
        const Strip& strip = stripCalled(output, brief[0]);
        // Turns a place in the sheet, from 0, into one in the set, from 1. A strip whose first is
        // 6 is the sheet's seventh frame, so in a set that starts at 5 it begins at 6 + 2 - 5 = 3.
        start = strip.first + 2 - setStart;
        count = strip.count;
    } else {
        start = brief[0];
        count = brief.at(1);
    }
    // In a set of 8, a start of 6 allows a count of 3, since 6 + 3 - 1 = 8, but not 4.
    if (start < 1 || count < 1 || start + count - 1 > setCount) fail("{} leaves its set", brief.dump());
    const size_t time = byStrip ? 1 : 2;
    return {{"start", start}, {"count", count}, {"time", brief.at(time)}, {"loop", brief.at(time + 1)}};
}

}  // namespace

std::string frameTable(const Sheet& sheet) {
    std::vector<std::string> lines;
    for (const Frame& frame : sheet.frames) {
        // The full size, with the offset in the kept rectangle, lets a reader put a trimmed frame
        // back in place. No layout turns a frame, so the rotated flag is constant.
        const Image& full = frame.image;
        lines.push_back(Json{
            {"name", frame.name},
            {"spriteColorRect", jsonOf(frame.kept)},
            {"textureRect", jsonOf(frame.stored)},
            {"spriteSourceSize", {{"width", full.width}, {"height", full.height}}},
            {"spriteTrimmed", frame.kept != Rect{0, 0, full.width, full.height}},
            {"textureRotated",
             false}}.dump());
    }
    return fmt::format("{{\"frames\": [\n  {}\n]}}\n", fmt::join(lines, ",\n  "));
}

Json catalogueEntries(const Output& output, const Sheet& sheet) {
    Json entries = Json::object();
    const Json catalogue = output.fields.value("catalogue", Json::object());
    for (const auto& [key, brief] : catalogue.items()) {
        Json entry{{"file", fs::path(output.file()).replace_extension().string()}};
        if (output.isPacked()) {
            entry["sheetData"] = output.fields["table"];
        } else {
            entry["w"] = sheet.frames[0].image.width;
            entry["h"] = sheet.frames[0].image.height;
            // Written only when the size is set by hand, since shoot otherwise doubles the
            // low-resolution one.
            if (output.fields.contains("size2x")) {
                entry["w_retina"] = output.fields["size2x"][0];
                entry["h_retina"] = output.fields["size2x"][1];
            }
        }
        const int start = brief.value("start", 1);
        // By default a set runs to the end of the sheet: from 3 in a sheet of 10 that is 8 frames.
        const int count = brief.value("count", output.frameCount() - start + 1);
        if (start < 1 || start + count - 1 > output.frameCount()) fail("the set of {} leaves its sheet", key);
        entry["start"] = start;
        entry["count"] = count;
        entry["sequences"] = Json::object();
        for (const auto& [name, sequence] : brief.items()) {
            // The arrays are the sequences; other members, such as "start" and "count", are passed
            // over.
            if (sequence.is_array()) entry["sequences"][name] = sequenceOf(sequence, output, start, count);
        }
        entries[key] = entry;
    }
    return entries;
}

std::string linePerMember(const Json& object) {
    std::vector<std::string> lines;
    // Dumping the key as JSON adds its quotes and escapes.
    for (const auto& [key, value] : object.items()) lines.push_back(Json(key).dump() + ": " + value.dump());
    return fmt::format("{{\n  {}\n}}\n", fmt::join(lines, ",\n  "));
}

}  // namespace bake
