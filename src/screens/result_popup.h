#pragma once

#include "core/ui/popup.h"
#include "core/ui/screen_params.h"
#include "screens/count_up.h"
#include "screens/result_style.h"

namespace vex {

class Services;
class Social;

/// What the three result pop-ups share: the green sheet with its title, rows of statistics, count-ups that
/// run one after the other once it is open, and the row of buttons. "btnMenu", "btnRestart" and "btnNext"
/// close it with their continuation; "btn_twitter" and "btn_facebook" leave it open.
class ResultPopup : public Popup {
protected:
    struct Sharing {
        void (Social::*twitter)();
        void (Social::*facebook)();
        float buttonSide = 44;
    };

    /// What stands in the bottom-right corner, at the end of the row of buttons.
    enum class Corner { restart, next, badge };

    ResultPopup(Game& game, const PopupPlace& place);

    void addTitle(std::string text, float maxWidth = results::widestLine);

    /// A centred yellow line.
    void addNote(float y, std::string text, float size, float maxWidth = results::widestLine);
    void addStatistic(float y, std::string_view icon, std::string_view labelKey, std::string figure,
                      Color color);
    void addCountUp(float y, std::vector<CountUp::Phase> phases, std::string_view captionKey, Color color);
    void addBestScoreBadge(Vec2 at);
    void addButtons(Services& services, const Sharing& sharing, const WindowParams& choices, Corner corner);

private:
    void onOpened() override { startCountUp(0); }
    void onClosing() override;
    void startCountUp(std::size_t index);

    std::vector<CountUp*> countUps;
};

}  // namespace vex
