#pragma once

#include <any>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vex {

class Value;

/// The one dynamic tree: prototypes, configuration files and script arguments are records and meet in
/// `merge`. Objects read theirs once, into typed members. A record is a value: changing a copy never changes
/// the original, and copies are cheap because they share their content until then. Keys keep their order.
class Record {
public:
    using Entry = std::pair<std::string, Value>;

    Record() = default;
    Record(std::initializer_list<Entry> entries);

    /// An empty value if there is no such key.
    const Value& operator[](std::string_view key) const;
    bool has(std::string_view key) const;
    const std::vector<Entry>& entries() const;

    // Each of these gives the fallback, or something empty, if the key is missing or holds another type.
    float number(std::string_view key, float fallback = 0) const;
    int integer(std::string_view key, int fallback = 0) const;
    bool flag(std::string_view key, bool fallback = false) const;
    std::string text(std::string_view key, std::string_view fallback = "") const;
    Record record(std::string_view key) const;
    const std::vector<Value>& list(std::string_view key) const;
    template <class T>
    T handle(std::string_view key) const;

    Record& set(std::string_view key, Value value);
    Record& erase(std::string_view key);

    /// Takes over everything in `source`: nested records key by key, any other value whole.
    Record& merge(const Record& source);

    /// A copy with `changes` merged in.
    Record with(const Record& changes) const { return Record(*this).merge(changes); }
    Record without(std::string_view key) const { return Record(*this).erase(key); }

private:
    std::vector<Entry>& ownEntries();

    std::shared_ptr<std::vector<Entry>> content;
};

/// Nothing, a truth value, a number, a text, a record, a list, or a handle to something of the running game
/// (a layer, a sound, a sprite set).
class Value {
public:
    using List = std::vector<Value>;

    Value() = default;
    Value(bool flag) : content(flag) {}
    Value(int number) : content(static_cast<double>(number)) {}
    Value(double number) : content(number) {}
    Value(const char* text) : content(std::string(text)) {}
    Value(std::string text) : content(std::move(text)) {}
    Value(Record record) : content(std::move(record)) {}
    Value(List list) : content(std::move(list)) {}

    /// Pointers of either kind become handles, to be read back as exactly the same type.
    template <class T>
    Value(std::shared_ptr<T> handle) : content(std::in_place_type<std::any>, std::move(handle)) {}
    template <class T, class = std::enable_if_t<std::is_class_v<T>>>
    Value(T* handle) : content(std::in_place_type<std::any>, handle) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(content); }

    /// Null unless the value is a `bool`, `double`, `std::string`, `Record` or `List` as asked.
    template <class T>
    const T* as() const {
        return std::get_if<T>(&content);
    }

    /// Null unless the value is a handle of that type.
    template <class T>
    T handle() const {
        const T* held = std::any_cast<T>(as<std::any>());
        return held ? *held : T{};
    }

private:
    std::variant<std::monostate, bool, double, std::string, Record, List, std::any> content;
};

template <class T>
T Record::handle(std::string_view key) const {
    return (*this)[key].handle<T>();
}

}  // namespace vex
