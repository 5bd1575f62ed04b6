/*
 * A dish is drawn as a row of stages, each a Foodpart with its own sprite frame and sensor
 * outline, of which one is shown at a time. The outlines come from a JSON file that is checked in
 * full before any part is made. Bites reach Food::hit, directly or through a part, and are only
 * added up there; the next frame takes them off the health and swaps the stage if needed. Covering
 * the food and restoring it work on the same parts.
 */
#include "actors/food.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "assets/json.h"
#include "core/game.h"
#include "engine/physics/physics.h"

namespace vex {
namespace {

// Offset and corners are already scaled to screen units when they are stored here.
struct Outlines {
    Vec2 offset;
    std::vector<std::vector<Vec2>> shapes;  // the whole dish first, like the frames of its sprite
};

constexpr std::string_view foodsetFile = "config/foodset.json";

/// "an object", "a list", "text", as a message names the kind of a value.
std::string kindOf(const Json& value) {
    if (value.is_object()) return "an object";
    if (value.is_array()) return "a list";
    if (value.is_string()) return "text";
    if (value.is_boolean()) return "true or false";
    if (value.is_number()) return "a number";
    return "nothing";
}

/// Reads one food of the food set, and refuses, naming the food and the key, whatever the field or the
/// physics could not take.
class FoodReader {
public:
    explicit FoodReader(std::string name) : name(std::move(name)) {}

    // Throws at the first fault it finds, so an Outlines that is returned has at least one shape,
    // and each shape is one the physics accepts.
    Outlines read(const Json& food) const {
        constexpr float scale = ScaleManager::GetFoodPhysicBodyScale();
        if (!food.is_object()) refuse("", "must be an object", food);
        Outlines outlines;
        if (const auto offset = food.find("offset"); offset != food.end()) {
            if (!offset->is_object()) refuse("offset", "must be an object", *offset);
            // The bugs walk to the food's centre, and must find it on the screen.
            outlines.offset = {shift(*offset, "x", contentCenter.x / scale),
                               shift(*offset, "y", contentCenter.y / scale)};
            outlines.offset *= scale;
        }

        const auto shapes = food.find("shapes");
        if (shapes == food.end() || !shapes->is_array() || shapes->empty())
            refuse("shapes", "must be a list of outlines", shapes == food.end() ? Json() : *shapes);
        for (std::size_t index = 0; index < shapes->size(); ++index) {
            const std::string key = fmt::format("shapes[{}].shape", index);
            const Json& entry = (*shapes)[index];
            if (!entry.is_object())
                refuse(fmt::format("shapes[{}]", index), "must be an object with a \"shape\"", entry);
            const auto numbers = entry.find("shape");
            if (numbers == entry.end()) refuse(key, "must be a list of numbers, x and y in turn", Json());
            if (!numbers->is_array() || !std::ranges::all_of(*numbers, &Json::is_number))
                refuse(key, "must be a list of numbers, x and y in turn", *numbers);
            if (numbers->size() % 2 != 0)
                fail(key, fmt::format("must hold an x and a y for each corner, but holds {} numbers",
                                      numbers->size()));
            auto& corners = outlines.shapes.emplace_back();
            // The list [0, 0, 10, 0, 10, 5] gives the three corners (0, 0), (10, 0) and (10, 5),
            // each then scaled.
            for (std::size_t i = 0; i < numbers->size(); i += 2)
                corners.push_back(Vec2{(*numbers)[i].get<float>(), (*numbers)[i + 1].get<float>()} * scale);
            if (!takesPolygon(corners)) {
                // The polygon is already refused here; its outline is measured only to choose the
                // message. The remainder joins the last corner to the first, so the closing edge
                // counts too.
                float outline = 0;
                for (std::size_t i = 0; i < corners.size(); ++i)
                    outline += (corners[(i + 1) % corners.size()] - corners[i]).length();
                if (outline > bodyLimits::largestExtent)
                    fail(key,
                         fmt::format("must have an outline of at most {} units on the screen, as a body of "
                                     "the physics needs, but its outline there is {}",
                                     bodyLimits::largestExtent, outline));
                fail(key, "must have 3 to 8 corners around some area, as a body of the physics needs");
            }
        }
        return outlines;
    }

private:
    // The limit is divided by the scale because the offset is checked in the file's units, before
    // it is scaled. It is rounded down, so a limit of 240.5 admits -240 to 240. A missing axis
    // means no shift.
    float shift(const Json& offset, const char* axis, float limit) const {
        const auto found = offset.find(axis);
        if (found == offset.end()) return 0;
        const float most = std::floor(limit);
        if (!found->is_number() || !(std::abs(found->get<double>()) <= most))
            refuse(fmt::format("offset.{}", axis), fmt::format("must be a number from {} to {}", -most, most),
                   *found);
        return found->get<float>();
    }

    [[noreturn]] void refuse(const std::string& key, std::string_view rule, const Json& value) const {
        // A number is quoted as it stands, any other value by its kind; a missing key is passed as
        // an empty Json and reads "but is nothing".
        fail(key, fmt::format("{}, but is {}", rule,
                              value.is_number() ? fmt::format("{}", value.get<double>()) : kindOf(value)));
    }

    [[noreturn]] void fail(const std::string& key, std::string_view what) const {
        if (key.empty()) throw DataError(fmt::format("{}: the food \"{}\" {}", foodsetFile, name, what));
        throw DataError(fmt::format("{}: \"{}\" of the food \"{}\" {}", foodsetFile, key, name, what));
    }

    const std::string name;
};

/// Every food of the food set, each checked when the file is read: a fault in one that this level does not
/// show is still told at once.
Outlines readOutlines(const Engine& engine, const std::string& dataset) {
    const Path file = engine.resourcePath(std::string(foodsetFile));
    return readJsonFile(file, [&](const Json& foods) {
        if (!foods.is_object()) throw DataError(fmt::format("{} must hold an object of foods", foodsetFile));
        std::optional<Outlines> wanted;
        for (const auto& [name, food] : foods.items()) {
            Outlines outlines = FoodReader(name).read(food);
            // The loop goes on after the wanted food is found, so that the rest are checked as
            // well.
            if (name == dataset) wanted = std::move(outlines);
        }
        if (!wanted) throw DataError(fmt::format("{} has no food \"{}\"", foodsetFile, dataset));
        return *std::move(wanted);
    });
}

// The average of the corners, not the centre of the area: corners crowded on one side pull it that
// way.
Vec2 meanOf(const std::vector<Vec2>& corners) {
    Vec2 sum;
    for (const Vec2 corner : corners) sum += corner;
    return corners.empty() ? sum : sum / static_cast<float>(corners.size());
}

}  // namespace

Foodpart::Foodpart(Food& food, const std::vector<Vec2>& outline, const Record& params)
    : DefaultObject(food.scene, params), middle(meanOf(outline)), mainObject(food) {
    asSprite().setFrame(params.integer("frame"));
    displayObject.scale *= game.scaleManager.GetFoodScale();
    // As a sensor, the part reports the bugs that touch it without pushing them back.
    displayObject.addBody({.type = BodyType::fixed,
                           .fixtures = {{.polygon = outline,
                                         .isSensor = true,
                                         .category = category::food,
                                         .mask = category::bug | category::thrownBug}}});
}

void Foodpart::hit(float amount) {
    // The part may outlive its food, and a bite then goes nowhere.
    if (mainObject) mainObject->hit(amount);
}

void Foodpart::setShown(bool shown) {
    // A fade still running would end by hiding this part, even if the part had been shown again
    // meanwhile.
    fade.cancel();
    displayObject.alpha = 1;
    displayObject.isVisible = shown;
    setBitable(shown && mainObject->isActive());
}

Food::Food(Battlefield& field, const Record& params)
    : DefaultObject(field, params),
      maxHealth(params.record("properties").number("health", 1)),
      healthLeft(maxHealth) {
    const std::string dataset = params.text("dataset");
    const Outlines outlines = readOutlines(game.engine, dataset);
    // The shift has to come before the record is filled, since the parts take their place from
    // position().
    displayObject.position += outlines.offset;

    Record record{{"script", "Foodpart"},
                  {"layer", params["layer"]},
                  {"spriteSet", game.spritedefs.spriteData(dataset)},
                  {"x", position().x},
                  {"y", position().y}};
    // The emptiest first, so that each stage fades away over the next.
    for (int frame = static_cast<int>(outlines.shapes.size()); frame >= 1; --frame) {
        auto& made = scene.create<Foodpart>(record.set("frame", frame), *this, outlines.shapes[frame - 1]);
        // Frame 1, the whole dish, is made last and is the only one shown at the start.
        made.setShown(frame == 1);
        parts.emplace_back(made);
    }
    // Stages run against the frames: the highest is the whole dish and 1 the empty plate.
    stage = stageCount();
    field.food = *this;
    listenToFrames(true);
}

void Food::destroy() {
    for (const auto& each : parts) {
        // The parts are objects of the scene in their own right and would stay on it without this;
        // one that is already gone is passed over.
        if (each) each->removeSelf();
    }
    DefaultObject::destroy();
}

Vec2 Food::middle() const {
    // Follows the stage on show, so a bug that asks for it aims at what is left of the dish.
    return part(stage).position() + part(stage).middle;
}

void Food::hit(float amount) {
    // Bites are only collected here, so several in one frame lead to one event and at most one
    // change of stage.
    if (!covered) damage += amount;
}

void Food::onFrame(const FrameEvent&) {
    if (damage <= 0) return;
    scene.invokeEvent("_foodHit", this);
    // A listener of the event may have removed the food.
    if (!isValid()) return;
    // The damage is taken and cleared in one step, after the event, so that no bite counts twice;
    // health stops at 0.
    healthLeft = std::max(0.0f, healthLeft - std::exchange(damage, 0.0f));

    // The empty plate is kept for the very end.
    const int nearest = static_cast<int>(std::floor(healthLeft * stageCount() / maxHealth + 0.5f));
    // With 4 stages and a full health of 10, a health of 7 gives 3 and 9 gives 4. A health of 1
    // rounds to 0 but is raised to 2, and only 0 shows stage 1. The upper bound matters for a dish
    // with a single stage.
    const int next = healthLeft > 0 ? std::min(std::max(nearest, 2), stageCount()) : 1;
    if (next == stage) return;

    // The old stage fades out over the new one, which is shown at once, so the dish never vanishes
    // between them.
    Foodpart& eaten = part(std::exchange(stage, next));
    eaten.fade.cancel();
    eaten.fade = eaten.displayObject.tweenTo(
        {.time = 200ms, .alpha = 0, .onComplete = [&eaten] { eaten.setShown(false); }});
    part(stage).setShown(true);
}

void Food::setCovered(bool on) {
    covered = on;
    for (const auto& each : parts) {
        // Uncovering makes only the visible parts bitable again; the hidden stages must not catch
        // bugs.
        if (each) each->setBitable(!covered && each->displayObject.isVisible);
    }
}

void Food::restore() {
    healthLeft = maxHealth;
    stage = stageCount();
    // Goes through all the stages, because this also cancels a fade in progress and hides the
    // stage it belonged to.
    for (int each = 1; each <= stage; ++each) part(each).setShown(each == stage);
    part(stage).fade = part(stage).displayObject.tweenFrom({.time = 300ms, .alpha = 0});
    scene.invokeEvent("_foodRestore", this);
}

}  // namespace vex
