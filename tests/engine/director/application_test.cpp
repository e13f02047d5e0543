#include "engine/director/application.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

class TestApp final : public Application {
public:
    bool onLaunchFinished() override { return true; }
    void onEnteredBackground() override {}
    void onWillEnterForeground() override {}
};

TEST(Application, NewestObjectIsTheInstanceAndAnOlderOneLeavingKeepsIt) {
    EXPECT_EQ(Application::getInstance(), nullptr);
    auto first = std::make_unique<TestApp>();
    EXPECT_EQ(Application::getInstance(), first.get());
    // A second start of the library: the holder builds the new object, then drops the old.
    auto second = std::make_unique<TestApp>();
    EXPECT_EQ(Application::getInstance(), second.get());
    first.reset();
    EXPECT_EQ(Application::getInstance(), second.get());
    second.reset();
    EXPECT_EQ(Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace engine
