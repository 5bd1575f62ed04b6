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

/// "cannot read FILE: " and why, as the system tells the `errno` of the failed open or read.
DataError cannotRead(std::string_view file, int reason);

/// A value that the engine itself cannot take, such as a body's radius or a timer's time. It knows nothing of
/// where the value came from, so whoever asked for the body or the timer tells what was being made.
class ValueRefused : public DataError {
public:
    using DataError::DataError;
};

}  // namespace vex
