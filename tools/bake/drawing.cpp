/*
 * Loads an SVG drawing, gathers everything it refers to into one document, and works out its bake
 * attributes for given variables. The Linker runs once, in the constructor, and rewrites ids and
 * links so that they all point inside the document. Expansion comes later and changes the document
 * in place: it walks down from the root, passing the variables along, and repeats, drops or fills
 * in elements on its way. Both stages rely on document order, as the first element with an id is
 * the one found.
 */
#include "drawing.h"

#include <regex>
#include <set>
#include <sstream>

namespace bake {
namespace {

constexpr std::string_view kBakePrefix = "bake:";

/// Attributes that instruct the baker, and do not stand for an SVG attribute.
const std::set<std::string_view> kInstructions = {"bake:if",     "bake:include", "bake:let", "bake:pivot",
                                                  "bake:repeat", "bake:vars",    "bake:view"};

void forEachElement(pugi::xml_node element, const std::function<void(pugi::xml_node)>& visit) {
    visit(element);
    for (pugi::xml_node child : element.children()) {
        if (child.type() == pugi::node_element) forEachElement(child, visit);
    }
}

void load(pugi::xml_document& document, const fs::path& path) {
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    if (!result) fail("{}: {} at byte {}", path.string(), result.description(), result.offset);
}

std::set<std::string> idsOf(pugi::xml_node root) {
    std::set<std::string> ids;
    forEachElement(root, [&](pugi::xml_node element) {
        if (element.attribute("id")) ids.insert(element.attribute("id").value());
    });
    return ids;
}

/// Copies the files that a drawing refers to into its definitions. The ids of a file used by reference get
/// the file's name as a prefix ("slug.eye"), so that two artists may both have an "eye".
class Linker {
public:
    Linker(pugi::xml_node library, Variables& defaults) : library(library), defaults(defaults) {}

    void link(pugi::xml_node root, const fs::path& path, const std::string& prefix) {
        // The first declaration stands, so a drawing overrides the files that it uses.
        Variables declared;
        assign(root.attribute("bake:vars").value(), declared);
        // Keys that are already there keep their values, so this has to come before the includes,
        // which merge theirs in turn.
        defaults.merge(declared);
        for (const std::string& name : split(root.attribute("bake:include").value(), " ")) {
            include(root, path.parent_path() / name);
        }

        // Taken before the walk, which renames ids as it goes: once "eye" has become "slug.eye", a
        // later link to "#eye" would no longer count as the file's own.
        const std::set<std::string> ownIds = idsOf(root);
        forEachElement(root, [&](pugi::xml_node element) {
            for (pugi::xml_attribute attribute : element.attributes()) {
                const std::string_view name = attribute.name();
                const std::string value = attribute.value();
                if (name == "id") {
                    attribute = (prefix + value).c_str();
                } else if (value.find('#') != value.npos) {
                    const std::regex& pattern = name.ends_with("href") ? hrefPattern : urlPattern;
                    std::smatch match;
                    // Passes over values such as the colour "#ffcc00", which hold a # but are no
                    // link.
                    if (!std::regex_match(value, match, pattern)) continue;
                    // In a file with the prefix "slug.", "#eye" becomes "#slug.eye" if the file
                    // has an eye. An id that it lacks stays as it is, so that it can name one from
                    // the common file.
                    std::string owner = ownIds.contains(match[3]) ? prefix : "";
                    if (match.length(2) > 0) owner = import(path.parent_path() / match.str(2));
                    attribute = (match.str(1) + "#" + owner + match.str(3) + match.str(4)).c_str();
                }
            }
        });
    }

    /// Adds the content of a file to `root` under its own ids. They come last, so `root`'s own win.
    void include(pugi::xml_node root, const fs::path& path) {
        pugi::xml_document other;
        load(other, path);
        // Without a prefix the ids stay as written. Unlike import, this keeps no record of the
        // files read, so a file included twice is copied twice.
        link(other.document_element(), path, "");
        pugi::xml_node definitions = root.append_child("defs");
        for (pugi::xml_node child : other.document_element().children()) definitions.append_copy(child);
    }

private:
    /// Returns the prefix of the file's ids.
    std::string import(const fs::path& path) {
        const std::string prefix = path.stem().string() + ".";
        // The file is entered before it is linked, so two imported files that refer to each other
        // do not import one another forever. The prefix is the bare file name, so files of one
        // name in two folders would mix their ids and are turned down.
        const auto [entry, isNew] = imported.emplace(prefix, fs::weakly_canonical(path));
        if (entry->second != fs::weakly_canonical(path)) {
            fail("{} and {} have the same name", entry->second.string(), path.string());
        }
        if (isNew) {
            pugi::xml_document other;
            load(other, path);
            link(other.document_element(), path, prefix);
            for (pugi::xml_node child : other.document_element().children()) library.append_copy(child);
        }
        return prefix;
    }

    // Both capture what comes before, the file, the id and what comes after.
    const std::regex hrefPattern{R"(()([^#]*)#(.+)())"};
    const std::regex urlPattern{R"((.*url\()([^#)]*)#([^)]+)(\).*))"};
    pugi::xml_node library;
    Variables& defaults;
    std::map<std::string, fs::path> imported;
};

pugi::xml_node findId(pugi::xml_node root, std::string_view id) {
    const pugi::xml_node found =
        root.find_node([&](pugi::xml_node node) { return node.attribute("id").value() == id; });
    if (!found) fail("no element has the id '{}'", id);
    return found;
}

/// Turns a <use> into a group that holds its own copy of the element it names.
void instantiate(pugi::xml_node use, pugi::xml_node source) {
    const char* link = use.attribute("href") ? "href" : "xlink:href";
    const std::string id = std::string(use.attribute(link).value()).substr(1);
    // The shift goes after the element's own transform, as SVG has it for a use: "rotate(30)" with
    // x 10 and y 5 gives "rotate(30) translate(10 5)".
    const std::string transform = fmt::format("{} translate({} {})", use.attribute("transform").value(),
                                              use.attribute("x").as_double(), use.attribute("y").as_double());
    for (const char* name : {link, "x", "y"}) use.remove_attribute(name);
    use.set_name("g");
    setAttribute(use, "transform", transform);
    // The copy loses its id, or the document would hold that id twice.
    use.append_copy(findId(source, id)).remove_attribute("id");
}

}  // namespace

Drawing::Drawing(const fs::path& path, const fs::path& commonFile) {
    load(document, path);
    pugi::xml_document library;
    Linker linker(library.append_child("defs"), defaultVariables);
    linker.link(root(), path, "");
    linker.include(root(), commonFile);
    // Comes after the common file, which may import files of its own into the library.
    root().append_copy(library.first_child());
    // Only the children of other files are copied, not their roots, so the prefixes declared there
    // have to be declared here.
    setAttribute(root(), "xmlns:xlink", "http://www.w3.org/1999/xlink");
    setAttribute(root(), "xmlns:bake", "urn:vexbane:bake");
}

Drawing::Drawing(const Drawing& other) : defaultVariables(other.defaultVariables) {
    // Copies the whole tree. The unexpanded tree is left out, as expand fills it anew.
    document.reset(other.document);
}

std::vector<pugi::xml_node> Drawing::select(std::string_view selector) const {
    std::vector<pugi::xml_node> selected;
    for (const std::string& name : split(selector, ", ")) {
        if (name[0] != '.') {
            selected.push_back(findId(root(), name));
            continue;
        }
        const size_t before = selected.size();
        forEachElement(root(), [&](pugi::xml_node element) {
            // Compares whole class names, so ".leg" does not pick an element of class "legs".
            const auto classes = split(element.attribute("class").value(), " ");
            if (std::ranges::count(classes, name.substr(1)) > 0) selected.push_back(element);
        });
        if (selected.size() == before) fail("no element has the class '{}'", name);
    }
    return selected;
}

void Drawing::expand(const Variables& variables) {
    // Kept because expansion alters and removes elements, while a use must copy its source with
    // the bake attributes still to be worked out.
    unexpanded.reset(document);
    expandOnce(root(), variables);
}

void Drawing::expandElement(pugi::xml_node element, const Variables& outer) const {
    const std::string repeat = element.attribute("bake:repeat").value();
    if (repeat.empty()) return expandOnce(element, outer);

    const size_t colon = repeat.find(':');
    const bool named = colon != repeat.npos;
    const std::string counter = named ? repeat.substr(0, colon) : "k";
    const double count = evaluate(named ? repeat.substr(colon + 1) : repeat, outer);
    Variables variables = outer;
    // "i:3" makes three copies with i as 0, 1 and 2, and a bare "3" counts in k. The copies go
    // before the element, in order, and expandOnce does not look at their bake:repeat, so they are
    // not repeated again. A count of 0 leaves nothing.
    for (int index = 0; index < count; ++index) {
        variables[counter] = index;
        expandOnce(element.parent().insert_copy_before(element, element), variables);
    }
    element.parent().remove_child(element);
}

void Drawing::expandOnce(pugi::xml_node element, const Variables& outer) const {
    const pugi::xml_attribute let = element.attribute("bake:let");
    Variables local;
    // The new values go into a copy, so they hold for this element and what is inside it but not
    // for its siblings.
    if (let) assign(let.value(), local = outer);
    const Variables& variables = let ? local : outer;

    std::vector<std::pair<std::string, std::string>> computed;
    const pugi::xml_attribute condition = element.attribute("bake:if");
    // Judged after bake:let and once for each repeated copy, so a condition may use both the local
    // values and the counter.
    if (condition && evaluate(condition.value(), variables) == 0) {
        element.parent().remove_child(element);
        return;
    }
    for (pugi::xml_attribute attribute : element.attributes()) {
        const std::string_view name = attribute.name();
        if (!name.starts_with(kBakePrefix) || kInstructions.contains(name)) continue;
        // Collected first and set afterwards, since setting may add or remove attributes of the
        // element being walked.
        computed.emplace_back(name.substr(kBakePrefix.size()), interpolate(attribute.value(), variables));
    }
    for (const auto& [name, value] : computed) setAttribute(element, name, value);
    // Only a use with bake:let becomes a copy, since its source has to be worked out with those
    // values; any other stays a link. It happens after the attributes are set, so a computed href
    // counts, and before the children are walked, so the copy is expanded too.
    if (let && std::string_view(element.name()) == "use") instantiate(element, unexpanded);

    for (pugi::xml_node child = element.first_child(); child;) {
        // Taken beforehand, as the child may be removed. Repeated copies are put before it, so
        // this loop does not meet them again.
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_element) expandElement(child, variables);
        child = next;
    }
}

std::string Drawing::text() const {
    std::ostringstream stream;
    document.save(stream, "", pugi::format_raw);
    return stream.str();
}

void setAttribute(pugi::xml_node element, const std::string& name, const std::string& value) {
    // The name "text" stands for the element's content, so bake:text writes words and not an
    // attribute.
    if (name == "text") {
        element.text() = value.c_str();
        return;
    }
    // The old link goes, so that the element does not end up with two targets.
    if (name == "href") element.remove_attribute("xlink:href");
    pugi::xml_attribute attribute = element.attribute(name.c_str());
    (attribute ? attribute : element.append_attribute(name.c_str())) = value.c_str();
}

}  // namespace bake
