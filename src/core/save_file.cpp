/*
 * Saving puts the digest of the plain JSON in front of the scrambled text, so loading has to
 * unscramble first and compare the digest afterwards. The two share `isBehind`, which each save
 * sets anew: after a failed one, load() gives nothing until a save succeeds.
 */
#include "core/save_file.h"

#include "engine/base/digest.h"

namespace vex {
namespace {

constexpr std::size_t digestLength = 32;

}  // namespace

SaveFile::SaveFile(const Folder& folder, std::string name, const std::string& keyText,
                   const std::string& deviceId)
    : folder(folder), name(std::move(name)), deviceKey(md5Hex(keyText + deviceId)) {}

std::optional<UserData> SaveFile::load() const {
    if (isBehind) return std::nullopt;
    const std::optional<std::string> content = folder.read(name);
    if (!content || content->size() <= digestLength) return std::nullopt;
    std::string json = scrambled(content->substr(digestLength));
    if (!content->starts_with(md5Hex(json))) return std::nullopt;
    return UserData::fromJson(std::move(json));
}

bool SaveFile::save(const UserData& data) {
    const std::string json = data.toJson();
    isBehind = !folder.write(name, md5Hex(json) + scrambled(json));
    return !isBehind;
}

std::string SaveFile::scrambled(std::string text) const {
    // XOR with the same key undoes itself, so load() and save() share this one function; the key
    // repeats when the text is longer.
    for (std::size_t i = 0; i < text.size(); ++i) text[i] ^= deviceKey[i % deviceKey.size()];
    return text;
}

}  // namespace vex
