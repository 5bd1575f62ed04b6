/*
 * Builds a level's named spawners from a table and runs them frame by frame. The constructor turns
 * each entry into a spawner whose properties hold its pawn and delay, and the spawner enlists
 * itself as it is built. The frame signal then leads to step, which moves the active spawners on,
 * collects the events of those that are done and raises them last. The same entries supply the
 * pawn keys against which scripts are checked.
 */
#include "level/spawners/spawner_roster.h"

#include "core/game.h"
#include "level/spawners/incognito_spawner.h"
#include "level/spawners/termite_spawner.h"

namespace vex {
namespace {

enum class Kind { edge, fly, termite, incognito };

// The key is a bare pointer, either to a literal or into a name held by the field's bugKinds, so
// an entry must not outlive that name.
struct Entry {
    const char* pawnKey;
    double spawnDelay;
    Kind kind = Kind::edge;
    float margin = 20;  // beyond each edge of the screen
};

// The order here is the order in which the spawners are created and enlisted. Each key also looks
// up the pawn in the pawn table and, with "Spawner" added, gives the name that scripts use.
constexpr Entry entries[] = {
    {"SmallBug", 2},
    {"SmallBug2", 2},
    {"SmallBug3", 2},
    {"StrongBug", 2},
    {"ArmoredBug", 2},
    {"BombBug", 5},
    {"StinkyBug", 5},
    {"Cockroach", 4},
    {"PinkMamaBug", 7},
    {"PinkMamaBug2", 7},
    {"BigFly", 10, Kind::fly},
    {"SmallFly", 5, Kind::fly, 40},
    {"ColoradoBug", 5},
    {"SlugBug", 5},
    {"SplitterBug", 5},
    {"NinjaBug", 5},
    {"FlyingBug", 5, Kind::fly},
    {"QueenBug", 5},
    {"DiggerBug", 5},
    {"Termite", 5, Kind::termite},
    {"Jumper", 5},
    {"Incognito", 5, Kind::incognito},
};

constexpr const char* holeImage = "images_iphone/termit_hole.png";

// With holes 28 wide and high, each strip holds 24 places: three across (32, 60 and 88 in the
// first) and eight down, from 60 to 256.
Record termiteProperties(const Layers& layers) {
    const auto strip = [](int left, int right) {
        return Record{{"left", left}, {"top", 60}, {"right", right}, {"bottom", 260}};
    };
    const Record hole{{"script", "TermiteSpawnHole"},
                      {"layer", layers.back},
                      {"filename", holeImage},
                      {"width", 28},
                      {"height", 28}};
    return {{"maxSpawners", 2}, {"bounds", Value::List{strip(32, 111), strip(369, 448)}}, {"hole", hole}};
}

template <class T>
void createSpawner(SpawnerRoster& roster, const char* className, const Entry& entry, Record properties) {
    // The margin counts on both sides, so 20 makes the rectangle 40 wider and higher than the
    // screen and its outline lies out of view.
    const Rect area = contentArea.grown(entry.margin);
    roster.field.create<T>({{"script", className},
                            {"name", std::string(entry.pawnKey) + "Spawner"},
                            {"x", area.center().x},
                            {"y", area.center().y},
                            {"width", area.width()},
                            {"height", area.height()},
                            {"properties", std::move(properties)}},
                           roster);
}

}  // namespace

namespace {

/// The game's own spawners, and one at the edges for each kind of bug that brings its own pawn.
std::vector<Entry> entriesOf(const Battlefield& field) {
    std::vector<Entry> all(std::begin(entries), std::end(entries));
    for (const BugKind& kind : field.bugKinds) {
        // A kind without a pawn of its own gets no extra spawner; the others spawn at the edges
        // with the default margin.
        if (kind.pawn) all.push_back({kind.name.c_str(), kind.pawn->spawnDelay});
    }
    return all;
}

}  // namespace

SpawnerRoster::SpawnerRoster(Battlefield& field, const Layers& layers, const Record& pawnTable)
    : field(field), holePicture(field.game.engine.textures.loadBest(holeImage).texture) {
    for (const Entry& entry : entriesOf(field)) {
        Record properties{{"pawn", pawnTable.record(entry.pawnKey)}, {"spawnDelay", entry.spawnDelay}};
        switch (entry.kind) {
            case Kind::edge: createSpawner<Spawner>(*this, "Spawner", entry, properties); break;
            case Kind::fly: createSpawner<FlySpawner>(*this, "FlySpawner", entry, properties); break;
            case Kind::termite:
                properties.merge(termiteProperties(layers));
                createSpawner<TermiteSpawner>(*this, "TermiteSpawner", entry, properties);
                break;
            case Kind::incognito:
                // The whole table goes in, since the script chooses only at activation which kinds
                // are disguised.
                properties.set("pawnsConfig", pawnTable);
                createSpawner<IncognitoSpawner>(*this, "IncognitoSpawner", entry, properties);
                break;
        }
    }
    field.game.engine.enterFrame.connect(*this, [this](FrameEvent& frame) { step(frame.lastFrameTime); });
}

std::vector<std::string> SpawnerRoster::pawnKeys() {
    std::vector<std::string> keys;
    for (const Entry& entry : entries) keys.emplace_back(entry.pawnKey);
    return keys;
}

std::vector<std::string> SpawnerRoster::pawnKeys(const Battlefield& field) {
    std::vector<std::string> keys;
    for (const Entry& entry : entriesOf(field)) keys.emplace_back(entry.pawnKey);
    return keys;
}

// Runs inside the Spawner constructor, when a subclass's own part does not exist yet, so the
// pointer may be stored here but no override can be reached. The plain spawners that an
// IncognitoSpawner starts come in this way too.
void SpawnerRoster::enlist(Spawner& spawner) {
    spawners.add(spawner, &spawner);
}

void SpawnerRoster::removeSpawners() {
    spawners.visit([](Spawner* spawner, Subscription&) { spawner->removeSelf(); });
}

void SpawnerRoster::step(Seconds elapsed) {
    // A pause or a freeze holds back the wave events as well as the countdowns.
    if (field.isPaused() || field.spawnerFreezes > 0) return;
    spawners.visit([elapsed](Spawner* spawner, Subscription&) {
        if (spawner->isActive()) spawner->step(elapsed);
    });

    // Collected first and raised after the visit, because an event can activate spawners, and an
    // IncognitoSpawner then creates and removes others. Two spawners that finish with the same
    // event raise it twice.
    std::vector<std::string> waves;
    spawners.visit([&waves](Spawner* spawner, Subscription&) {
        if (auto event = spawner->finishIfDone()) waves.push_back(std::move(*event));
    });
    for (const std::string& wave : waves) field.invokeEvent(wave);
}

}  // namespace vex
