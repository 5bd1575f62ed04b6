/*
 * Takes addresses and form fields apart and puts them together. Splitting comes before decoding,
 * and encoding before joining, so that an encoded "&" or "=" inside a value is not taken for a
 * separator. Addresses are parsed by libcurl's URL functions, with scheme, host and port
 * normalised so that origins can be compared as text.
 */
#include "engine/net/url.h"

#include <curl/curl.h>
#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <memory>

namespace vex {
namespace {

bool isLetterOrDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A missing part leaves the pointer null and gives an empty string. The library allocates the
// text, so it is freed once copied.
std::string partOf(CURLU* url, CURLUPart part, unsigned flags = 0) {
    char* text = nullptr;
    curl_url_get(url, part, &text, flags);
    const std::unique_ptr<char, decltype(&curl_free)> owned(text, curl_free);
    return text ? text : "";
}

}  // namespace

std::string fieldValue(const Fields& fields, std::string_view name) {
    const auto field = std::ranges::find(fields, name, &Fields::value_type::first);
    return field == fields.end() ? "" : field->second;
}

std::string percentEncode(std::string_view text, std::string_view kept) {
    std::string encoded;
    for (const char c : text) {
        if (isLetterOrDigit(c) || kept.find(c) != std::string_view::npos) {
            encoded += c;
        } else {
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
        }
    }
    return encoded;
}

std::string formDecode(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        // Both digits must be there and valid, else the "%" stays as it is: "100%" and "%4G" come
        // out unchanged. A decoded "%2B" is stepped over and so remains a plus sign.
        if (text[i] == '%' && i + 2 < text.size() &&
            std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            decoded += static_cast<char>(byte);
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    }
    return decoded;
}

std::string encodeFields(const Fields& fields) {
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty()) text += '&';
        text += percentEncode(name) + '=' + percentEncode(value);
    }
    return text;
}

Fields splitFields(std::string_view text) {
    Fields fields;
    while (!text.empty()) {
        const std::string_view pair = text.substr(0, text.find('&'));
        // The last pair has no "&" after it, so the step is cut to what is left. "a&&b=1=2" gives
        // a with an empty value and b with "1=2"; the empty pair is dropped.
        text.remove_prefix(std::min(text.size(), pair.size() + 1));
        const std::string_view name = pair.substr(0, pair.find('='));
        if (!pair.empty()) fields.emplace_back(name, pair.substr(std::min(pair.size(), name.size() + 1)));
    }
    return fields;
}

Fields decodeFields(std::string_view text) {
    Fields fields = splitFields(text);
    for (auto& field : fields) field = {formDecode(field.first), formDecode(field.second)};
    return fields;
}

std::string withPath(std::string_view base, std::string_view path) {
    if (base.empty()) return "";
    if (base.ends_with('/')) base.remove_suffix(1);
    return fmt::format("{}{}", base, path);
}

std::string withQuery(std::string_view url, const Fields& fields) {
    if (url.empty()) return "";
    return fmt::format("{}{}{}", url, url.find('?') == std::string_view::npos ? '?' : '&',
                       encodeFields(fields));
}

std::optional<Url> Url::parse(const std::string& text) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    CURLU* url = handle.get();
    // The C string would end at a null character and the rest go unnoticed. The flag lets in
    // schemes that libcurl cannot fetch.
    if (text.find('\0') != std::string::npos ||
        curl_url_set(url, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
        return std::nullopt;
    }
    std::string host = partOf(url, CURLUPART_HOST);
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    // An https address with port 443 gets the same origin as one without a port.
    const std::string port = partOf(url, CURLUPART_PORT, CURLU_NO_DEFAULT_PORT);
    return Url{.origin = partOf(url, CURLUPART_SCHEME) + "://" + host + (port.empty() ? "" : ":" + port),
               .host = host,
               .path = partOf(url, CURLUPART_PATH),
               .query = partOf(url, CURLUPART_QUERY),
               .fragment = partOf(url, CURLUPART_FRAGMENT)};
}

bool isSamePage(const std::string& one, const std::string& other) {
    const std::optional<Url> a = Url::parse(one);
    const std::optional<Url> b = Url::parse(other);
    // Texts that cannot be parsed match nothing, not even themselves; the case of the paths
    // counts.
    return a && b && a->origin == b->origin && a->path == b->path;
}

}  // namespace vex
