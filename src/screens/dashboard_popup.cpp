/*
 * Shows the player's standing with the game network as pages to swipe through: the leaderboards
 * first, then the achievements in a grid of cards. The constructor of the pages builds everything
 * once from the standing it is handed, so later changes don't show until the pop-up is opened
 * anew. After that only the heading and the two arrows change, each time the page does. The
 * heading belongs to the pop-up itself and is lent to the pages by reference.
 */
#include "screens/dashboard_popup.h"

#include <fmt/core.h>

#include "screens/style.h"
#include "screens/swipe_view.h"
#include "services/achievements.h"
#include "services/services.h"

namespace vex {
namespace {

using Standing = GameNetwork::Standing;

constexpr Vec2 pageSize{480, 200};
constexpr float dotPitch = 12;
constexpr float headerY = -131;
constexpr float footerY = 135;

constexpr Color fadedInk{104, 96, 66};
constexpr Color bodyInk{51, 51, 51};
constexpr Color earnedCard{255, 246, 208};
constexpr Color emptyCard{190, 184, 143};

constexpr Vec2 rowSize{400, 33};
constexpr float rowPitch = 36.5f;

constexpr int columns = 3;
constexpr int cardsPerPage = 9;
constexpr Vec2 cardSize{152, 57};
constexpr Vec2 cardPitch{156, 61};
constexpr Vec2 badgeSize{38, 38};
constexpr float cardTextLeft = -29;
constexpr float cardTextWidth = 101;

/// The picture of a board or an achievement, by the start of its key. The first match counts.
std::string emblem(std::string_view key) {
    // A longer start has to stand above a shorter one that it contains: with "kill" ahead of
    // "kill_fly", the fly's own picture would never be found.
    constexpr std::pair<std::string_view, std::string_view> pictures[] = {
        {"story", "ui/perfect"},
        {"set_", "ui/waves"},
        {"surviv", "ui/time"},
        {"juice_spend", "ui/jar"},
        {"juice", "ui/juice"},
        {"levelset", "ui/waves"},
        {"all_stars", "ui/perfect"},
        {"kill_colorado", "powerups/bucket"},
        {"kill_fly", "powerups/treefrog_icon"},
        {"kill_ninja", "powerups/unmask_icon"},
        {"kill_combo", "powerups/finger_icon"},
        {"kill_frozen", "powerups/freeze_icon"},
        {"kill_spray", "powerups/spray_icon"},
        {"kill_electric", "powerups/electric_cover_icon"},
        {"kill", "ui/critters"},
        {"power_shield", "powerups/cover_icon"},
        {"power_all", "powerups/knife_icon"},
        {"night_fight", "ui/time"},
        {"social", "ui/medal"},
    };
    // Tested before the table, so that a key such as "story_allstars" gets the star and not the
    // picture for "story".
    if (key.ends_with("_allstars")) return starImage(true);
    const auto match =
        std::ranges::find_if(pictures, [&](const auto& entry) { return key.starts_with(entry.first); });
    return fmt::format("images_iphone/{}.png", match == std::end(pictures) ? "ui/star" : match->second);
}

Image& addEmblem(Group& parent, Vec2 where, std::string_view key, float side) {
    Image& image = parent.addAt<Image>(where, emblem(key));
    // Fits the longer side into `side` but enlarges by no more than 1.2. For a side of 32, a
    // picture of 64 by 48 is scaled by 0.5, while one of 20 by 20 would need 1.6 and stops at 1.2,
    // which makes it 24 wide.
    image.setScale(std::min(1.2f, side / std::max(image.size().x, image.size().y)));
    return image;
}

/// A rounded card, to be tinted.
TextureRef renderPlate(Engine& engine, Vec2 size) {
    // The brown shape lies 1.5 lower than the white one and shows as a thick bottom edge. For 400
    // by 33 both are 399 by 31, so the brown one ends at 2 + 31 = 33, flush with the picture. The
    // half-unit inset leaves room for the outline, and the white fill takes on the tint's colour.
    const std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}">)"
        R"(<rect x="0.5" y="2" width="{2}" height="{3}" rx="7" fill="#8c7f55"/>)"
        R"(<rect x="0.5" y="0.5" width="{2}" height="{3}" rx="7" fill="#fff" stroke="#a2966a"/></svg>)",
        size.x, size.y, size.x - 1, size.y - 2);
    return engine.backend.graphics().renderSvg(svg, size);
}

void addBoard(Game& game, Group& row, const TextureRef& plate, const Leaderboard& board,
              const Standing& standing) {
    // A board without an entry has no score yet: its row turns grey, its ink fades and a dash
    // stands in for the figure.
    const auto best = standing.best.find(board.id);
    const bool hasScore = best != standing.best.end();
    row.add<Image>(plate, rowSize).tint = hasScore ? earnedCard : emptyCard;
    addEmblem(row, {-180, -1}, board.key, 24);

    const auto addText = [&](float x, std::string text, Align align, float maxWidth) {
        row.addAt<RetinaText>({x, -1}, RetinaTextParams{.text = std::move(text),
                                                        .font = displayFont,
                                                        .size = 21,
                                                        .textColor = hasScore ? inkColor : fadedInk,
                                                        .align = align,
                                                        .maxWidth = maxWidth});
    };
    addText(-160, game.translate(fmt::format("leaderboard_{}", board.key)), Align::left, 230);
    addText(186, hasScore ? best->second.displayText : "–", Align::right, 105);
}

void addAchievement(Game& game, Group& card, const TextureRef& plate, const Achievement& achievement,
                    bool isUnlocked) {
    card.add<Image>(plate, cardSize).tint = isUnlocked ? earnedCard : emptyCard;
    constexpr Vec2 badge{-53, -1};
    card.addAt<Image>(badge, uiImage("powerup_bg.png"), badgeSize);
    Image& picture = addEmblem(card, badge, achievement.key, 32);
    if (!isUnlocked) picture.tint = {130, 120, 110};
    // A small star or lock sits on the badge's lower right corner, at {-53 + 13, -1 + 14} = {-40,
    // 13}.
    card.addAt<Image>(badge + Vec2{13, 14}, isUnlocked ? starImage(true) : uiImage("lock.png"))
        .setScale(0.65f);

    card.addAt<RetinaText>(
        {cardTextLeft, -16},
        RetinaTextParams{.text = game.translate(fmt::format("achievement_{}", achievement.key)),
                         .font = displayFont,
                         .size = 15,
                         .textColor = inkColor,
                         .align = Align::left,
                         .maxWidth = cardTextWidth});
    // The threshold is handed to translate() along with the goal's key, to be put into the text.
    Text& goal = card.addAt<Text>(
        {cardTextLeft, -7}, game.translate(achievement.goal, achievement.threshold),
        TextStyle{.font = game.vars.labelFont, .size = 11, .align = Align::left, .wrapWidth = cardTextWidth},
        bodyInk);
    // Anchored at its top left, a goal that wraps grows downwards and doesn't move up into the
    // title.
    goal.setReferencePoint(anchor::topLeft);
}

/// The pages, which keep the heading and the two arrows around them up to date.
class Pages : public SwipeView {
public:
    Pages(Game& game, const Standing& standing, RetinaText& heading)
        : SwipeView(game.engine, pageSize, dotPitch),
          heading(heading),
          boardsHeading(game.translate("BEST SCORES")) {
        // Each plate is rendered once and shared by all rows or cards, which differ only in their
        // tint.
        const TextureRef rowPlate = renderPlate(engine, rowSize);
        const TextureRef cardPlate = renderPlate(engine, cardSize);

        Group& boards = addSlide<Group>();
        // Rows start two above the middle. Five boards run from 36.5 * -2 - 4 = -77 to 36.5 * 2 -
        // 4 = 69.
        for (int row = -2; const Leaderboard& board : leaderboards()) {
            addBoard(game, boards.addAt<Group>({0, rowPitch * row++ - 4}), rowPlate, board, standing);
        }

        int unlocked = 0;
        for (int index = 0; const Achievement& achievement : achievements()) {
            // The place on the page starts again at 0 after nine cards, which is also when a new
            // slide is due. Index 13 has place 4, column 4 % 3 - 1 = 0 and row 4 / 3 - 1 = 0, the
            // centre card at {0, -4}.
            const int place = index++ % cardsPerPage;
            if (place == 0) addSlide<Group>();
            const Vec2 center{cardPitch.x * (place % columns - 1), cardPitch.y * (place / columns - 1) - 4};
            const bool isUnlocked = standing.unlocked.contains(achievement.id);
            // Slides are numbered from 1, so the count is also the number of the newest slide.
            addAchievement(game, slide(slideCount()).addAt<Group>(center), cardPlate, achievement,
                           isUnlocked);
            unlocked += isUnlocked;
        }
        // Has to wait for the loop above, which counts the unlocked ones.
        achievementsHeading = game.translate("ACHIEVEMENTS: %d OF %d", unlocked, std::ssize(achievements()));

        // onPageChanged() goes through both arrow pointers and reads the achievements' heading, so
        // all three are set before the first jump.
        back = &addArrow(game, "btnPreviousPage", -1);
        forth = &addArrow(game, "btnNextPage", 1);
        jumpToImage(1);
    }

private:
    Button& addArrow(Game& game, std::string id, int direction) {
        // Reads the current page at the time of the press. The arrow that would lead past either
        // end is hidden by onPageChanged().
        ButtonParams params =
            iconButton("btn_next", 40, [=, this] { slideTo(getCurrentScreen() + direction); });
        params.id = std::move(id);
        Button& button = addAt<Button>({210.0f * direction, footerY}, game, std::move(params));
        // A direction of -1 mirrors the picture, so one image serves both arrows.
        button.scale.x = direction;
        return button;
    }

    // The current page rests at 0 and its neighbours one page width away: with page 2 current,
    // page 3 is at 480.
    float restX(int number) const override { return (number - getCurrentScreen()) * pageSize.x; }

    void onPageChanged() override {
        heading.updateText(getCurrentScreen() == 1 ? boardsHeading : achievementsHeading);
        back->isVisible = getCurrentScreen() > 1;
        forth->isVisible = getCurrentScreen() < slideCount();
    }

    RetinaText& heading;
    std::string boardsHeading;
    std::string achievementsHeading;
    Button* back = nullptr;
    Button* forth = nullptr;
};

}  // namespace

DashboardPopup::DashboardPopup(Game& game, Services& services, const DashboardParams& params)
    : Popup(game, params.place) {
    popupBgWide(game, *this, paperColor);
    addBackButton([this] { close(); });
    addAt<RetinaText>(
        {0, footerY},
        RetinaTextParams{
            .text = "Vexbane: Gnashfall", .font = displayFont, .size = 20, .textColor = paperColor});
    // Made without a text and before the pages, which keep a reference to it and fill it in.
    RetinaText& heading = addAt<RetinaText>(
        {0, headerY}, RetinaTextParams{.font = displayFont, .size = 30, .emboss = 1, .maxWidth = 350});
    add<Pages>(game, services.gameNetwork.standing(), heading);
}

}  // namespace vex
