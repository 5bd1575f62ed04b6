#include <deque>
#include <map>
#include <optional>

#include "actors/bugs/enemy.h"
#include "actors/food.h"
#include "actors/powerups/frog_holder.h"
#include "actors/powerups/powerup.h"
#include "actors/powerups/powerup_kinds.h"
#include "autoplay/player.h"
#include "autoplay/shopping.h"
#include "autoplay/stroke.h"
#include "core/utils.h"
#include "level/panel/powerup_list.h"
#include "level/panel/powerup_panel.h"
#include "level/scene_level.h"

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
constexpr Seconds tryingInterval{5};  // between power-ups bought to see what they do
constexpr float crowdRadius = 125;
constexpr float mineDistance = 110;  // from the food, on the way of a bug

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
    Human(std::uint64_t seed, bool triesEveryPowerup) : random(~seed), triesEveryPowerup(triesEveryPowerup) {}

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

    /// Shields when the bugs crowd the food; if it tries every power-up, now and then whatever it has used
    /// least of those it can pay for, so that each has its turn over a long game.
    bool shop(Cabinet& cabinet, Battlefield& field) {
        const Millis now = cabinet.engine.now();
        if (now < nextPurchase || !field.food->isActive()) return false;
        const auto crowd = std::ranges::count_if(glances.front().bugs, [](const Sighting& seen) {
            return (seen.position - contentCenter).length() < crowdRadius;
        });
        const float foodLeft = field.food->health() / field.food->maxHealth;
        if (crowd >= (foodLeft < 0.35f ? 3 : 6)) {
            for (const char* choice : {"PowerElectricShield", "PowerStandardShield"}) {
                if (!canAfford(cabinet, field, choice)) continue;
                buy(cabinet, choice, contentCenter);
                return true;
            }
        }
        if (!triesEveryPowerup || now < nextTrial || glances.front().bugs.empty()) return false;

        // What it keeps back for a cover when the bugs crowd in.
        const PowerupPanel& panel = *cabinet.level()->panel();
        const PowerupCell* cover = panel.cell("PowerStandardShield");
        const int reserve = cover ? Powerup::priceOf(cover->config) : 0;
        const PowerupCell* choice = nullptr;
        for (const PowerupCell* cell : panel.list().listItems()) {
            if (!canAfford(cabinet, field, cell->id, reserve)) continue;
            if (!choice || timesBought[cell->id] < timesBought[choice->id]) choice = cell;
        }
        if (!choice) return false;
        const std::optional<Vec2> drop = dropPoint(field, choice->id);
        if (!drop) return false;
        nextTrial = now + tryingInterval;
        buy(cabinet, choice->id, *drop);
        return true;
    }

    /// As the panel shows it, by its price and by whether there is room for one more.
    static bool canAfford(Cabinet& cabinet, Battlefield& field, std::string_view className, int reserve = 0) {
        const PowerupCell* cell = cabinet.level()->panel()->cell(className);
        return cell && canUse(field, className) &&
               Powerup::priceOf(cell->config) + reserve <= cabinet.game.user_data.juice;
    }

    void buy(Cabinet& cabinet, std::string_view className, Vec2 drop) {
        buyPowerup(cabinet, className, drop);
        ++timesBought[std::string(className)];  // a grey cell or a drop that missed counts as a try
        nextPurchase = cabinet.engine.now() + shoppingInterval;
    }

    /// A frog goes to a free holder, a cover or a meal to the food, a mine on the way of the bug nearest to
    /// the food, and anything else onto that bug.
    std::optional<Vec2> dropPoint(Battlefield& field, std::string_view className) const {
        if (className.find("Frog") != std::string_view::npos) {
            std::optional<Vec2> holder;
            field.apply<FrogHolder>([&](const FrogHolder& each) {
                if (each.isFree() && !holder) holder = each.position();
            });
            return holder;
        }
        if (className.find("Shield") != std::string_view::npos || className == "PowerFoodRestore")
            return contentCenter;
        const Sighting& nearest = *std::ranges::min_element(
            glances.front().bugs, {},
            [](const Sighting& seen) { return (seen.position - contentCenter).length(); });
        if (className == "PowerMine")
            return contentCenter + utils::vec2normalize(nearest.position - contentCenter) * mineDistance;
        return isReachable(nearest.position) ? std::optional(nearest.position) : std::nullopt;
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
    Millis nextTrial = Millis(tryingInterval);
    const bool triesEveryPowerup;
    std::map<std::string, int> timesBought;
};

}  // namespace

std::unique_ptr<Player> makeHuman(std::uint64_t seed, bool triesEveryPowerup) {
    return std::make_unique<Human>(seed, triesEveryPowerup);
}

}  // namespace vex::autoplay
