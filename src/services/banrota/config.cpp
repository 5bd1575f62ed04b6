#include "services/banrota/config.h"

#include <fmt/core.h>

#include <cmath>

#include "services/replies.h"

namespace vex {
namespace {

constexpr int allDraws = 100;
constexpr double largestNumber = 1e6;

double number(const Json& object, const char* key, double lowest = -largestNumber) {
    const Json& value = object.at(key);
    if (!value.is_number() || value < lowest || value > largestNumber) {
        throw DataError(fmt::format("\"{}\" is no number in its range", key));
    }
    return value;
}

Vec2 numbers(const Json& object, const char* x, const char* y) {
    return {static_cast<float>(number(object, x)), static_cast<float>(number(object, y))};
}

BanrotaConfig::Network readNetwork(const Json& entry) {
    const double weight = number(entry, "weight", 0);
    if (weight != std::floor(weight)) throw DataError("\"weight\" is no whole number");
    BanrotaConfig::Network network{entry.at("name"), number(entry, "backfillpriority"),
                                   static_cast<int>(weight)};
    if (const auto params = entry.find("networkParams"); params != entry.end()) {
        for (const auto& param : params->items()) {
            if (auto text = textMember(*params, param.key())) network.networkParams[param.key()] = *text;
        }
    }
    return network;
}

BanrotaConfig read(const Json& root) {
    BanrotaConfig config{.adDelay = Seconds(number(root, "adDelay", 0)),
                         .useWebView = root.value("useWebView", false),
                         .dontScaleOnIPAD = root.value("dontScaleOnIPAD", false)};
    if (config.adDelay == 0s) throw DataError("\"adDelay\" is 0");
    if (const Json& animation = root.at("animation"); animation.value("enabled", false)) {
        config.animation = {numbers(animation, "targetx", "targety"),
                            Millis(number(animation, "duration", 0))};
    }
    if (root.contains("xscale") && root.contains("yscale")) config.scale = numbers(root, "xscale", "yscale");
    for (const Json& entry : root.at("networks").get_ref<const Json::array_t&>()) {
        if (entry.value("enabled", true)) config.networks.push_back(readNetwork(entry));
    }
    return config;
}

}  // namespace

BanrotaConfig BanrotaConfig::parse(std::string_view text) {
    const std::optional<Json> root = parseObject(text);
    if (!root) throw DataError("it is no JSON object");
    try {
        return read(*root);
    } catch (const Json::exception& error) {
        throw DataError(error.what());
    }
}

void topUpWeights(std::span<BanrotaConfig::Network> networks) {
    std::int64_t total = 0;
    for (const auto& network : networks) total += network.weight;
    if (total >= allDraws) return;

    int left = allDraws;
    for (auto& network : networks) {
        network.weight += static_cast<int>((allDraws - total) * network.weight / total);
        left -= network.weight;
    }
    networks.front().weight += left;
}

}  // namespace vex
