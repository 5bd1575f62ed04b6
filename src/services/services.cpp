#include "services/services.h"

namespace vex {

Services::Services(Game&) {}

}  // namespace vex
