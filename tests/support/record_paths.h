#pragma once

#include <string_view>

#include "core/record.h"

namespace vex {

/// The value at a dotted path of a record, as "properties.explosion.radius", or none.
inline const Value& valueAt(const Record& record, std::string_view path) {
    static const Value none;
    const std::size_t dot = path.find('.');
    if (dot == std::string_view::npos) return record[path];
    const Record* inner = record[path.substr(0, dot)].as<Record>();
    return inner ? valueAt(*inner, path.substr(dot + 1)) : none;
}

}  // namespace vex
