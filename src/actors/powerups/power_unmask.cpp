/*
 * Lays a dark grid over the screen and sweeps a line across it while the spawners are frozen and
 * the bugs held. The end of the sweep clears the overlay and lets both go, but the bugs stay
 * unmasked until `destroy`. A removal in mid-sweep also passes through `scanFinish`, so nothing
 * stays held.
 */
#include "actors/powerups/power_unmask.h"

#include "actors/bugs/enemy.h"

namespace vex {
namespace {

constexpr Color nightColor{0, 0, 0, 204};
constexpr float tileSide = 64;
constexpr float glowAlpha = 0.5f;
constexpr Vec2 lineSize{contentSize.x / 4, contentSize.y};
constexpr Millis sweepTime = 1000ms;

void addGrid(Group& overlay) {
    overlay.addAt<Rectangle>(contentCenter, contentSize, nightColor);
    const Vec2 tiles{std::ceil(contentSize.x / tileSide), std::ceil(contentSize.y / tileSide)};
    const Vec2 first = (contentSize - tiles * tileSide) / 2;
    // The positions are tile centres, so `<=` adds the one tile more that covers the far edge. For
    // a width of 480, 8 tiles start at -16, and nine centres up to 496 cover -48 to 528.
    for (float column = 0; column <= tiles.x; ++column) {
        for (float row = 0; row <= tiles.y; ++row) {
            const Vec2 center = first + Vec2{column, row} * tileSide;
            overlay.addAt<Image>(center, PowerUnmask::gridImage, Vec2{tileSide, tileSide}).alpha = glowAlpha;
        }
    }
}

}  // namespace

PowerUnmask::PowerUnmask(Battlefield& field, const Record& config)
    : Powerup(field, config), overlay(asGroup().add<Group>()) {
    addGrid(*overlay);
    Image& radarLine = overlay->addAt<Image>({-lineSize.x, 0}, lineImage, lineSize);
    radarLine.setReferencePoint(anchor::topLeft);
    radarLine.alpha = glowAlpha;
    // The line starts one width left of the screen and stops one width past its right edge, so it
    // is out of sight at both ends.
    radarLine.tweenTo(
        {.time = sweepTime, .x = contentSize.x + lineSize.x, .onComplete = [this] { scanFinish(); }});

    ++field.liveRadars;
    scene.apply<Enemy>(&Enemy::unmask);
    scene.apply<Enemy>(&Enemy::stayOnPause, true);
    field.freezeSpawners();
}

void PowerUnmask::scanFinish() {
    // The empty handle tells that the sweep is over. Without this check `destroy` would take a
    // second hold from the bugs.
    if (!overlay) return;
    overlay->removeSelf();
    field.unfreezeSpawners();
    releaseBugs();
}

void PowerUnmask::destroy() {
    --field.liveRadars;
    scene.apply<Enemy>(&Enemy::mask);
    scanFinish();
    Powerup::destroy();
}

}  // namespace vex
