/*
 * Fills the battlefield's registries with the classes that records may name. Plain objects get a
 * factory alone, while bugs are also entered in `bugKinds` with their needs. These entries must
 * exist before a record naming them is made into an object.
 */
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
    // These are not bugs, so `bugKind` returns null for their names.
    field.defineClass<Food>("Food");
    field.defineClass<Bucket>("Bucket");
    field.defineClass<QueenWayPoint>("QueenWayPoint");

    // Effects are made from records too: a dying bug hands the scene its pawn's record, whose
    // `script` must be known by then.
    field.defineClass<Explosion>("Explosion");
    field.defineClass<IceExplosion>("IceExplosion");
    field.defineClass<HitEffect>("HitEffect");

    // The kinds of bug that a pawn may name, each with what it needs of its pawn.
    field.defineBug<SmallBug>("SmallBug");
    field.defineBug<Cockroach>("Cockroach");
    field.defineBug<SlugBug>("SlugBug");
    field.defineBug<Termite>("Termite");
    field.defineBug<BombBug>("BombBug");
    field.defineBug<NinjaBug>("NinjaBug");
    field.defineBug<Incognito>("Incognito");
    // A class without `needs` of its own passes on the one it inherits, as this one does.
    field.defineBug<BigFly>("BigFly");
    field.defineBug<FlyingBug>("FlyingBug");
    field.defineBug<SmallFly>("SmallFly");
    field.defineBug<StinkyBug>("StinkyBug");
    // Its own `needs` hides that of `StinkyBug`, so whatever it shares with its base must be
    // repeated there.
    field.defineBug<ColoradoBug>("ColoradoBug");
    field.defineBug<CrashableBug>("CrashableBug");
    // `StrongBug` and `ArmoredBug` need entries of their own, because lookup goes by the exact
    // name and not by the base class.
    field.defineBug<StrongBug>("StrongBug");
    field.defineBug<ArmoredBug>("ArmoredBug");
    field.defineBug<DiggerBug>("DiggerBug");
    field.defineBug<QueenBug>("QueenBug");
    field.defineBug<Egg>("Egg");
    field.defineBug<Jumper>("Jumper");
    field.defineBug<PinkMamaBug>("PinkMamaBug");
    field.defineBug<PinkLarva>("PinkLarva");
    field.defineBug<SplitterBug>("SplitterBug");
    field.defineBug<SmallSplitterBug>("SmallSplitterBug");
    field.defineBug<SplitterLarva>("SplitterLarva");
}

}  // namespace vex
