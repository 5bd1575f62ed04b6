/*
 * Keeps a record as a shared vector of key and value pairs, which is copied only when one of its
 * holders is about to change it. The typed getters look a key up through operator[], which falls
 * back on an empty constant, so they need no check for a missing key. Writers get their vector
 * from ownEntries(), and that call is what keeps a change out of the other copies.
 */
#include "core/record.h"

#include <algorithm>

namespace vex {
namespace {

// Numbers come from files that people edit; beyond this they would overflow the game's arithmetic.
constexpr double largestNumber = 1e9;

const Value nothing;
const std::vector<Record::Entry> noEntries;
const Value::List noItems;

}  // namespace

Record::Record(std::initializer_list<Entry> entries) {
    for (const auto& [key, value] : entries) set(key, value);
}

const std::vector<Record::Entry>& Record::entries() const {
    return content ? *content : noEntries;
}

std::vector<Record::Entry>& Record::ownEntries() {
    // A count of 0 means no content yet and one above 1 means sharing; both get a vector of their
    // own here.
    if (content.use_count() != 1) content = std::make_shared<std::vector<Entry>>(entries());
    return *content;
}

const Value& Record::operator[](std::string_view key) const {
    const auto found = std::ranges::find(entries(), key, &Entry::first);
    return found == entries().end() ? nothing : found->second;
}

bool Record::has(std::string_view key) const {
    return !(*this)[key].isEmpty();
}

float Record::number(std::string_view key, float fallback) const {
    const auto* value = (*this)[key].as<double>();
    return value ? static_cast<float>(std::clamp(*value, -largestNumber, largestNumber)) : fallback;
}

int Record::integer(std::string_view key, int fallback) const {
    const auto* value = (*this)[key].as<double>();
    // The clamp comes before the cast because casting a double beyond the range of int is
    // undefined: 5e9 gives 1000000000. The cast drops the fraction, so 2.9 gives 2.
    return value ? static_cast<int>(std::clamp(*value, -largestNumber, largestNumber)) : fallback;
}

bool Record::flag(std::string_view key, bool fallback) const {
    const auto* value = (*this)[key].as<bool>();
    return value ? *value : fallback;
}

std::string Record::text(std::string_view key, std::string_view fallback) const {
    const auto* value = (*this)[key].as<std::string>();
    return value ? *value : std::string(fallback);
}

Record Record::record(std::string_view key) const {
    const auto* value = (*this)[key].as<Record>();
    return value ? *value : Record();
}

const Value::List& Record::list(std::string_view key) const {
    const auto* value = (*this)[key].as<Value::List>();
    return value ? *value : noItems;
}

Record& Record::set(std::string_view key, Value value) {
    std::vector<Entry>& own = ownEntries();
    const auto found = std::ranges::find(own, key, &Entry::first);
    if (found == own.end()) {
        own.emplace_back(key, std::move(value));
    } else {
        found->second = std::move(value);
    }
    return *this;
}

Record& Record::erase(std::string_view key) {
    // Asked first, so that erasing a missing key does not copy shared content.
    if (has(key)) std::erase_if(ownEntries(), [key](const Entry& entry) { return entry.first == key; });
    return *this;
}

Record& Record::merge(const Record& source) {
    // This second handle raises the use count, so when a record is merged into itself the first
    // set() moves to a new vector and the loop keeps walking the old one.
    const Record unchanging = source;  // it may be this very record
    for (const auto& [key, value] : unchanging.entries()) {
        // Merging {a: {x: 1, y: 2}} with {a: {y: 3}} gives {a: {x: 1, y: 3}}. If `a` held a number
        // before, record() gives an empty record and the nested one replaces the number.
        const auto* nested = value.as<Record>();
        set(key, nested ? record(key).merge(*nested) : value);
    }
    return *this;
}

}  // namespace vex
