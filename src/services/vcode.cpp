/*
 * Turns a seed and a score into a code of three groups of four characters. The first group comes
 * from a digest of the seed, the other two from the score in base 31; each ends in a check
 * character. GenerateValidationCode joins the groups, scatters their characters by `permutation`
 * and adds dashes, and renew stores the code with the score it stands for.
 */
#include "services/vcode.h"

#include <algorithm>
#include <array>

#include "core/game.h"
#include "engine/base/digest.h"

namespace vex::vcode {
namespace {

// The claim page holds the same values: changing one of them voids every code that players have.
constexpr std::string_view alphabet = "7K2WQ9DMX4HTB6RZE3NVA8GPC5LUFJSY";
constexpr std::array<std::size_t, 3> weights{9, 7, 5};  // odd, so that any one wrong character shows
// Must hold each index from 0 to 11 once, or a character would be lost.
constexpr std::array<std::size_t, 12> permutation{6, 0, 9, 3, 11, 4, 1, 8, 2, 10, 7, 5};
constexpr std::size_t digestFactor = 7;
constexpr Amount base = 31;
constexpr char marker = alphabet[base];

constexpr std::size_t payloadLength = weights.size();
constexpr std::size_t groupLength = payloadLength + 1;
constexpr std::size_t numeralLength = 2 * payloadLength;
constexpr Amount largestScore = base * base * base * base * base * base - 1;

/// The payload with its check character.
std::string checked(std::string_view payload, std::size_t position) {
    // The position starts the sum, so a group moved to another place fails: "7K2" gives 1 + 0 + 7
    // + 10 = 18, an `N`, at position 1, but 19, a `V`, at position 2.
    std::size_t sum = position;
    for (std::size_t i = 0; i < payloadLength; ++i) sum += weights[i] * alphabet.find(payload[i]);
    return std::string(payload) + alphabet[sum % alphabet.size()];
}

// Neighbouring weights differ by 2, so swapping payload characters 16 places apart in the
// alphabet, such as `7` and `E`, shifts the sum by 32 and leaves the check character unchanged.
// Such groups are turned down.
bool showsEverySwap(const std::string& group, std::size_t position) {
    for (std::size_t i = 0; i + 1 < groupLength; ++i) {
        std::string swapped = group;
        std::swap(swapped[i], swapped[i + 1]);
        if (swapped != group && swapped == checked(swapped.substr(0, payloadLength), position)) return false;
    }
    return true;
}

std::string deviceGroup(std::string_view seed) {
    // Takes three hex digits at a time, 13 tries in a digest of 40, then hashes the digest again
    // until a group passes.
    for (std::string digest = sha1Hex(seed);; digest = sha1Hex(digest)) {
        for (std::size_t start = 0; start + payloadLength <= digest.size(); start += payloadLength) {
            std::string payload = digest.substr(start, payloadLength);
            for (char& c : payload) c = alphabet[c * digestFactor % alphabet.size()];
            if (std::string group = checked(payload, 1); showsEverySwap(group, 1)) return group;
        }
    }
}

std::string paddedNumeral(Amount score, Random& random) {
    std::string numeral;
    // The loop gives even a score of 0 one digit. 100 is 3 * 31 + 7, so "WM"; with the marker `Y`
    // and fillers it may become "K2QYWM". A numeral of six digits gets no marker.
    do {
        numeral.insert(0, 1, alphabet[score % base]);
        score /= base;
    } while (score > 0);

    if (numeral.size() < numeralLength) numeral.insert(0, 1, marker);
    std::string fillers(alphabet.substr(0, base));
    while (numeral.size() < numeralLength) {
        const char filler = random.pick(fillers);
        std::erase(fillers, filler);
        numeral.insert(0, 1, filler);
    }
    return numeral;
}

}  // namespace

std::string GenerateValidationCode(std::string_view seed, Amount score, Random& random) {
    // Clamping keeps the numeral within six digits, which the two payloads of three need; a
    // negative score counts as 0.
    const std::string numeral = paddedNumeral(std::clamp<Amount>(score, 0, largestScore), random);
    const std::string groups = deviceGroup(seed) + checked(numeral.substr(0, payloadLength), 2) +
                               checked(numeral.substr(payloadLength), 3);
    std::string code;
    for (std::size_t i = 0; i < permutation.size(); ++i) {
        if (i > 0 && i % groupLength == 0) code += '-';
        code += groups[permutation[i]];
    }
    return code;
}

void renew(Game& game) {
    const Backend& backend = game.engine.backend;
    UserData::Story& story = game.user_data.story;
    story.vcode = GenerateValidationCode(backend.device().id + std::to_string(backend.wallClock()),
                                         story.score, game.engine.random);
    story.vcode_score = story.score;
}

}  // namespace vex::vcode
