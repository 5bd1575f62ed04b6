#include "actors/bugs/define_bugs.h"

#include "actors/bucket.h"
#include "actors/bugs/explosion.h"
#include "actors/bugs/queen_way_point.h"
#include "actors/bugs/small_bug.h"
#include "actors/food.h"

namespace vex {

void defineBugs(Battlefield& field) {
    field.defineClass<Food>("Food");
    field.defineClass<Bucket>("Bucket");
    field.defineClass<QueenWayPoint>("QueenWayPoint");

    field.defineClass<Explosion>("Explosion");
    field.defineClass<IceExplosion>("IceExplosion");
    field.defineClass<HitEffect>("HitEffect");

    field.defineClass<SmallBug>("SmallBug");
}

}  // namespace vex
