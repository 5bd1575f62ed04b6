#include "services/services.h"

namespace vex {

Services::Services(Game&) {}

void ChartBoost::loadInterstitial(const std::string&) {}
void GameNetwork::launchDashboard() {}
void Social::update() {}
void Social::fbPostLevelScore() {}
void Social::fbPostGameScore() {}
void Social::fbPostSurvivalScore() {}
void Social::twitterPostLevelScore() {}
void Social::twitterPostGameScore() {}
void Social::twitterPostSurvivalScore() {}
void Social::fbGetFreeJuiceReward() {}
void Social::twitterGetFreeJuiceReward() {}

}  // namespace vex
