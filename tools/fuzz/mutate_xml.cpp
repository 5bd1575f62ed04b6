/*
 * Parses the input as XML, makes one to four random changes to its tree and writes the result back
 * over the input. Each change has a TreeMutator of its own, which lists the elements as they stand
 * at that moment and takes new names and values from a word list, a table of awkward values or the
 * tree itself. One draw in fifteen, an input that does not parse and a result too long for the
 * buffer go to libFuzzer's byte mutation instead.
 */
#include <cstring>
#include <fstream>
#include <iomanip>
#include <pugixml.hpp>
#include <sstream>
#include <vector>

#include "engine/base/random.h"
#include "fuzz/fuzz.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t capacity);

namespace vex::fuzz {
namespace {

constexpr const char* awkwardValues[] = {"0",    "-1",    "1",     "2",    "0.5",  "0.01",
                                         "1e-9", "1e-30", "100",   "-100", "1000", "65536",
                                         "1e9",  "-1e9",  "1e300", "",     "true", "false"};
constexpr int mostChanges = 4;

/// The keys and names in the game's sources, from the dictionary that `run` makes.
const std::vector<std::string>& knownWords() {
    // Read once per process, so references to these words stay valid. Without FUZZ_WORDS the list
    // still has its one built-in word, and a pick from it never meets an empty list.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> found{"properties"};
        const char* file = std::getenv("FUZZ_WORDS");
        std::ifstream dictionary(file ? file : "");
        for (std::string word; dictionary >> std::quoted(word);) found.push_back(word);
        return found;
    }();
    return words;
}

class TreeMutator {
public:
    TreeMutator(pugi::xml_document& document, Random& random) : random(random) {
        for (const pugi::xpath_node& found : document.select_nodes("//*")) {
            elements.push_back(found.node());
            (isBranch(found.node()) ? branches : leaves).push_back(found.node());
        }
    }

    void change() {
        pugi::xml_node element = random.pick(elements);
        switch (random.between(0, 9)) {
            case 0: element.parent().remove_child(element); break;
            case 1: element.parent().insert_copy_after(element, element); break;
            case 2: anyOf(branches).append_copy(element); break;
            case 3: changeAttribute(); break;
            case 4: addKey(); break;
            case 5: addKeyToAllOfAName(); break;
            default: anyOf(leaves).text() = value().c_str();
        }
    }

private:
    // Only the first child counts: an element that opens with text is a leaf, even if elements
    // follow. The parser drops text of mere white space by default, so indentation does not turn a
    // branch into a leaf.
    static bool isBranch(pugi::xml_node node) { return node.first_child().type() == pugi::node_element; }

    pugi::xml_node anyOf(const std::vector<pugi::xml_node>& nodes) {
        return random.pick(nodes.empty() ? elements : nodes);
    }

    std::string value() {
        const int kind = random.between(0, 9);
        if (kind == 0) return random.pick(knownWords());
        if (kind == 1) return anyOf(leaves).child_value();
        return random.pick(awkwardValues);
    }

    void changeAttribute() {
        // The path starts at the document's root, so any element would do to search from.
        const pugi::xpath_node_set all = elements.front().select_nodes("//@*");
        if (all.empty()) return;
        const std::string other = random.pick(all).attribute().value();
        random.pick(all).attribute() = (random.between(0, 1) ? other : value()).c_str();
    }

    void addKey() {
        pugi::xml_node node = anyOf(branches);
        // With depth 2 and the words params and limit, a params element is added with a limit
        // inside it, and the value goes into the limit.
        for (int depth = random.between(1, 2); depth > 0; --depth)
            node = node.append_child(random.pick(knownWords()).c_str());
        node.text() = value().c_str();
    }

    /// Most keys matter to one kind of item only, and this finds that kind.
    void addKeyToAllOfAName() {
        const std::string name = anyOf(branches).name();
        const std::string& key = random.pick(knownWords());
        const std::string text = value();
        for (pugi::xml_node node : branches) {
            if (node.name() == name) node.append_child(key.c_str()).text() = text.c_str();
        }
    }

    Random& random;
    std::vector<pugi::xml_node> elements;
    std::vector<pugi::xml_node> branches;
    std::vector<pugi::xml_node> leaves;
};

}  // namespace

std::size_t mutateXml(std::uint8_t* data, std::size_t size, std::size_t capacity, unsigned seed) {
    Random random(seed);
    pugi::xml_document document;
    // The parser works on a copy, so the fallback still gets the original bytes.
    if (random.between(0, 14) == 0 || !document.load_buffer(data, size))
        return LLVMFuzzerMutate(data, size, capacity);

    // A change can remove nodes that the lists still hold, hence a new mutator each time. It can
    // also remove the root, and a pick needs at least one element.
    for (int left = random.between(1, mostChanges); left > 0 && document.document_element(); --left)
        TreeMutator(document, random).change();

    std::ostringstream out;
    document.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    const std::string text = out.str();
    if (text.size() > capacity) return LLVMFuzzerMutate(data, size, capacity);
    std::memcpy(data, text.data(), text.size());
    return text.size();
}

}  // namespace vex::fuzz
