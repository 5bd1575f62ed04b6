/*
 * Checks how physics bodies move stage objects and report contacts. Balls are placed near two
 * sensor strips whose handler writes a log, such as +0-0 for entering and leaving the first strip,
 * and the tests compare that log and the positions after stepping the engine. Others cover touch
 * joints, refused shapes and changes made from within a contact.
 */
#include "engine/base/log.h"
#include "engine_fixture.h"

namespace vex {
namespace {

class Bodies : public EngineTest {
protected:
    Group& addBall(Vec2 position) {
        Group& ball = stage.addAt<Group>(position);
        ball.addBody({.fixtures = {{.radius = 5, .density = 1}}});
        return ball;
    }

    // A sensor reports contacts without pushing, so balls pass through. The strip is 100 units
    // tall around the object's origin.
    static FixtureDef sensorStrip(float left, float right) {
        return {.polygon = {{left, -50}, {right, -50}, {right, 50}, {left, 50}}, .isSensor = true};
    }

    /// Two strips, 100 and 150 units right of the origin, that log what comes and goes.
    Group& addGates() {
        Group& gates = stage.add<Group>();
        gates.addBody({.type = BodyType::fixed, .fixtures = {sensorStrip(100, 104), sensorStrip(150, 154)}})
            .onCollision = [this](const Collision& collision) {
            log += (collision.began ? "+" : "-") + std::to_string(collision.ownFixture);
        };
        return gates;
    }

    std::string log;
};

TEST_F(Bodies, ALongFrameIsCutIntoStepsThatMissNothing) {
    addGates();
    Group& ball = addBall({80, 0});
    ball.body()->setVelocity({500, 0});
    // In 0.2 s at 500 units per second the ball goes from 80 to 180, past both strips. Steps of a
    // fiftieth move it 10 units each, less than the 14 over which a ball of width 10 touches a
    // strip of width 4, so no strip is jumped over.
    backend.step(engine, 200ms);
    EXPECT_NEAR(ball.position.x, 180, 0.01);
    EXPECT_EQ(log, "+0-0+1-1");

    backend.step(engine, 0ms);
    EXPECT_NEAR(ball.position.x, 180, 0.01);
    backend.step(engine, 3s);  // counts as ten steps of a fiftieth of a second
    EXPECT_NEAR(ball.position.x, 280, 0.01);
}

TEST_F(Bodies, FollowWritesAndTweensAndRestWhileInactive) {
    addGates();
    Group& ball = addBall({});
    ball.position = {152, 0};
    backend.step(engine);
    EXPECT_EQ(log, "+1");
    ball.tweenTo({.time = 1ms, .x = 102});
    backend.step(engine);
    // Leaving one strip and entering the other fall into the same step, so either order is right.
    EXPECT_THAT(log, testing::AnyOf("+1-1+0", "+1+0-1"));

    log.clear();
    ball.body()->setVelocity({0, 60});
    ball.body()->setActive(false);
    backend.run(engine, 1s);
    EXPECT_NEAR(ball.position.y, 0, 0.01);
    ball.body()->setActive(true);
    backend.run(engine, 500ms);
    EXPECT_NEAR(ball.position.y, 30, 0.01);
    // Deactivating the body ends its contact and activating it begins a new one. At y = 30 the
    // ball is still within the strip.
    EXPECT_EQ(log, "-0+0");
}

TEST_F(Bodies, AContactMayRemoveItsPartnersAndAddBodies) {
    Group& gates = addGates();
    for (const float y : {-20, 0, 20})
        addBall({102, y}).body()->onCollision = [&](const Collision& collision) {
            EXPECT_TRUE(collision.other.isValid());
        };
    int contacts = 0;
    // The three balls touch the strip at the same time. The first contact removes them all, and
    // the gates whose handler is running, so the other pending contacts must be dropped; the new
    // ball has no gate left to touch.
    gates.body()->onCollision = [&](const Collision&) {
        stage.removeChildren();
        addBall({102, 0});
        ++contacts;
    };
    backend.run(engine, 100ms);
    EXPECT_EQ(contacts, 1);
}

TEST_F(Bodies, ATouchJointDragsItsBodyAndGoesWithIt) {
    Group& ball = addBall({50, 50});
    Body& body = *ball.body();
    body.attachTouchJoint({.grip = ball.position});
    body.setTouchJointTarget({200, 120});
    backend.run(engine, 2s);
    EXPECT_LT((ball.position - Vec2{200, 120}).length(), 1);

    // The body is still used through its reference after the removal and before the next step. The
    // joint is gone by then, and moving or removing it must do nothing.
    ball.removeSelf();
    EXPECT_FALSE(body.hasTouchJoint());
    body.setTouchJointTarget({});
    body.removeTouchJoint();
    backend.step(engine);
}

TEST_F(Bodies, ShapesWithoutAnInsideAreRefused) {
    // No radius, two points, three points on a line, and a sliver. The sliver has an area of 4.5
    // but is only 0.03 thick, so a test for zero area would let it through.
    for (const FixtureDef& fixture : {FixtureDef{.radius = 0},
                                      {.polygon = {{0, 0}, {9, 9}}},
                                      {.polygon = {{0, 0}, {5, 5}, {9, 9}}},
                                      {.polygon = {{0, 0}, {300, 0}, {300, 0.03f}}}}) {
        EXPECT_THROW(stage.add<Group>().addBody({.fixtures = {fixture}}), DataError);
    }
}

TEST_F(Bodies, AllButWeightlessOneStillMovesAndASecondOneIsRefused) {
    Group& object = stage.add<Group>();
    // With this density the mass is so small that its reciprocal overflows a float. The body must
    // still move by its velocity: 60 units per second for one step is 1 unit.
    const BodyDef feather{.fixtures = {{.radius = 19, .density = 1e-44f}}};
    object.addBody(feather).setVelocity({60, 0});
    backend.step(engine);
    EXPECT_NEAR(object.position.x, 1, 0.01);
    EXPECT_THROW(object.addBody(feather), DataError);
}

}  // namespace
}  // namespace vex
