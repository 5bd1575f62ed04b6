#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/display/display_object.h"

namespace vex {

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;  ///< from left to right
    std::function<void(int buttonIndex)> onClose;
};

/// Modal messages over the game, one at a time and in the order of their arrival. While one shows it takes
/// every touch; the game's frames go on beneath it.
class Alerts {
public:
    explicit Alerts(Engine& engine) : engine(engine) {}

    /// `onClose` is given the index of the button, counted from 0, once the alert has gone. It may be called
    /// long after its caller has: let it hold handles. Without any buttons the alert gets "OK".
    void show(std::string title, std::string message, std::vector<std::string> buttons,
              std::function<void(int buttonIndex)> onClose = {});

    /// The alert on the screen, or null.
    const Alert* current() const { return queue.empty() ? nullptr : &queue.front(); }

    /// The middle of one of its buttons, on the screen.
    Vec2 buttonPosition(int buttonIndex) const;

private:
    class View;

    void showFirst();
    void close(int buttonIndex);

    Engine& engine;
    std::deque<Alert> queue;
    View* view = nullptr;
};

}  // namespace vex
