#pragma once

#include <array>
#include <string_view>

#include "actors/battlefield.h"

namespace vex {

/// Lets records name the power-ups and what they bring with them.
void definePowerups(Battlefield& field);

/// Whether there is a power-up of that class name, and room for one more.
bool canUse(Battlefield& field, std::string_view className);

/// Whether the record's kind may be dropped at its `dropX` and `dropY`.
bool isApplicable(const Record& config);

/// The pictures that power-ups show without their records naming them.
extern const std::array<const char*, 4> fixedPowerupPictures;

}  // namespace vex
