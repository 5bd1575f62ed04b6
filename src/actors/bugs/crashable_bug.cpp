/*
 * Divides the bug's health into as many stages as it has crack images and shows the one for the
 * current stage.
 */
#include "actors/bugs/crashable_bug.h"

namespace vex {

CrashableBug::CrashableBug(Battlefield& field, const Record& pawn) : Enemy(field, pawn), maxHealth(health()) {
    for (const Value& entry : properties.list("crash_images")) {
        if (const auto* file = entry.as<std::string>())
            cracks.emplace_back(&addOverlay(*file))->isVisible = false;
    }
}

void CrashableBug::onDamage(float amount) {
    Enemy::onDamage(amount);
    if (health() <= 0 || cracks.empty()) return;

    const int count = static_cast<int>(cracks.size());
    // With 3 images and a full health of 100, 70 left gives 3 - 2 = 1, the first image, and 30
    // gives 3 - 0 = 3, the last. Full health gives 0, which shows none.
    const int stage = count - static_cast<int>(std::floor(health() * count / maxHealth));
    for (int each = 1; each <= count; ++each) cracks[each - 1]->isVisible = each == stage;
    // Poison hurts in every frame, and would rattle.
    if (damageSpeed() == 0) playSound("crackSound");
}

}  // namespace vex
