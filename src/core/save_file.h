#pragma once

#include <optional>
#include <string>

#include "core/user_data.h"
#include "engine/base/files.h"

namespace vex {

/// The player's file: the MD5 of the record's JSON text in hexadecimal, then that text scrambled with a key
/// made from the device id. A damaged, edited or copied file fails the digest and counts as absent.
class SaveFile {
public:
    /// `folder` must outlive the object.
    SaveFile(const Folder& folder, std::string name, const std::string& keyText, const std::string& deviceId);

    /// Nothing if there is no sound file, or if the file is behind because the last save failed.
    std::optional<UserData> load() const;

    /// A failure is logged and leaves the old file whole.
    bool save(const UserData& data);

private:
    std::string scrambled(std::string text) const;

    const Folder& folder;
    std::string name;
    std::string deviceKey;
    bool isBehind = false;
};

}  // namespace vex
