#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace vex {

/// A short piece of a value that a file or the network brought, for a message: one of any length could fill
/// the terminal. A long one keeps its start and says how long it was.
std::string excerpt(std::string_view value);

// The log goes to standard error, each message on at most a few lines of the terminal.
void logInfo(std::string_view message);
void logWarning(std::string_view message);
void logError(std::string_view message);

/// A resource or a setting that the game cannot go on with. The message is one line and names the file.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace vex
