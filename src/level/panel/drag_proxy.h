#pragma once

#include <functional>
#include <memory>

#include "core/record.h"
#include "engine/display/display_object.h"

namespace vex {

class Battlefield;
class DragProxy;

/// Sees every phase of a drag. If it places the power-up, it says so in the proxy's `result`.
using DropHandler = std::function<void(DragProxy&, const TouchEvent&)>;

/// How a record holds its `onDragDrop`.
using DropHandlerRef = std::shared_ptr<const DropHandler>;

/// The icon of a power-up on its way from the panel to the battlefield. It has one finger to itself, and
/// swells and vanishes when that finger lets go.
class DragProxy : public Group {
public:
    enum class Result { canceled, used };

    /// Takes over the finger of `touch`. `onRelease` follows the drop handler's last call.
    DragProxy(Engine& engine, Record config, const TouchEvent& touch, DropHandler onDragDrop,
              std::function<void(const DragProxy&)> onRelease);

    const Record config;
    Result result = Result::canceled;

private:
    void handleTouch(const TouchEvent& touch);

    TouchId touchID;
    DropHandler onDragDrop;
    std::function<void(const DragProxy&)> onRelease;
};

/// The drop handler of the frogs: it offers the frog to the holders around the food.
DropHandlerRef frogDropHandler(Battlefield& battlefield);

}  // namespace vex
