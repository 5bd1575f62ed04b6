#pragma once

#include "actors/powerups/powerup.h"

namespace vex {

class Enemy;

/// The base and limit group of the shields: two rings around the food, which no bug can bite meanwhile.
class Shield : public Powerup {
public:
    static constexpr int limit = 1;
    static bool canUse(Battlefield& field) { return getCounter<Shield>(field) < limit; }

protected:
    enum class Ring { outer, inner };

    Shield(Battlefield& field, const Record& config);

    virtual void onEnter(Enemy& bug, Ring ring) = 0;
    virtual void onLeave(Enemy&) {}

private:
    void destroy() override;

    const bool foodCover;
};

/// Stops bugs at its outer ring, and kills those that get inside the inner one.
class PowerStandardShield : public Shield {
public:
    PowerStandardShield(Battlefield& field, const Record& config) : Shield(field, config) {}

private:
    void onEnter(Enemy& bug, Ring ring) override;
    void onLeave(Enemy& bug) override;
};

/// Electrocutes every bug that touches it.
class PowerElectricShield : public Shield {
public:
    PowerElectricShield(Battlefield& field, const Record& config) : Shield(field, config) {}

private:
    void onEnter(Enemy& bug, Ring ring) override;
};

}  // namespace vex
