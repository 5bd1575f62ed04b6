/*
 * Turns one frame of a strip into pixels by editing a copy of its SVG drawing and handing the text
 * to librsvg. frameVariables works out the numbers that expressions may use, and shoot passes them
 * through the steps in a fixed order: pose, expand, recolour, viewOf, stage, render. Each step
 * changes the same document, so a later one sees what the earlier ones left. viewOf has to run
 * before stage, which turns and zooms about the centre of the view.
 */
#include "shot.h"

#include <librsvg/rsvg.h>

#include <array>
#include <cmath>

namespace bake {
namespace {

using Box = std::array<double, 4>;

// Fails unless there are exactly N numbers. The callers test for the other attributes first, so a
// missing one can only be the root's viewBox, hence the name in the message.
template <size_t N>
std::array<double, N> numbersIn(pugi::xml_attribute attribute) {
    const auto words = split(attribute.value(), ", ");
    if (words.size() != N) fail("{} needs {} numbers", attribute ? attribute.name() : "viewBox", N);
    std::array<double, N> numbers{};
    for (size_t i = 0; i < N; ++i) numbers[i] = std::stod(words[i]);
    return numbers;
}

double numberOr(const Json& object, const char* key, double otherwise, const Variables& variables) {
    return object.contains(key) ? numberOf(object[key], variables) : otherwise;
}

void setAttributes(pugi::xml_node element, const Json& attributes, const Variables& variables) {
    for (const auto& [name, value] : attributes.items()) {
        // Drops the element's "bake:" form of the same attribute, so that only the value set here
        // remains.
        element.remove_attribute(("bake:" + name).c_str());
        setAttribute(element, name,
                     value.is_string() ? interpolate(value.get<std::string>(), variables) : value.dump());
    }
}

/// Shifts a part in its parent's axes, and turns and scales it about its pivot in its own.
void move(pugi::xml_node part, Json motion, const Variables& variables) {
    // The motion's own pivot wins over the part's "bake:pivot", and the origin serves when neither
    // is given.
    std::array<double, 2> pivot{};
    if (part.attribute("bake:pivot")) pivot = numbersIn<2>(part.attribute("bake:pivot"));
    pivot = motion.value("pivot", pivot);
    motion.erase("pivot");
    // Counted after the pivot is gone, so a motion with nothing but a pivot and plain attributes
    // leaves the transform alone.
    const size_t fieldCount = motion.size();
    // Takes each known key out of the motion as it is read. What is left at the end is written as
    // plain attributes.
    const auto take = [&](const char* key, double otherwise) {
        const double value = numberOr(motion, key, otherwise, variables);
        motion.erase(key);
        return value;
    };
    const double x = take("x", 0), y = take("y", 0), angle = take("rotate", 0), skew = take("skew", 0);
    const double scale = take("scale", 1), scaleX = take("scaleX", 1), scaleY = take("scaleY", 1);
    if (motion.size() < fieldCount) {
        // The old transform is kept inside the new one, so successive motions add up. SVG applies
        // the list from right to left: with x 5, rotate 90 and pivot 10, 0, and no older
        // transform, the point 12, 0 turns to 10, 2 and then shifts to 15, 2.
        const char* name = part.attribute("bake:transform") ? "bake:transform" : "transform";
        setAttribute(part, name,
                     fmt::format("translate({} {}) {} translate({} {}) rotate({}) skewX({}) scale({} {}) "
                                 "translate({} {})",
                                 x, y, part.attribute(name).value(), pivot[0], pivot[1], angle, skew,
                                 scale * scaleX, scale * scaleY, -pivot[0], -pivot[1]));
    }
    // A zero scale has no inverse matrix and leaves nothing to see, so the part is hidden instead.
    // A "visible" value in the same motion is written later and overrides this.
    if (std::abs(scale * scaleX * scaleY) < 1e-9) setAttribute(part, "display", "none");
    if (motion.contains("opacity")) setAttribute(part, "opacity", fmt::format("{}", take("opacity", 1)));
    if (motion.contains("visible"))
        setAttribute(part, "display", take("visible", 1) != 0 ? "inline" : "none");
    setAttributes(part, motion, variables);
}

// Takes the variables by value because it changes "k". Hiding comes before showing, so a part
// matched by both is shown, and "set" comes before the motions.
void pose(Drawing& drawing, const Json& fields, Variables variables) {
    for (const auto& [key, display] : {std::pair{"hide", "none"}, {"show", "inline"}}) {
        for (const Json& selector : listOf(fields, key)) {
            for (pugi::xml_node part : drawing.select(selector.get<std::string>())) {
                setAttribute(part, "display", display);
            }
        }
    }
    const auto apply = [&](const Json& edits, auto edit) {
        for (const auto& [selector, change] : edits.items()) {
            // Numbers the parts that one selector matches: three legs get k 0, 1 and 2, and can
            // move out of step.
            variables["k"] = 0;
            for (pugi::xml_node part : drawing.select(selector)) {
                edit(part, change, variables);
                ++variables["k"];
            }
        }
    };
    apply(fields.value("set", Json::object()), setAttributes);
    for (const Json& step : fields["motion"]) apply(step, move);
}

/// The part of the drawing's plane that fills the frame.
Box viewOf(const Drawing& drawing, const Json& fields, const Variables& variables) {
    // The first source present decides: the strip's view, the first picked part's "bake:view", a
    // size around a centre, then the drawing's viewBox.
    Box view{};
    const Json picks = listOf(fields, "pick");
    pugi::xml_attribute ownView;
    if (!picks.empty()) ownView = drawing.select(picks[0].get<std::string>())[0].attribute("bake:view");
    if (fields.contains("view")) {
        for (size_t i = 0; i < view.size(); ++i) view[i] = numberOf(fields["view"].at(i), variables);
    } else if (ownView) {
        view = numbersIn<4>(ownView);
    } else if (fields.contains("size") && (!picks.empty() || fields.contains("center"))) {
        // A size of 40 x 20 with no centre gives the view -20, -10, 40, 20. Without a pick or a
        // centre, the size only sets the pixels and the viewBox is kept.
        const std::array<double, 2> size = fields["size"];
        const auto center = fields.value("center", std::array<double, 2>{});
        view = {center[0] - size[0] / 2, center[1] - size[1] / 2, size[0], size[1]};
    } else {
        view = numbersIn<4>(drawing.root().attribute("viewBox"));
    }
    return view;
}

/// Leaves only the picked elements visible, turned and filtered as a whole.
void stage(Drawing& drawing, const Json& fields, const Box& view, const Variables& variables) {
    pugi::xml_node root = drawing.root();
    // Picked parts are drawn through references, so the originals go into "defs", which is not
    // drawn itself. The loop moves children until the new element is first, which keeps their
    // order.
    pugi::xml_node content = root.append_child(fields.contains("pick") ? "defs" : "g");
    while (root.first_child() != content) content.append_move(root.first_child());

    pugi::xml_node group = root;
    const Json filters = listOf(fields, "filter");
    // Walks the list backwards to nest the groups: for filters a and b, b is the outer group, so a
    // works first and b on its result.
    for (auto filter = filters.rbegin(); filter != filters.rend(); ++filter) {
        const std::string id = *filter;
        drawing.select(id);
        group = group.append_child("g");
        setAttribute(group, "filter", "url(#" + id + ")");
    }
    // The turn sits inside the filters, so a shadow, for one, falls the same way however the
    // content is turned.
    group = group.append_child("g");
    const double x = view[0] + view[2] / 2, y = view[1] + view[3] / 2;
    setAttribute(group, "transform",
                 fmt::format("translate({} {}) rotate({}) scale({}) translate({} {})", x, y,
                             numberOr(fields, "rotate", 0, variables), numberOr(fields, "zoom", 1, variables),
                             -x, -y));
    if (!fields.contains("pick")) group.append_move(content);
    for (const Json& selector : listOf(fields, "pick")) {
        for (pugi::xml_node part : drawing.select(selector.get<std::string>())) {
            // A picked part shows even if the drawing or the pose has hidden it.
            setAttribute(part, "display", "inline");
            setAttribute(group.append_child("use"), "href", std::string("#") + part.attribute("id").value());
        }
    }
}

/// Swaps whole attribute values, all at once, so that one swap never feeds the next.
void recolour(pugi::xml_node element, const Json& colours) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        const auto swap = colours.find(attribute.value());
        if (swap != colours.end()) attribute = swap->get<std::string>().c_str();
    }
    for (pugi::xml_node child : element.children()) recolour(child, colours);
}

void render(const std::string& svg, Image& image) {
    // GLib fills in the error when loading or rendering fails, so the message can be read in both
    // cases. It is freed when the scope ends.
    g_autoptr(GError) error = nullptr;
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error),
        g_object_unref);
    const RsvgRectangle viewport{0, 0, double(image.width), double(image.height)};
    if (!handle || !rsvg_handle_render_document(handle.get(), image.canvas().get(), &viewport, &error)) {
        fail("{}", error->message);
    }
}

}  // namespace

Variables frameVariables(const Strip& strip, int index, int scale, Variables variables) {
    // In a loop the frame after the last is the first again, so four frames get t 0, 0.25, 0.5 and
    // 0.75. Without a loop the last frame reaches 1: 0, 1/3, 2/3, 1. The minimum of 1 avoids
    // dividing by zero for a single frame.
    const int steps = strip.fields.value("loop", true) ? strip.count : std::max(strip.count - 1, 1);
    variables["i"] = index;
    variables["n"] = strip.count;
    variables["f"] = strip.first + index;
    variables["res"] = scale;
    variables["t"] = double(index) / steps;
    // The strip's own "t" is worked out from the even one, which lets it ease the movement.
    variables["t"] = numberOr(strip.fields, "t", variables["t"], variables);
    // A named copy, because items() only refers to its object and a temporary would be gone before
    // the loop. Each value may use those set before it, and replaces a built-in or default of the
    // same name.
    const Json own = strip.fields.value("vars", Json::object());
    for (const auto& [name, value] : own.items()) {
        const double number = numberOf(value, variables);
        variables[name] = number;
    }
    return variables;
}

Image shoot(const Drawing& source, const Strip& strip, int index, int scale) {
    const Json& fields = strip.fields;
    const Variables variables = frameVariables(strip, index, scale, source.defaults());
    // Posing changes the document, so each frame starts from a fresh copy. Expanding has to wait
    // for the pose, which still edits and removes "bake:" attributes.
    Drawing drawing(source);
    pose(drawing, fields, variables);
    drawing.expand(variables);
    if (fields.contains("recolour")) recolour(drawing.root(), fields["recolour"]);
    const Box view = viewOf(drawing, fields, variables);
    stage(drawing, fields, view, variables);

    // Rounded before doubling: a view 30.4 wide gives 30 pixels and then 60, unless "size2x" says
    // otherwise.
    auto size = fields.value("size", std::array{int(std::lround(view[2])), int(std::lround(view[3]))});
    if (scale == 2) size = fields.value("size2x", std::array{size[0] * 2, size[1] * 2});
    if (size[0] < 1 || size[1] < 1) fail("the picture has no size");
    setAttribute(drawing.root(), "viewBox", fmt::format("{}", fmt::join(view, " ")));
    // Stretches the view over the whole picture. Otherwise a view of 30.4 units on 30 pixels would
    // keep its proportions and leave a thin margin.
    setAttribute(drawing.root(), "preserveAspectRatio", "none");
    setAttribute(drawing.root(), "width", std::to_string(size[0]));
    setAttribute(drawing.root(), "height", std::to_string(size[1]));

    Image image(size[0], size[1]);
    render(drawing.text(), image);
    return image;
}

}  // namespace bake
