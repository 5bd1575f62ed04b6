#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vex {

/// The names and values of a query or a form, in order.
using Fields = std::vector<std::pair<std::string, std::string>>;

/// The value of the first field of that name; empty if there is none.
std::string fieldValue(const Fields& fields, std::string_view name);

/// Writes every byte as "%" and two capital hex digits, but for ASCII letters, digits and the `kept` signs.
std::string percentEncode(std::string_view text, std::string_view kept = "-._~");

/// Undoes a form's encoding: "+" is a blank, and "%" with two hex digits is that byte.
std::string formDecode(std::string_view text);

/// "name=value&name=value", percent-encoded.
std::string encodeFields(const Fields& fields);

/// Splits at every "&", and each pair at its first "=". Nothing is decoded.
Fields splitFields(std::string_view text);

/// `splitFields`, then `formDecode` of every name and value.
Fields decodeFields(std::string_view text);

// An empty address stands for a service that is not set up, so these two leave it empty.
std::string withPath(std::string_view base, std::string_view path);
std::string withQuery(std::string_view url, const Fields& fields);

/// An absolute address taken apart. The path, the query and the fragment stay encoded.
struct Url {
    /// The scheme and the host in lower case, and the port unless it is the scheme's own.
    std::string origin;
    std::string host;
    std::string path;
    std::string query;
    std::string fragment;

    static std::optional<Url> parse(const std::string& text);
};

/// Whether two addresses are the same but for their queries and fragments.
bool isSamePage(const std::string& one, const std::string& other);

}  // namespace vex
