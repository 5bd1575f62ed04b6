/*
 * Keeps best scores and unlocked achievements in memory and mirrors them in a JSON file. The
 * constructor fills `kept` from the file; setHighScore and unlockAchievement change it and set
 * isFileBehind, and the changes reach the disk when save runs. Requests first pass takesRequests,
 * so with enableOf off `kept` stays empty and the file is left alone.
 */
#include "services/game_network.h"

#include "engine/base/log.h"
#include "services/replies.h"

namespace vex {
namespace {

constexpr std::string_view fileName = "game-network.json";

}  // namespace

GameNetwork::Standing GameNetwork::Standing::fromJson(std::string_view text) {
    Standing standing;
    std::optional<Json> file = parseObject(text);
    if (!file) return standing;
    if (const Json& boards = (*file)["leaderboards"]; boards.is_object()) {
        for (const auto& [id, entry] : boards.items()) {
            if (!entry.contains("score") || !entry["score"].is_number_integer()) continue;
            standing.best[id] = {entry["score"], textMember(entry, "text").value_or("")};
        }
    }
    // On a missing key, operator[] adds a null, over which the loop runs zero times.
    for (const Json& id : (*file)["achievements"]) {
        if (id.is_number_integer()) standing.unlocked.insert(id.get<int>());
    }
    return standing;
}

std::string GameNetwork::Standing::toJson() const {
    Json boards = Json::object();
    for (const auto& [id, entry] : best) boards[id] = {{"score", entry.score}, {"text", entry.displayText}};
    return Json{{"leaderboards", boards}, {"achievements", unlocked}}.dump(1) + '\n';
}

GameNetwork::GameNetwork(Game& game) : game(game) {
    if (!game.vars.enableOf) return;
    if (const auto text = game.engine.documents().read(fileName)) kept = Standing::fromJson(*text);
}

bool GameNetwork::takesRequests() const {
    if (!game.vars.enableOf) logInfo("OF disabled");
    return game.vars.enableOf;
}

void GameNetwork::setHighScore(std::string_view leaderboardId, Amount score, std::string displayText) {
    if (!takesRequests()) return;
    // A board seen for the first time starts at 0, so its first score must be above 0 to count.
    Entry& best = kept.best[std::string(leaderboardId)];
    if (score <= best.score) return;
    best = {score, std::move(displayText)};
    isFileBehind = true;
}

void GameNetwork::unlockAchievement(int id) {
    if (takesRequests() && kept.unlocked.insert(id).second) isFileBehind = true;
}

void GameNetwork::save() {
    // A failed write leaves the flag set, and the next save tries again.
    if (isFileBehind) isFileBehind = !game.engine.documents().write(fileName, kept.toJson());
}

void GameNetwork::launchDashboard() {
    if (takesRequests()) game.sceneManager.openPopUp(DashboardParams{});
}

}  // namespace vex
