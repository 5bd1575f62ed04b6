/*
 * Compares the time the game takes to draw a crowd with that of bare SDL calls for a similar
 * picture. GameDraw presents a level that never advances, so its scene stands still, while
 * BareDraw copies a background and one sprite for each walker. Both end a frame by reading a pixel
 * back, and both draw once before the clock starts.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/crowd.h"
#include "engine/sdl/sdl_backend.h"

namespace vex::bench {
namespace {

constexpr Vec2 windowSize{960, 640};
constexpr float pixelsPerUnit = windowSize.x / contentSize.x;

/// Neither case waits for the display, and without a display both draw off the screen.
void prepareDisplay() {
    // SDL reads these when it starts, so this has to run before the backend or SDL_Init.
    setenv("SDL_RENDER_VSYNC", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The final 0 keeps a video driver that the user has already chosen.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
}

/// Reading a pixel back waits until the frame has really been drawn.
void finishFrame(SDL_Renderer* renderer) {
    // One pixel is enough: SDL must carry out the queued drawing before it can answer.
    const SDL_Rect corner{0, 0, 1, 1};
    Uint32 pixel = 0;
    SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_ARGB8888, &pixel, sizeof pixel);
}

SDL_Renderer* rendererOfTheOnlyWindow() {
    // SDL numbers windows from 1 upward, and windows closed earlier may have used up the low
    // numbers.
    for (Uint32 id = 1; id < 1000; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return SDL_GetRenderer(window);
    }
    return nullptr;
}

void GameDraw(benchmark::State& state) {
    prepareDisplay();
    // Declared before the backend, so the folder is deleted only after the backend is gone.
    const TemporaryDirectory documents;
    SdlBackend backend({.title = "GameDraw", .size = windowSize, .documents = documents.path()});
    CrowdedLevel level(backend, state.range(0));
    SDL_Renderer* renderer = rendererOfTheOnlyWindow();
    backend.present(level.engine());
    for (auto _ : state) {
        backend.present(level.engine());
        finishFrame(renderer);
    }
}

void BareDraw(benchmark::State& state) {
    prepareDisplay();
    SDL_Init(SDL_INIT_VIDEO);
    // SDL applies this hint as a texture is created, so it must precede the loading.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("BareDraw", 0, 0, windowSize.x, windowSize.y, 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
    const Path images = findResourceDirectory() / "images_iphone";
    SDL_Texture* background = IMG_LoadTexture(renderer, (images / "bg/background1@2x.jpg").c_str());
    SDL_Texture* sheet = IMG_LoadTexture(renderer, (images / "bugs/small_bug_sprite@2x.png").c_str());
    // This does not leave the function. The timed loop then runs no iterations, and the cleanup
    // below still happens.
    if (!background || !sheet) state.SkipWithError(SDL_GetError());

    const std::vector<Walker> walkers = scatterWalkers(state.range(0));
    const SDL_Rect cell{0, 0, 106, 90};
    const auto draw = [&] {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, background, nullptr, nullptr);
        for (const auto& [start, heading] : walkers) {
            // Only the start is scaled to the window; the cell keeps its size in pixels.
            const Rect box = Rect::centered(Vec2(cell.w, cell.h), start * pixelsPerUnit);
            const SDL_FRect target{box.left, box.top, box.width(), box.height()};
            // SDL turns clockwise in degrees, and without a given centre about the middle of the
            // target.
            SDL_RenderCopyExF(renderer, sheet, &cell, &target, heading, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer);
        finishFrame(renderer);
    };
    draw();
    for (auto _ : state) draw();

    // This frees the two textures as well.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

BENCHMARK(GameDraw)->Arg(200)->Unit(benchmark::kMillisecond);
BENCHMARK(BareDraw)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vex::bench
