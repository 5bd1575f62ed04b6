#include "engine/base/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_sinks.h>

namespace vex {
namespace {

void write(spdlog::level::level_enum level, std::string_view message) {
    spdlog::logger logger("vexbane", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    logger.set_pattern("%n: %l: %v");
    logger.log(level, message);
}

}  // namespace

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
