/*
 * Wraps OpenSSL's digests, keyed digest, Base64 and random bytes in functions that return strings.
 * A refusal by the digest or random calls becomes an exception, so no caller gets a partial
 * result.
 */
#include "engine/base/digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <stdexcept>

namespace vex {
namespace {

// Gives raw bytes, zeros included, as many as the library reports: 16 for MD5, 20 for SHA-1.
std::string digest(const EVP_MD* kind, std::string_view data) {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!EVP_Digest(data.data(), data.size(), bytes, &size, kind, nullptr)) {
        throw std::runtime_error("the system's crypto library refused a digest");
    }
    return {bytes, bytes + size};
}

}  // namespace

std::string md5Hex(std::string_view data) {
    return toHex(digest(EVP_md5(), data));
}

std::string sha1Hex(std::string_view data) {
    return toHex(digest(EVP_sha1(), data));
}

std::string hmacSha1(std::string_view key, std::string_view data) {
    unsigned char bytes[EVP_MAX_MD_SIZE];
    unsigned size = 0;
    if (!HMAC(EVP_sha1(), key.empty() ? "" : key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(data.data()), data.size(), bytes, &size)) {
        throw std::runtime_error("the system's crypto library refused a keyed digest");
    }
    return {bytes, bytes + size};
}

std::string toHex(std::string_view bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    // Unsigned, as a negative char would give a negative index after the shift. 0xAF becomes 10
    // and 15, so "af".
    for (const unsigned char byte : bytes) text += {digits[byte >> 4], digits[byte & 15]};
    return text;
}

std::string toBase64(std::string_view bytes) {
    // Four characters for every three bytes begun: 20 bytes need 28. The encoder also writes a
    // closing zero, which falls on the string's own terminator.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    return text;
}

std::string unguessableText() {
    unsigned char bytes[16];
    // Failure may be 0 or -1, so only 1 counts as success.
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("the system's crypto library has no random bytes");
    }
    return toHex(std::string(std::begin(bytes), std::end(bytes)));
}

}  // namespace vex
