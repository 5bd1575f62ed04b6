#pragma once

#include <string>
#include <string_view>

namespace vex {

/// Lower-case hexadecimal digests.
std::string md5Hex(std::string_view data);
std::string sha1Hex(std::string_view data);

/// The 20 raw bytes of the keyed digest.
std::string hmacSha1(std::string_view key, std::string_view data);

std::string toHex(std::string_view bytes);
std::string toBase64(std::string_view bytes);

/// 32 hexadecimal digits that nobody can foresee, unlike the draws of the game's seeded `Random`.
std::string unguessableText();

}  // namespace vex
