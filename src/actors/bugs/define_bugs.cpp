#include "actors/bugs/define_bugs.h"

#include "actors/bucket.h"
#include "actors/bugs/big_fly.h"
#include "actors/bugs/bomb_bug.h"
#include "actors/bugs/cockroach.h"
#include "actors/bugs/colorado_bug.h"
#include "actors/bugs/crashable_bug.h"
#include "actors/bugs/digger_bug.h"
#include "actors/bugs/egg.h"
#include "actors/bugs/explosion.h"
#include "actors/bugs/flying_bug.h"
#include "actors/bugs/incognito.h"
#include "actors/bugs/jumper.h"
#include "actors/bugs/ninja_bug.h"
#include "actors/bugs/pink_mama_bug.h"
#include "actors/bugs/queen_bug.h"
#include "actors/bugs/queen_way_point.h"
#include "actors/bugs/slug_bug.h"
#include "actors/bugs/small_bug.h"
#include "actors/bugs/small_fly.h"
#include "actors/bugs/termite.h"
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
    field.defineClass<Cockroach>("Cockroach");
    field.defineClass<SlugBug>("SlugBug");
    field.defineClass<Termite>("Termite");
    field.defineClass<BombBug>("BombBug");
    field.defineClass<NinjaBug>("NinjaBug");
    field.defineClass<Incognito>("Incognito");
    field.defineClass<BigFly>("BigFly");
    field.defineClass<FlyingBug>("FlyingBug");
    field.defineClass<SmallFly>("SmallFly");
    field.defineClass<StinkyBug>("StinkyBug");
    field.defineClass<ColoradoBug>("ColoradoBug");
    field.defineClass<CrashableBug>("CrashableBug");
    field.defineClass<StrongBug>("StrongBug");
    field.defineClass<ArmoredBug>("ArmoredBug");
    field.defineClass<DiggerBug>("DiggerBug");
    field.defineClass<QueenBug>("QueenBug");
    field.defineClass<Egg>("Egg");
    field.defineClass<Jumper>("Jumper");
    field.defineClass<PinkMamaBug>("PinkMamaBug");
    field.defineClass<PinkLarva>("PinkLarva");
    field.defineClass<SplitterBug>("SplitterBug");
    field.defineClass<SmallSplitterBug>("SmallSplitterBug");
    field.defineClass<SplitterLarva>("SplitterLarva");
}

}  // namespace vex
