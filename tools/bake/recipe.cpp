/*
 * Expands a JSON description into a flat list of outputs, each with strips that carry all of their
 * fields. Defaults are laid under each output first, then "each" lists multiply the outputs, and
 * finally every strip inherits from its output and has its motions flattened into plain steps. The
 * stages depend on this order, since placeholders in inherited fields are filled in only after the
 * merge. Any error is rethrown with the description's path.
 */
#include "recipe.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

namespace bake {
namespace {

// The names allowed at the top level of an output or a strip. "each" is among them because outputs
// are checked before their variants are expanded.
const std::set<std::string> kFields = {
    "at",      "box",      "catalogue", "center", "colours", "columns", "count",   "each",     "file",
    "filter",  "hide",     "id",        "loop",   "motion",  "name",    "outline", "overhang", "pick",
    "quality", "recolour", "rotate",    "set",    "sets",    "show",    "size",    "size2x",   "strips",
    "svg",     "t",        "table",     "trim",   "vars",    "view",    "zoom"};

Json readJson(const fs::path& path) {
    std::ifstream file(path);
    if (!file) fail("cannot read {}: {}", path.string(), std::strerror(errno));
    return Json::parse(file, nullptr, true, /*ignore_comments=*/true);
}

std::string substituted(std::string text, const Json& arguments) {
    for (const auto& [name, value] : arguments.items()) {
        const std::string mark = "${" + name + "}";
        // Text goes in without quotes; other values go in as JSON, so 3 becomes "3" and a list
        // keeps its brackets.
        const std::string replacement = value.is_string() ? value.get<std::string>() : value.dump();
        // Continues behind the inserted text, so a replacement that contains its own mark cannot
        // loop for ever.
        for (size_t at = 0; (at = text.find(mark, at)) != text.npos; at += replacement.size()) {
            text.replace(at, mark.size(), replacement);
        }
    }
    return text;
}

/// Replaces "${name}" throughout; a text that is nothing else becomes the argument, whatever its type.
Json substitute(const Json& value, const Json& arguments) {
    if (value.is_string()) {
        for (const auto& [name, argument] : arguments.items()) {
            // With n at 4, "${n}" becomes the number 4, while "${n}px" becomes the text "4px". A
            // mark without a matching argument is left as it is.
            if (value == "${" + name + "}") return argument;
        }
        return substituted(value, arguments);
    }
    if (!value.is_structured()) return value;
    // The type is set explicitly so that an empty list or object keeps its kind instead of turning
    // into null.
    Json result = value.is_array() ? Json::array() : Json::object();
    for (const auto& [key, item] : value.items()) {
        if (value.is_array()) {
            result.push_back(substitute(item, arguments));
        } else {
            result[substituted(key, arguments)] = substitute(item, arguments);
        }
    }
    return result;
}

/// The items of a list, each with an "each" standing for one item per variant.
std::vector<Json> variantsOf(const Json& items) {
    std::vector<Json> result;
    for (Json item : items) {
        // Without "each" there is one variant with no arguments, so the item passes through once.
        // An empty list yields no items.
        const Json each = item.value("each", Json::array({Json::object()}));
        item.erase("each");
        for (const Json& variant : each) {
            // A plain variant is called "it": "${it}.png" with "each" of "red" and "blue" gives
            // red.png and blue.png. An object supplies its members as named arguments.
            result.push_back(substitute(item, variant.is_object() ? variant : Json{{"it", variant}}));
        }
    }
    return result;
}

/// `fields` over `base`; objects such as "set" and "vars" are merged.
Json layered(Json base, const Json& fields) {
    // If the base has "vars" with a and the fields have "vars" with b, the result holds both.
    // Lists are replaced, not joined.
    base.update(fields, /*merge_objects=*/true);
    for (const auto& [key, value] : base.items()) {
        if (!kFields.contains(key)) fail("unknown field \"{}\"", key);
    }
    return base;
}

/// Appends the steps of a motion: a name, a list, {"use": name, arguments} or the parts themselves.
void flattenMotion(const Json& motion, const Json& library, Json& steps) {
    if (motion.is_array()) {
        for (const Json& item : motion) flattenMotion(item, library, steps);
    } else if (motion.is_string()) {
        flattenMotion(Json{{"use", motion}}, library, steps);
    } else if (motion.contains("use")) {
        const std::string name = motion["use"];
        if (!library.contains(name)) fail("no motion is called '{}'", name);
        Json body = library[name];
        Json arguments = Json::object();
        if (body.contains("defaults")) {
            arguments = body["defaults"];
            body.erase("defaults");
        }
        // The caller's values win over the motion's defaults.
        arguments.update(motion);
        // Arguments are filled in before going deeper, so a motion that uses another can pass its
        // own arguments on.
        flattenMotion(substitute(body, arguments), library, steps);
    } else {
        steps.push_back(motion);
    }
}

Output outputOf(const Json& fields, const Json& motions, const fs::path& folder) {
    Output output{fields, {}};
    Json inherited = fields;
    // The strips must not inherit the list that they come from.
    inherited.erase("strips");
    int first = 0;
    // An output without "strips" gets a single one made of its own fields.
    for (const Json& own : variantsOf(fields.value("strips", Json::array({Json::object()})))) {
        Json strip = layered(inherited, own);
        // Drawings are named relative to the folder of the description.
        strip["svg"] = (folder / strip["svg"].get<std::string>()).string();
        Json steps = Json::array();
        flattenMotion(listOf(strip, "motion"), motions, steps);
        strip["motion"] = steps;
        const int count = strip.value("count", 1);
        if (count < 1) fail("a strip of {} has no frames", output.file());
        output.strips.push_back({strip, first, count});
        // Frames are numbered through the whole output: strips of 4 and 6 frames start at 0 and 4.
        // Users of the sheet index its frames by `first`, so there must be no gaps.
        first += count;
    }
    if (output.strips.empty()) fail("{} has no strips", output.file());
    return output;
}

}  // namespace

Recipe::Recipe(const fs::path& path, const fs::path& artFolder)
    : name(path.lexically_relative(artFolder).replace_extension()) {
    try {
        const Json description = readJson(path);
        Json motions = readJson(artFolder / "shared/motions.json");
        // A motion of the description replaces a shared one of the same name entirely.
        motions.update(description.value("motions", Json::object()));
        const Json defaults =
            layered({{"svg", path.stem().string() + ".svg"}}, description.value("defaults", Json::object()));
        Json items = description.at("outputs");
        // Merged before the variants are made, so defaults may contain "each" and placeholders
        // too.
        for (Json& item : items) item = layered(defaults, item);
        for (const Json& fields : variantsOf(items)) {
            outputs.push_back(outputOf(fields, motions, path.parent_path()));
        }
    } catch (const std::exception& error) {
        fail("{}: {}", path.string(), error.what());
    }
}

}  // namespace bake
