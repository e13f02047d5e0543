#pragma once
// FrameLoopTest: the base of engine tests that drive the director frame by frame.

#include <gtest/gtest.h>

#include "engine/director/director.h"

namespace testing_support {

/// Resets the director before and after each test, so that no scene, action, listener or timer
/// of one test reaches the next. A fixture that sets up more calls these first and last.
class FrameLoopTest : public ::testing::Test {
protected:
    void SetUp() override { director()->reset(); }
    void TearDown() override { director()->reset(); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    /// Runs `n` frames of the main loop: input, scheduler, drawing, as on the device.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->mainLoop();
    }
};

}  // namespace testing_support
