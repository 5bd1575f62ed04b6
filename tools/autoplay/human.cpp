#include <deque>

#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "autoplay/player.h"
#include "autoplay/shopping.h"
#include "autoplay/stroke.h"
#include "core/config_loader.h"
#include "core/utils.h"

namespace vex::autoplay {
namespace {

constexpr Millis reactionTime = 300ms;
constexpr Millis gestureInterval = 250ms;
constexpr double aimDeviation = 6;
constexpr float carryingSpeed = 700;
constexpr TouchId finger = 1;

constexpr float bitingDistance = 55;
constexpr float fastestTrackable = 400;  // anything quicker looks like a jump, not a motion
constexpr float tapDamage = 100;

constexpr Seconds shoppingInterval{4};
constexpr float crowdRadius = 125;

/// A bug as the screen showed it.
struct Sighting {
    Lifetime::Watch identity;  ///< only to know it again
    Vec2 position;
    Vec2 velocity;
    TapEffect effect;
    int tapsNeeded;
    bool forBucket;
};

struct Glance {
    Millis time;
    std::vector<Sighting> bugs;
};

/// Acts on what the screen showed a reaction time ago, and aims where the bug should be by now.
class Human : public Player {
public:
    explicit Human(std::uint64_t seed) : random(~seed) {}

    void act(Cabinet& cabinet, Battlefield& field) override {
        const Millis now = cabinet.engine.now();
        look(field, now);
        if (stroke.isDone() && now - glances.front().time >= reactionTime && now >= nextGesture) {
            if (shop(cabinet, field)) return;
            strike(cabinet, now);
        }
        if (!stroke.isDone()) {
            stroke.advance(cabinet, finger);
            nextGesture = std::max(nextGesture, now + gestureInterval / 2);  // the way back
        }
    }

private:
    void look(Battlefield& field, Millis now) {
        if (!glances.empty() && now - glances.back().time > reactionTime) glances.clear();  // after a pause
        Glance glance{now};
        field.apply<Enemy>([&](const Enemy& bug) {
            const TapEffect effect = bug.tapEffect();
            const bool isSlug = bug.className == "SlugBug";
            if (!bug.isShown() || !contentArea.grown(10).contains(bug.position())) return;
            if (effect == TapEffect::none || (effect == TapEffect::stuns && !isSlug)) return;
            if (effect == TapEffect::grabs && !isReadyToGrab(bug)) return;
            const int taps =
                effect == TapEffect::hurts ? static_cast<int>(std::ceil(bug.health() / tapDamage)) : 1;
            glance.bugs.push_back({bug.watch(), bug.position(), apparentVelocity(bug, now), effect, taps,
                                   belongsInBucket(bug)});
        });
        glances.push_back(std::move(glance));
        while (glances.size() > 1 && now - glances[1].time >= reactionTime) glances.pop_front();
        while (!recentTouches.empty() && recentTouches.front().time < glances.front().time)
            recentTouches.pop_front();
    }

    Vec2 apparentVelocity(const Enemy& bug, Millis now) const {
        if (glances.empty()) return {};
        for (const Sighting& before : glances.back().bugs) {
            if (before.identity != bug.watch()) continue;
            const Vec2 velocity =
                (bug.position() - before.position) / Seconds(now - glances.back().time).count();
            return velocity.length() < fastestTrackable ? velocity : Vec2{};
        }
        return {};
    }

    /// Roughly how long the bug needs to reach the food.
    static float secondsToBite(const Sighting& seen) {
        const Vec2 way = contentCenter - seen.position;
        const float closing = seen.velocity.dot(utils::vec2normalize(way));
        return (way.length() - bitingDistance) / std::clamp(closing, 20.0f, 60.0f);
    }

    void strike(Cabinet& cabinet, Millis now) {
        const float lead = Seconds(now - glances.front().time).count();
        const auto expected = [lead](const Sighting& seen) { return seen.position + seen.velocity * lead; };
        const Sighting* chosen = nullptr;
        for (const Sighting& seen : glances.front().bugs) {
            // The touches whose outcome has not sunk in yet are taken to have landed.
            const auto touches = std::ranges::count(recentTouches, seen.identity, &Touch::identity);
            if (touches >= seen.tapsNeeded || !isReachable(expected(seen))) continue;
            if (!chosen || secondsToBite(seen) < secondsToBite(*chosen)) chosen = &seen;
        }
        if (!chosen) return;

        recentTouches.push_back({chosen->identity, now});
        nextGesture = now + gestureInterval - 1us;
        const Vec2 aim = expected(*chosen) + aimError();
        if (!isReachable(aim)) return;
        if (chosen->effect != TapEffect::grabs) {
            cabinet.tap(aim);
        } else {
            stroke = chosen->forBucket ? Stroke::carry(aim, carryingSpeed) : Stroke::flick(aim);
        }
    }

    /// Normally distributed along each axis.
    Vec2 aimError() {
        const double length = aimDeviation * std::sqrt(-2 * std::log(1 - random.real()));
        return utils::deg2vec(random.real(0, 360)) * length;
    }

    bool shop(Cabinet& cabinet, Battlefield& field) {
        if (cabinet.engine.now() < nextPurchase || !field.food->isActive()) return false;
        const auto crowd = std::ranges::count_if(glances.front().bugs, [](const Sighting& seen) {
            return (seen.position - contentCenter).length() < crowdRadius;
        });
        const float foodLeft = field.food->health() / field.food->maxHealth;
        if (crowd < (foodLeft < 0.35f ? 3 : 6)) return false;

        if (prices.entries().empty()) prices = loadPowerupsConfig(cabinet.engine);
        for (const char* choice : {"PowerElectricShield", "PowerStandardShield"}) {
            if (prices.record(choice).record("properties").integer("price") > cabinet.game.user_data.juice)
                continue;
            buyPowerup(cabinet, choice, contentCenter);
            nextPurchase = cabinet.engine.now() + shoppingInterval;
            return true;
        }
        return false;
    }

    struct Touch {
        Lifetime::Watch identity;
        Millis time;
    };

    Random random;
    std::deque<Glance> glances;
    std::deque<Touch> recentTouches;
    Stroke stroke;
    Millis nextGesture{};
    Millis nextPurchase{};
    Record prices;
};

}  // namespace

std::unique_ptr<Player> makeHuman(std::uint64_t seed) {
    return std::make_unique<Human>(seed);
}

}  // namespace vex::autoplay
