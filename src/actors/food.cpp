#include "actors/food.h"

#include "assets/json.h"
#include "core/game.h"

namespace vex {
namespace {

struct Outlines {
    Vec2 offset;
    std::vector<std::vector<Vec2>> shapes;  // the whole dish first, like the frames of its sprite
};

Outlines readOutlines(const Engine& engine, const std::string& dataset) {
    constexpr float scale = ScaleManager::GetFoodPhysicBodyScale();
    const Path file = engine.resourcePath("config/foodset.json");
    return readJsonFile(file, [&](const Json& foods) {
        const Json& food = foods.at(dataset);
        const Json offset = food.value("offset", Json::object());
        Outlines outlines{Vec2{offset.value("x", 0.0f), offset.value("y", 0.0f)} * scale, {}};
        for (const Json& entry : food.at("shapes")) {
            const Json& numbers = entry.at("shape");
            auto& corners = outlines.shapes.emplace_back();
            for (std::size_t i = 0; i < numbers.size(); i += 2) {
                corners.push_back(Vec2{numbers.at(i), numbers.at(i + 1)} * scale);
            }
        }
        if (outlines.shapes.empty()) throw DataError(file.string() + ": " + dataset + " has no shapes");
        return outlines;
    });
}

}  // namespace

Foodpart::Foodpart(Food& food, const std::vector<Vec2>& outline, const Record& params)
    : DefaultObject(food.scene, params), mainObject(food) {
    asSprite().setFrame(params.integer("frame"));
    displayObject.scale *= game.scaleManager.GetFoodScale();
    displayObject.addBody({.type = BodyType::fixed,
                           .fixtures = {{.polygon = outline,
                                         .isSensor = true,
                                         .category = category::food,
                                         .mask = category::bug | category::thrownBug}}});
}

void Foodpart::hit(float amount) {
    if (mainObject) mainObject->hit(amount);
}

void Foodpart::setShown(bool shown) {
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
    displayObject.position += outlines.offset;

    Record record{{"script", "Foodpart"},
                  {"layer", params["layer"]},
                  {"spriteSet", game.spritedefs.spriteData(dataset)},
                  {"x", position().x},
                  {"y", position().y}};
    // The emptiest first, so that each stage fades away over the next.
    for (int frame = static_cast<int>(outlines.shapes.size()); frame >= 1; --frame) {
        auto& made = scene.create<Foodpart>(record.set("frame", frame), *this, outlines.shapes[frame - 1]);
        made.setShown(frame == 1);
        parts.emplace_back(made);
    }
    stage = stageCount();
    field.food = *this;
    listenToFrames(true);
}

void Food::destroy() {
    for (const auto& each : parts) {
        if (each) each->removeSelf();
    }
    DefaultObject::destroy();
}

void Food::hit(float amount) {
    if (!covered) damage += amount;
}

void Food::onFrame(const FrameEvent&) {
    if (damage <= 0) return;
    scene.invokeEvent("_foodHit", this);
    if (!isValid()) return;
    healthLeft = std::max(0.0f, healthLeft - std::exchange(damage, 0.0f));

    // The empty plate is kept for the very end.
    const int nearest = static_cast<int>(std::floor(healthLeft * stageCount() / maxHealth + 0.5f));
    const int next = healthLeft > 0 ? std::min(std::max(nearest, 2), stageCount()) : 1;
    if (next == stage) return;

    Foodpart& eaten = part(std::exchange(stage, next));
    eaten.fade.cancel();
    eaten.fade = eaten.displayObject.tweenTo(
        {.time = 200ms, .alpha = 0, .onComplete = [&eaten] { eaten.setShown(false); }});
    part(stage).setShown(true);
}

void Food::setCovered(bool on) {
    covered = on;
    for (const auto& each : parts) {
        if (each) each->setBitable(!covered && each->displayObject.isVisible);
    }
}

void Food::restore() {
    healthLeft = maxHealth;
    stage = stageCount();
    for (int each = 1; each <= stage; ++each) part(each).setShown(each == stage);
    part(stage).fade = part(stage).displayObject.tweenFrom({.time = 300ms, .alpha = 0});
    scene.invokeEvent("_foodRestore", this);
}

}  // namespace vex
