#pragma once

#include <string>
#include <string_view>

#include "core/user_data.h"
#include "engine/base/random.h"

namespace vex {

class Game;

/// The certificate's code, as docs/validation-code.md describes it: three groups of four characters that
/// carry a mark of the seed text and the score. A score too large for it, which tables that the game accepts
/// can give, is carried as the largest that fits.
namespace vcode {

std::string GenerateValidationCode(std::string_view seed, Amount score, Random& random);

/// Makes a code for the story score from the device id and the time, and stores it in `user_data.story`
/// together with that score. The caller saves the record.
void renew(Game& game);

}  // namespace vcode
}  // namespace vex
