#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vex::fuzz {

inline std::string asText(const std::uint8_t* data, std::size_t size) {
    return {data, data + size};
}

/// Makes a finding of a broken promise.
inline void require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

/// For `LLVMFuzzerCustomMutator`. Random bytes seldom leave an XML text well-formed, so this mostly changes
/// the tree instead: values, attributes and elements, with the keys that the game's sources know.
std::size_t mutateXml(std::uint8_t* data, std::size_t size, std::size_t capacity, unsigned seed);

}  // namespace vex::fuzz
