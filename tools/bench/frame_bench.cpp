/*
 * Times one frame of the whole game against one step of bare Box2D with the same walkers.
 * measureWalk drives both: it times the frames and, after each full walk, puts the crowd back with
 * the clock stopped. Each case takes a step before timing and another after a restart, so the
 * first step from the starts is not measured.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "actors/battlefield.h"
#include "bench/crowd.h"
#include "core/utils.h"
#include "engine/headless/headless_backend.h"

namespace vex::bench {
namespace {

/// Times `frame`, and calls `restartWalk` off the clock whenever the crowd has walked far enough.
void measureWalk(benchmark::State& state, auto frame, auto restartWalk) {
    int walked = 0;
    for (auto _ : state) {
        frame();
        // With 100 frames to a walk, the crowd restarts after frames 100, 200 and so on.
        if (++walked % framesPerWalk != 0) continue;
        state.PauseTiming();
        if (!restartWalk()) {
            state.SkipWithError("a bug has left the crowd");
            // SkipWithError does not end the loop by itself.
            break;
        }
        state.ResumeTiming();
    }
}

void GameFrame(benchmark::State& state) {
    HeadlessBackend backend({.windowSize = {960, 640}, .recording = false});
    CrowdedLevel level(backend, state.range(0));
    measureWalk(
        state, [&] { level.advance(); }, [&] { return level.restartWalk(); });
}

b2Vec2 toMetres(Vec2 units) {
    return {units.x / Physics::unitsPerMetre, units.y / Physics::unitsPerMetre};
}

void BarePhysics(benchmark::State& state) {
    // No gravity, as the walkers are seen from above and only their own velocity moves them.
    b2World world(b2Vec2_zero);
    // Sleeping bodies would be skipped and make a step look cheaper.
    world.SetAllowSleeping(false);
    b2CircleShape circle;
    circle.m_radius = 19 / Physics::unitsPerMetre;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1;
    // A sensor reports overlaps but pushes nothing, so the bodies walk through each other.
    fixture.isSensor = true;
    fixture.filter.categoryBits = category::bug;
    fixture.filter.maskBits = category::food | category::sensor | category::mine;

    std::vector<std::pair<b2Body*, b2Vec2>> bodies;
    for (const auto& [start, heading] : scatterWalkers(state.range(0))) {
        b2BodyDef body;
        body.type = b2_dynamicBody;
        body.bullet = true;
        body.position = toMetres(start);
        body.angle = toRadians(heading);
        body.linearVelocity = toMetres(utils::deg2vec(heading) * walkingSpeed);
        // Box2D copies the fixture and its shape, so one definition serves all the bodies. The
        // start is kept beside its body for the restart.
        bodies.emplace_back(world.CreateBody(&body), body.position).first->CreateFixture(&fixture);
    }

    const auto step = [&] { world.Step(Seconds(frameTime).count(), 3, 3); };
    step();
    measureWalk(state, step, [&] {
        // SetTransform leaves the velocity as it was, so each body walks the same way again.
        for (const auto& [body, start] : bodies) body->SetTransform(start, body->GetAngle());
        step();
        return true;
    });
}

BENCHMARK(GameFrame)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BarePhysics)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex::bench
