/*
 * Ties each type of parameters to the screen or pop-up class built from it, together with the
 * objects that the class needs besides those parameters.
 */
#include "screens/define_screens.h"

#include "screens/certificate_popup.h"
#include "screens/credits_screen.h"
#include "screens/dashboard_popup.h"
#include "screens/dev_menu.h"
#include "screens/help_popups.h"
#include "screens/level_chooser.h"
#include "screens/loading_screen.h"
#include "screens/main_menu.h"
#include "screens/results.h"
#include "screens/review_popup.h"
#include "screens/settings_popup.h"
#include "screens/store_popup.h"
#include "services/services.h"

namespace vex {

// No two entries share a parameter type, so the type alone tells which class is meant: HelpParams
// stands for the tabbed help, SingleHelpParams for a single card.
void defineScreens(Game& game, Services& services) {
    SceneManager& scenes = game.sceneManager;
    // The arguments in the brackets match the start of the class's constructor, which takes its
    // parameters last: CertificatePopup has the game before them, DashboardPopup the game and the
    // services. A change to such a constructor has to be made here too.
    scenes.define<LoadingScreen, LoadingParams>(game);
    scenes.define<MainMenu, MainMenuParams>(game, services);
    scenes.define<LevelChooser, LevelChooserParams>(game);
    scenes.define<LevelCompletePopup, LevelCompleteParams>(game, services);
    scenes.define<GameOverPopup, GameOverParams>(game, services);
    scenes.define<SurvivalGameOverPopup, SurvivalGameOverParams>(game, services);
    scenes.define<TabbedHelpPopup, HelpParams>(game);
    scenes.define<SingleHelpPopup, SingleHelpParams>(game);
    scenes.define<CreditsScreen, CreditsParams>(game);
    scenes.define<CertificatePopup, CertificateParams>(game);
    scenes.define<StorePopup, StoreParams>(game, services);
    scenes.define<SettingsPopup, SettingsParams>(game);
    scenes.define<ReviewPopup, ReviewParams>(game);
    scenes.define<DashboardPopup, DashboardParams>(game, services);
    scenes.define<DevMenu, DevMenuParams>(game);
}

}  // namespace vex
