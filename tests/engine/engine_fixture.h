#pragma once

#include <gmock/gmock.h>

#include "engine/display/shapes.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"

namespace vex {

/// An empty stage on the headless back-end.
class EngineTest : public testing::Test {
protected:
    explicit EngineTest(HeadlessOptions options = {}) : backend(std::move(options)) {}

    HeadlessBackend backend;
    Engine engine{backend, 1};
    Group& stage = engine.stage;
    Lifetime owner;
};

}  // namespace vex
