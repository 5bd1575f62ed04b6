/*
 * Renders small scenes without a window and measures the resulting pixels. With the fixture's
 * window, the content area is 480 by 320 units, and a point (x, y) lands at pixel (100 + 2.25x,
 * 2.25y); most expected positions come from that. The last test draws on several threads at once
 * and compares whole frames.
 */
#include <thread>

#include "engine/display/sprite.h"
#include "engine_fixture.h"

namespace vex {

// It stands outside the unnamed namespace, next to Color, where GoogleTest finds it by argument
// lookup. The plus signs turn the channels into ints, so they print as numbers and not as
// characters.
void PrintTo(Color color, std::ostream* out) {
    *out << +color.r << "," << +color.g << "," << +color.b;
}

namespace {

constexpr Color red{255, 0, 0};
constexpr Color blue{0, 0, 255};
const TextStyle heading{.font = "Yanone Kaffeesatz:bold", .size = 40};

/// The box around everything that is not black, in pixels.
Rect inkOf(const Snapshot& frame) {
    std::optional<Rect> ink;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const Rect pixel = Rect::at(Vec2(x, y), {1, 1});
            // Only the red channel is looked at, so pure blue counts as background; other tests
            // rely on this to find the red part alone. Without any ink the box is empty.
            if (frame.at(x, y).r > 100) ink = ink.value_or(pixel).united(pixel);
        }
    }
    return ink.value_or(Rect{});
}

/// 2.25 pixels to the unit, between margins of 100 pixels.
class Drawing : public EngineTest {
protected:
    Drawing() : EngineTest({.windowSize = {1280, 720}}) {}

    /// Red on the left and blue on the right, 18 pixels by 9.
    TextureRef twoCells() {
        return backend.graphics().renderSvg(
            R"(<svg width="8" height="4"><rect width="4" height="4" fill="#f00"/>
               <rect x="4" width="4" height="4" fill="#00f"/></svg>)",
            {8, 4});
    }
};

TEST_F(Drawing, KeepsToTheContentAreaAndToMasks) {
    stage.add<Rectangle>(contentSize * 4, red);
    EXPECT_EQ(inkOf(backend.snapshot(engine)), (Rect{100, 0, 1180, 720}));

    // The left edge at -50 is cut at the margin, pixel 100. The others map to 40 * 2.25 = 90, 100
    // + 200 * 2.25 = 550 and 180.
    stage.mask = Rect{-50, 40, 200, 80};
    // The overlay is not under the stage's mask, so this square shows at pixel (1000, 450). Being
    // blue, it does not widen the ink box.
    engine.overlay.addAt<Rectangle>({400, 200}, Vec2{8, 8}, blue);
    const Snapshot frame = backend.snapshot(engine);
    EXPECT_EQ(inkOf(frame), (Rect{100, 90, 550, 180}));
    EXPECT_EQ(frame.at(1000, 450), blue);
}

TEST_F(Drawing, TiledCellsShowNeitherSeamsNorTheirNeighbours) {
    const auto set = std::make_shared<SpriteSet>(SpriteSet{"tiles", twoCells(), gridFrames({18, 9}, {9, 9})});
    // A spacing of 9 units is 20.25 pixels, so the borders between cells fall on fractions of
    // pixels, where gaps could show. Any blue would have leaked in from the neighbouring cell of
    // the texture.
    for (int i = 0; i < 20; ++i) stage.addAt<Sprite>({10.3f + 9 * i, 20}, set);
    const Snapshot frame = backend.snapshot(engine);
    for (int x = 120; x < 510; ++x) {
        ASSERT_GT(frame.at(x, 45).r, 250) << x;
        ASSERT_EQ(frame.at(x, 45).b, 0) << x;
    }
}

TEST_F(Drawing, TurnsAndMirrors) {
    Image& image = stage.addAt<Image>(contentCenter, twoCells(), Vec2{80, 40});
    const auto redSide = [&] {
        const Vec2 offset = inkOf(backend.snapshot(engine)).center() - Vec2{640, 360};
        // The picture is 180 pixels wide, so the centre of its red half lies 45 pixels from the
        // middle, and dividing gives a unit direction.
        return Vec2{std::round(offset.x / 45), std::round(offset.y / 45)};
    };
    EXPECT_EQ(redSide(), (Vec2{-1, 0}));
    image.scale.x = -1;
    EXPECT_EQ(redSide(), (Vec2{1, 0}));
    // The mirroring still applies: red, now on the right, turns to point down, as y grows
    // downwards.
    image.rotation = 90;
    EXPECT_EQ(redSide(), (Vec2{0, 1}));
}

TEST_F(Drawing, StretchedOutlinesHaveNoDarkFringe) {
    stage.addAt<Rectangle>(contentCenter, contentSize);
    const TextureRef dot = backend.graphics().renderSvg(
        R"(<svg width="8" height="8"><circle cx="4" cy="4" r="3" fill="#fff"/></svg>)", {8, 8});
    // Eight pixels are stretched to 225, so the soft rim of the circle is wide. This row crosses
    // the entire picture, and a rim blended with black would fall below 245.
    stage.addAt<Image>(contentCenter, dot, Vec2{100, 100});
    const Snapshot frame = backend.snapshot(engine);
    for (int x = 500; x < 780; ++x) ASSERT_GT(frame.at(x, 360).g, 245) << x;
}

TEST_F(Drawing, AScreenshotLoadsAsAPictureThatIsDecodedOnlyToBeShown) {
    const Path file = engine.documents().pathOf("shots/frame.png");
    stage.addAt<Rectangle>(contentCenter, contentSize, blue);
    backend.screenshot(engine, file);
    stage.removeChildren();

    const Image& image = stage.addAt<Image>(contentCenter, file.string());
    EXPECT_EQ(image.size(), (Vec2{1280, 720}));
    // The size is known before any pixels are decoded. Only drawing the picture takes memory, 4
    // bytes for each of its pixels.
    EXPECT_EQ(backend.graphics().textureMemory(), 0u);
    EXPECT_GT(backend.snapshot(engine).at(640, 360).b, 250);
    EXPECT_EQ(backend.graphics().textureMemory(), 1280u * 720 * 4);

    stage.removeChildren();
    backend.step(engine);
    // A texture can be released only when nothing shows it any more, hence the removal and the
    // step beforehand.
    engine.textures.releaseUnused();
    EXPECT_EQ(backend.graphics().textureMemory(), 0u);
}

TEST_F(Drawing, CapitalsAreCentredOnTheOriginAndFillTheirMeasuredWidth) {
    for (const char* font : {"Yanone Kaffeesatz:bold", "PT Sans Narrow:bold", "DejaVu Sans"}) {
        stage.removeChildren();
        // Capitals have no parts below the baseline, so the middle of their ink should be the
        // middle of the line, pixel 360.
        const Text& text = stage.addAt<Text>(contentCenter, "HEIGHT", TextStyle{font, 40});
        const Rect ink = inkOf(backend.snapshot(engine));
        EXPECT_NEAR(ink.center().y, 360, 1.5) << font;
        EXPECT_NEAR(ink.center().x, 640, 6) << font;
        EXPECT_NEAR(ink.width(), text.size().x * 2.25, 12) << font;
    }
}

TEST_F(Drawing, SignsThatAFontLacksComeFromTheFallback) {
    // The newline does not count as a missing sign, and the star counts as present although it is
    // drawn from another font.
    EXPECT_TRUE(engine.textures.hasGlyphs("Ґрати\n★", heading.font));
    EXPECT_FALSE(engine.textures.hasGlyphs("虫", heading.font));

    const auto starIn = [&](const char* font) {
        stage.removeChildren();
        stage.addAt<Text>(contentCenter, "★", TextStyle{font, 40});
        return inkOf(backend.snapshot(engine)).size();
    };
    // Equal ink means that the star came from the bold fallback, so the weight asked for is kept.
    EXPECT_EQ(starIn("Yanone Kaffeesatz:bold"), starIn("DejaVu Sans:bold"));
}

TEST_F(Drawing, LinesBreakAtNewlinesAndWrapAtBlanks) {
    const Vec2 word = stage.add<Text>("squash", heading).size();
    TextStyle narrow = heading;
    // Two words and a blank fit into 2.5 words, three do not. Five words thus take 2 + 2 + 1,
    // three lines. A run without blanks is not broken even when it is too wide, and an empty text
    // is still one line high.
    narrow.wrapWidth = word.x * 2.5f;
    const std::pair<const char*, int> cases[] = {
        {"", 1},
        {"squash\n\nsquash", 3},
        {"squash squash", 1},
        {"squash squash squash squash squash", 3},
        {"squashsquashsquash squash", 2},
        {"squash\u00a0squash\u00a0squash", 1},  // a no-break space holds its words together
        {"broken \xff\xc3", 1},
    };
    for (const auto& [text, lines] : cases) {
        EXPECT_NEAR(stage.add<Text>(text, narrow).size().y, lines * word.y, 0.01) << text;
    }
    // The texts above include invalid UTF-8, which must be drawable as well as measurable.
    EXPECT_NO_THROW(backend.snapshot(engine));
}

TEST(DrawingOnThreads, GamesDoNotDisturbEachOther) {
    const auto play = [] {
        HeadlessBackend backend;
        Engine engine(backend, 1);
        engine.alerts.show("Title", "Some words ★", {"No", "Yes"});
        backend.run(engine, 300ms);
        return backend.snapshot(engine).pixels;
    };
    // Sized in advance, so the references that the threads write through stay valid.
    std::vector<std::vector<Color>> frames(4);
    {
        // The threads join when this block ends, so the frames are complete before they are
        // compared.
        std::vector<std::jthread> threads;
        for (auto& frame : frames) threads.emplace_back([&] { frame = play(); });
    }
    const std::vector<Color> alone = play();
    for (const auto& frame : frames) EXPECT_TRUE(frame == alone);
}

}  // namespace
}  // namespace vex
