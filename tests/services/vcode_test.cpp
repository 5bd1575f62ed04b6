/*
 * Makes codes and reads them back with a separate decoder, so that an error in the generator is
 * not repeated in the check. The decoder strips the hyphens, undoes the shuffle, tests each
 * group's check character and reads the score as a base-31 number.
 */
#include "services/vcode.h"

#include <gtest/gtest.h>

#include <set>

namespace vex {
namespace {

const std::string alphabet = "7K2WQ9DMX4HTB6RZE3NVA8GPC5LUFJSY";

struct Claim {
    std::string device;
    std::string numeral;
    Amount score = 0;
};

/// What a claim page does, written from docs/validation-code.md alone.
std::optional<Claim> decode(std::string code) {
    if (code.size() != 14 || code[4] != '-' || code[9] != '-') return std::nullopt;
    std::erase(code, '-');
    if (code.size() != 12 || code.find_first_not_of(alphabet) != std::string::npos) return std::nullopt;

    std::string plain(12, ' ');
    for (int i = 0; const int place : {6, 0, 9, 3, 11, 4, 1, 8, 2, 10, 7, 5}) plain[place] = code[i++];
    for (std::size_t group = 1; group <= 3; ++group) {
        const auto at = [&](int i) { return alphabet.find(plain[(group - 1) * 4 + i]); };
        // The factors are odd, so a change to any one character changes the sum modulo 32. Group 1
        // holding "KKK" (values 1, 1, 1) gives 1 + 9 + 7 + 5 = 22, so its fourth character is 'G'.
        if (at(3) != (group + 9 * at(0) + 7 * at(1) + 5 * at(2)) % 32) return std::nullopt;
    }
    Claim claim{plain.substr(0, 4), plain.substr(4, 3) + plain.substr(8, 3)};
    // 'Y' wipes out the fillers before it. In "YK3B" the digits 1, 17, 12 give 1, then 48, then
    // 1500.
    for (const char c : claim.numeral) claim.score = c == 'Y' ? 0 : claim.score * 31 + alphabet.find(c);
    return claim;
}

TEST(ValidationCode, CarriesTheScoreAndShowsOneWrongCharacter) {
    Random random(1);
    // Pairs such as 30 and 31 lie on either side of a new digit. The last is 31^6 - 1, which fills
    // all six places and leaves none for 'Y'.
    for (const Amount score : {0, 1, 30, 31, 1500, 923'520, 923'521, 28'629'150, 28'629'151, 887'503'680}) {
        const std::string code = vcode::GenerateValidationCode("seed" + std::to_string(score), score, random);
        ASSERT_TRUE(decode(code)) << code;
        EXPECT_EQ(decode(code)->score, score);
        for (std::size_t place = 0; place < code.size(); ++place) {
            for (const char wrong : alphabet) {
                std::string mistyped = code;
                mistyped[place] = wrong;
                EXPECT_EQ(decode(mistyped).has_value(), mistyped == code) << mistyped << " for " << code;
            }
        }
    }
}

TEST(ValidationCode, CarriesTooLargeAScoreAsTheLargest) {
    Random random(1);
    EXPECT_EQ(decode(vcode::GenerateValidationCode("seed", 5'000'000'000, random)).value().score,
              887'503'680);
}

TEST(ValidationCode, HasDistinctFillersAndADeviceGroupThatFollowsTheSeed) {
    Random random(1);
    std::set<std::string> devices;
    for (int time = 0; time < 100; ++time) {
        const Claim claim = decode(vcode::GenerateValidationCode(std::to_string(time), 0, random)).value();
        EXPECT_EQ(claim.numeral.substr(4), "Y7");
        // Leaves out the final '7', the digit zero, which a filler may equal; four fillers and 'Y'
        // remain.
        EXPECT_EQ(std::set(claim.numeral.begin(), claim.numeral.end() - 1).size(), 5u) << claim.numeral;
        devices.insert(claim.device);
    }
    EXPECT_GT(devices.size(), 90u);
}

}  // namespace
}  // namespace vex
