#pragma once

#include <vector>

#include "core/ui/widgets.h"

namespace vex {

/// A line of a result pop-up that pours amounts into a total, one after the other. Each shows as a row that
/// runs down to 0 and fades; after the last, the total's caption takes the row's place.
class CountUp : public Group {
public:
    struct Phase {
        std::string_view label;  ///< a key of the string tables
        Amount amount = 0;
        Amount pace = 0;  ///< how much is counted in one and a half seconds
    };

    /// There is at least one phase. The origin is the middle of the row.
    CountUp(Game& game, std::vector<Phase> phases, std::string_view captionKey, Color color);

    void start(std::function<void()> whenDone = {});

    /// Leaves the figures where they are, for good.
    void stop() { running.cancel(); }

private:
    void startPhase();
    void count(Seconds frameTime);
    void endPhase();
    void showNext();

    Game& game;
    const std::vector<Phase> phases;
    RetinaText& label;
    RetinaText& figure;
    RetinaText& caption;
    RetinaText& total;
    std::function<void()> onDone;

    std::size_t phase = 0;
    Amount banked = 0;  // by the phases before
    Amount counted = 0;
    Subscription running;  // the counting, or the fade after it
};

}  // namespace vex
