#include "level/define_level.h"

namespace vex {

void defineLevelScreen(Game&, Services&) {}

}  // namespace vex
