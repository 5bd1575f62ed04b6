/*
 * Runs the engine without a window, under the caller's control. Time moves when a step is taken,
 * and touches are passed straight to the engine. Pictures are drawn by a software renderer into
 * memory when a snapshot or screenshot asks for one. File loads, if recording, and opened
 * addresses are noted down instead of reaching a real device.
 */
#include "engine/headless/headless_backend.h"

#include "engine/base/log.h"
#include "engine/engine.h"
#include "engine/sdl/pictures.h"
#include "engine/sdl/sdl_graphics.h"

namespace vex {

/// The window's graphics, on a picture in memory that is made when the first frame is asked for.
class HeadlessBackend::Screen {
public:
    // The graphics exist from the start, but have no renderer attached until the first `draw`.
    Screen(HeadlessBackend& backend, Vec2 size) : size(size), graphics(backend, size) {}

    SDL_Surface& draw(Engine& engine) {
        if (!picture) {
            picture = makeSurface(static_cast<int>(size.x), static_cast<int>(size.y));
            // The renderer draws straight into the surface's pixels, so the surface must outlive
            // it. Both are kept for later frames.
            graphics.attach(RendererPtr(SDL_CreateSoftwareRenderer(picture.get())));
        }
        // Twice, as lettering that has moved since the last frame only settles on the second.
        for (int pass = 0; pass < 2; ++pass) {
            graphics.beginFrame();
            engine.draw();
            graphics.endFrame();
        }
        return *picture;
    }

private:
    struct WatchedGraphics : SdlGraphics {
        WatchedGraphics(HeadlessBackend& backend, Vec2 size) : SdlGraphics(size), backend(backend) {}

        TextureRef loadImage(const Path& file) override {
            // Noted before loading, so a file that fails to load is listed too.
            backend.noteLoad(file);
            return SdlGraphics::loadImage(file);
        }

        HeadlessBackend& backend;
    };

    Vec2 size;
    SurfacePtr picture;

public:
    WatchedGraphics graphics;  // after the picture that it draws on
};

// An empty resource path means a search for the folder, and an empty document path a place in the
// scratch folder. `speakers` is given the member `recording`, which must therefore be initialised
// before it.
HeadlessBackend::HeadlessBackend(HeadlessOptions options)
    : recording(options.recording),
      showingFaults(options.showsFaults),
      folders{options.resources.empty() ? findResourceDirectory() : options.resources,
              options.documents.empty() ? scratch.path() / "documents" : options.documents,
              scratch.path() / "temporary"},
      deviceInfo{std::move(options.deviceId), std::move(options.model), "1.0", std::move(options.language),
                 std::move(options.platformName)},
      screen(std::make_unique<Screen>(*this, options.windowSize)),
      speakers(recording, [this](const Path& file) { noteLoad(file); }),
      network(options.realNetwork) {
    create_directory(folders.temporary);
    // The code is not looked at here, so a failure it reports does not stop the construction.
    std::error_code shownWhenSaving;
    createFolders(folders.documents, shownWhenSaving);
    documents = std::make_unique<Folder>(folders.documents);
}

// Defined here because destroying the screen needs the complete `Screen` class.
HeadlessBackend::~HeadlessBackend() = default;

// The clock and the speakers move first, so code that runs in the engine's frame sees the new time
// and finds sounds that have run out already gone.
void HeadlessBackend::step(Engine& engine, Millis frameTime) {
    elapsed += frameTime;
    speakers.advance(frameTime);
    engine.advance(engine.now() + frameTime);
}

void HeadlessBackend::run(Engine& engine, Millis duration) {
    // Repeated subtraction can leave a tiny remainder, which would cost an extra step. A real
    // remainder does get one: 2.5 standard frames take three steps.
    constexpr Millis roundingError{1e-6};
    for (Millis left = duration; left > roundingError; left -= standardFrame) step(engine);
}

void HeadlessBackend::touch(Engine& engine, TouchId id, TouchPhase phase, Vec2 point) {
    engine.touch(id, phase, point);
}

// Both events carry the same time stamp, as no frame runs between them. If finger 0 is already
// down, it is cancelled first.
void HeadlessBackend::tap(Engine& engine, Vec2 point) {
    touch(engine, 0, TouchPhase::began, point);
    touch(engine, 0, TouchPhase::ended, point);
}

Snapshot HeadlessBackend::snapshot(Engine& engine) {
    const SDL_Surface& picture = screen->draw(engine);
    Snapshot frame{picture.w, picture.h, std::vector<Color>(picture.w * picture.h)};
    // Surface rows may be padded, hence the pitch, while the snapshot's rows are packed. `Color`
    // must consist of four bytes in the order red, green, blue, alpha.
    SDL_ConvertPixels(picture.w, picture.h, picture.format->format, picture.pixels, picture.pitch,
                      SDL_PIXELFORMAT_RGBA32, frame.pixels.data(), picture.w * sizeof(Color));
    // Whatever alpha the drawing left behind is replaced, so the snapshot is opaque.
    for (Color& pixel : frame.pixels) pixel.a = 255;
    return frame;
}

void HeadlessBackend::screenshot(Engine& engine, const Path& png) {
    // A bare file name has no folder to create.
    if (png.has_parent_path()) create_directories(png.parent_path());
    // A format without alpha makes the saved picture opaque.
    const SurfacePtr opaque(SDL_ConvertSurfaceFormat(&screen->draw(engine), SDL_PIXELFORMAT_RGB24, 0));
    if (!opaque) failTo("write " + png.string());
    savePng(*opaque, png);
}

Graphics& HeadlessBackend::graphics() {
    return screen->graphics;
}

std::int64_t HeadlessBackend::wallClock() const {
    // The added microsecond makes up for rounding in the summed frame times: a sum of 999.9999999
    // ms would otherwise still count as the second before.
    return std::chrono::floor<std::chrono::seconds>(wallClockAtStart + elapsed + 1us).count();
}

void HeadlessBackend::openUrl(const std::string& url) {
    if (isBrowserAddress(url)) {
        openedUrls.push_back(url);
    } else {
        logWarning("refused to open an address that is not for a browser");
    }
}

std::unique_ptr<WebView> HeadlessBackend::openWebView(const std::string& url, const Rect& area) {
    auto view = std::make_unique<ScriptedWebView>(url, area);
    webView = *view;
    return view;
}

void HeadlessBackend::noteLoad(const Path& file) {
    // Stamped with this back-end's own clock, which `step` moves before the engine: a load during
    // a first step of 16 ms is noted at 16 ms.
    if (recording) loads.push_back({file, elapsed});
}

}  // namespace vex
