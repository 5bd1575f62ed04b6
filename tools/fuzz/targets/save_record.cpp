// The input is the JSON text inside the save file. Whatever is read from it must survive being saved.

#include "core/music_themes.h"
#include "core/user_data.h"
#include "fuzz/fuzz.h"

namespace {

/// The record without the text that it came from, so that only what the game has understood is compared.
std::string understood(vex::UserData record) {
    record.loadedJson = "{}";
    return record.toJson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vex;
    using fuzz::require;
    const std::optional<UserData> record = UserData::fromJson(fuzz::asText(data, size));
    if (!record) return 0;
    require(record->juice >= 0, "the juice is not negative");
    require(record->settings.musicTheme >= 1 && record->settings.musicTheme <= std::ssize(musicThemes),
            "the music theme exists");

    const std::string written = record->toJson();
    const std::optional<UserData> readBack = UserData::fromJson(written);
    require(readBack.has_value(), "what was written can be read");
    require(understood(*readBack) == understood(*record), "the record is read back as it was");
    require(readBack->toJson() == written, "saving again changes nothing");
    return 0;
}
