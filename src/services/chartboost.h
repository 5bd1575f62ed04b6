#pragma once

#include <map>
#include <variant>

#include "core/game.h"

namespace vex {

/// An ad as the network delivers it.
struct Interstitial {
    std::string html;                          ///< ready to be shown
    std::string fileName;                      ///< of its page in the temporary folder
    std::map<std::string, std::string> click;  ///< what goes back in the click report
    std::optional<std::string> deep_url;
};

/// The ad in the reply to a "get", or a line for the log that tells why there is none.
std::variant<Interstitial, std::string_view> parseInterstitial(std::string_view body);

/// The client of the interstitial-ad network. Its failures go to the log only.
class ChartBoost : public Lifetime {
public:
    explicit ChartBoost(Game& game) : game(game) {}

    /// Asked before an ad is requested, and again before it is shown. Without one, the answer is yes.
    std::function<bool()> shouldRequestInterstitial;

    void init(std::string appId, std::string appSignature);
    void install();

    /// Asks for an ad and, if one comes, shows it over the whole screen.
    void loadInterstitial(const std::string& location = "Default");

private:
    using Parameters = std::map<std::string, std::string>;  // the protocol wants them sorted

    void request(std::string_view action, Parameters parameters, Http::Listener listener = {});
    bool isWelcome() const { return !shouldRequestInterstitial || shouldRequestInterstitial(); }
    void receive(const HttpResponse& reply);
    bool follow(const Interstitial& ad, const std::string& url);

    Game& game;
    std::string appId;
    std::string appSignature;
    Parameters baseParameters;
};

}  // namespace vex
