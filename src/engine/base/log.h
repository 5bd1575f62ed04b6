#pragma once

#include <stdexcept>
#include <string_view>

namespace vex {

// The log goes to standard error.
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

/// A resource or a setting that the game cannot go on with. The message is one line and names the file.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vex
