/*
 * Lays out the credits as one long roll of text under a walking bug and sets it scrolling over a
 * dimmed picture. The text comes from a fixed list of sections, into which the settings put only
 * the web addresses. A running y carries the layout from the bug down through all lines, and the
 * finished height then sizes the touch area behind them.
 */
#include "screens/credits_screen.h"

#include "core/ui/widgets.h"
#include "screens/main_menu.h"
#include "screens/scroll_view.h"

namespace vex {
namespace {

constexpr Color headingColor{230, 224, 148};
constexpr Color dusk{14, 10, 44, 115};  // over the mosaic, so that the lines stand out
constexpr float titleSize = 36;
constexpr float lineSize = 18;
constexpr float lineGap = 20;
constexpr float sectionGap = 35;
constexpr float lineWidth = 460;
constexpr float bugY = 25;

// One block of the roll. Without a heading, the lines follow the larger gap directly.
struct Section {
    std::string heading;  ///< may be empty
    std::vector<std::string> lines;
};

/// An address as people write it: without its scheme or a closing slash.
std::string shortAddress(std::string_view url) {
    // In an address that starts with https the mark is found at 5, so 5 + 3 = 8 characters go.
    // Without a scheme nothing is cut off the front.
    if (const auto scheme = url.find("://"); scheme != url.npos) url.remove_prefix(scheme + 3);
    // Takes off one slash at most, and none from an empty text, for which ends_with() is false.
    if (url.ends_with('/')) url.remove_suffix(1);
    return std::string(url);
}

// The order here is the order on the screen. The texts are shown as they stand, without a look
// into the string tables.
std::vector<Section> sections(const Settings& settings) {
    const std::string team = "The Vexbane team";
    const std::string site = shortAddress(settings.siteUrl);
    return {
        {"", {"Vexbane: Gnashfall", "Version 1.0.2"}},
        {"",
         {"Developed by the Vexbane team", "Published by the Vexbane team", "© The Vexbane team",
          site + "/team"}},
        {"", {site, shortAddress(settings.facebookUrl), shortAddress(settings.twitterUrl)}},
        {"Producing and game direction:", {team}},
        {"Lead development:", {team}},
        {"Game design, level design and PR:", {team}},
        {"UI and web design, animation:", {team}},
        {"Illustrations and characters:", {team}},
        {"Game art and creature design:", {"The Vexbane team, with librsvg"}},
        {"Developers:", {team, "with SDL, Box2D, pugixml and JSON for Modern C++"}},
        {"Video and effects:", {team}},
        {"Music and sound:",
         {"The Vexbane team, with abcMIDI, FluidSynth, the FluidR3 sound bank and SoX", "fluidsynth.org"}},
        {"Naming, taglines and gameplay descriptions:", {team}},
        {"Game idea:", {team}},
        {"Website:", {team, "with curl, OpenSSL and WebKitGTK"}},
        {"Game testing:", {team, "with GoogleTest,", "Google Benchmark", "and cpp-httplib"}},
        {"Special thanks to:",
         {"The makers of the fonts Yanone Kaffeesatz, PT Sans Narrow and DejaVu",
          "The makers of Fontconfig, Ogg Vorbis, fmt, spdlog and CLI11", "And you, for guarding the plate!"}},
    };
}

void fillRoll(Game& game, Group& roll) {
    Sprite& bug = roll.addAt<Sprite>({contentCenter.x, bugY}, game.spritedefs.spriteData("PinkMamaBug"));
    bug.rotation = -90;
    bug.play("walk");

    // The first line lies a whole scaled bug height and one line gap below the bug's own place.
    float y = bug.size().y * bug.scale.y + bugY + lineGap;
    // Takes `y` by reference: each call places its line there and moves on by one gap, whatever
    // the size of the text.
    const auto addLine = [&](const std::string& text, Color color, float size = lineSize) {
        roll.addAt<RetinaText>({contentCenter.x, y}, RetinaTextParams{.text = text,
                                                                      .font = displayFont,
                                                                      .size = size,
                                                                      .textColor = color,
                                                                      .emboss = 1,
                                                                      .maxWidth = lineWidth});
        y += lineGap;
    };
    addLine("CREDITS", headingColor, titleSize);
    for (const Section& section : sections(game.vars)) {
        // The line before has already moved y by 20, so only 35 - 20 = 15 is added to make the
        // section gap 35.
        y += sectionGap - lineGap;
        if (!section.heading.empty()) addLine(section.heading, headingColor);
        for (const std::string& line : section.lines) addLine(line, white);
    }

    // A finger grabs the roll between the lines too.
    const Vec2 extent{contentSize.x, roll.size().y};
    // The height is read after the last line is in, so that the area covers the whole roll.
    // Centred on half its extent, it begins at the roll's origin, and at the back it stays beneath
    // the lines.
    roll.addAt<TouchArea>(extent / 2, extent).toBack();
}

}  // namespace

CreditsScreen::CreditsScreen(Game& game, const CreditsParams& params) : Screen(game.engine) {
    // The roll is far longer than the screen, and must not lie over the menu while the two slide.
    mask = contentArea;
    // The order of these children matters: the dusk goes over the picture but under the roll,
    // which keeps its full brightness.
    addAt<Image>(contentCenter, "images_iphone/bg/background3.jpg", contentSize);
    addAt<Rectangle>(contentCenter, contentSize, dusk);

    ScrollView& roll = add<ScrollView>(contentSize.y);
    fillRoll(game, roll);
    roll.start();

    // The bug's sprite data came from these definitions, which the callback disposes of.
    addBackToMenu(game, *this, params.gameMusic, [&game] { game.spritedefs.dispose(); });
}

}  // namespace vex
