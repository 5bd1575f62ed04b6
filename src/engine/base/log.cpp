#include "engine/base/log.h"

#include <fmt/core.h>

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <cstring>

namespace vex {
namespace {

// Whatever a message quotes, it keeps its start, which names the file and the fault, and its end, which
// often says why.
constexpr std::size_t longestMessage = 1000;
constexpr std::size_t keptEnd = 200;

/// Where a cut at `at` would not split a character of UTF-8 text: at or before it.
std::size_t characterStart(std::string_view text, std::size_t at) {
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    return at;
}

void write(spdlog::level::level_enum level, std::string_view message) {
    spdlog::logger logger("vexbane", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger.set_pattern("%n: %l: %v");
    if (message.size() <= longestMessage) return logger.log(level, message);
    const std::size_t head = characterStart(message, longestMessage - keptEnd);
    const std::size_t tail = characterStart(message, message.size() - keptEnd);
    logger.log(level, "{} [... {} bytes ...] {}", message.substr(0, head), tail - head, message.substr(tail));
}

}  // namespace

std::string excerpt(std::string_view value) {
    constexpr std::size_t longest = 120;
    constexpr std::size_t kept = 80;
    if (value.size() <= longest) return std::string(value);
    return fmt::format("{}... ({} bytes)", value.substr(0, characterStart(value, kept)), value.size());
}

DataError cannotRead(std::string_view file, int reason) {
    return DataError(fmt::format("cannot read {}: {}", file, std::strerror(reason)));
}

void logInfo(std::string_view message) {
    write(spdlog::level::info, message);
}

void logWarning(std::string_view message) {
    write(spdlog::level::warn, message);
}

void logError(std::string_view message) {
    write(spdlog::level::err, message);
}

}  // namespace vex
