#include "screens/define_screens.h"

namespace vex {

void defineScreens(Game&, Services&) {}

}  // namespace vex
