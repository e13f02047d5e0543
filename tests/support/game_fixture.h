#pragma once
// GameFixture: the base of every scenario test. A fresh engine, a fresh writable folder, the
// built resources, recorded sound and a fixed random seed for each test, and helpers that drive
// the game as the headless runner does (design coordinates, 1/60 s frames).

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/ref.h"
#include "engine/input/touch.h"
#include "engine/node/scene.h"
#include "engine/storage/key_value_store.h"
#include "platform/null/recording_audio.h"
#include "tests/support/temp_folder.h"

class GameFixture : public ::testing::Test {
protected:
    /// The seed both random generators get before each test.
    static constexpr unsigned kSeed = 12345;

    void SetUp() override;
    void TearDown() override;

    /// Runs `scene` as the first scene (at once, as the launch does).
    void runScene(std::shared_ptr<engine::Scene> scene);
    /// Advances `n` frames of 1/60 s.
    void frames(int n);
    /// Advances round(s × 60) frames; a negative time is logged and advances nothing.
    void seconds(double s);

    /// Each queues one touch event and runs one frame, so the event has been handled when the
    /// call returns.
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id, float x, float y);
    /// Queues an event without running a frame: events queued together are handled in the
    /// same frame (two fingers moving at once).
    void queueTouch(engine::TouchPhase phase, int id, float x, float y);
    /// Down, one frame, up at the same point, one frame.
    void tap(float x, float y);
    /// A tap at centreOf(path), as the runner's `tapnode`.
    void tapNode(std::string_view path);
    /// The number of the frame (the director's frame count once it has run) that handles the
    /// last finger lifted through these helpers; 0 before any. Timed checks count from it.
    [[nodiscard]] std::uint64_t releaseFrame() const { return releaseFrame_; }

    /// The scene the game shows: the running scene, or during a transition the incoming one.
    [[nodiscard]] engine::Scene* shownScene() const;
    /// The first node, depth first from the shown scene, whose chain of names ends with the
    /// names of `path` ("btnNode/returnBtn"); null if none.
    [[nodiscard]] engine::Node* findNode(std::string_view path) const;
    /// The centre of the world bounding box of the node at `path`; a test failure naming the
    /// path, and a point off the screen, when there is no such node.
    [[nodiscard]] engine::Vec2 centreOf(std::string_view path) const;
    /// As findNode, as a handle of kind T; empty if absent or of another kind.
    template <class T>
    [[nodiscard]] engine::Ref<T> find(std::string_view path) const {
        return engine::Ref<T>(dynamic_cast<T*>(findNode(path)));
    }

    /// The progress store, read from and written to this test's own folder.
    [[nodiscard]] engine::KeyValueStore& store() const;
    /// The audio calls since the last call of sounds(), oldest first.
    [[nodiscard]] std::vector<engine::AudioCall> sounds();
    /// The recorder the director plays through (queries, or calls without taking them). A test
    /// that installs another audio engine gets a failure and an empty stand-in here.
    [[nodiscard]] engine::RecordingAudio& audio();
    /// This test's writable folder, ending with '/'.
    [[nodiscard]] const std::string& writableFolder() const { return writable_; }
    /// The names of the files in the writable folder, sorted.
    [[nodiscard]] std::vector<std::string> writableFiles() const;

private:
    std::optional<testing_support::TempFolder> writableFolder_;
    std::string writable_;
    std::unique_ptr<engine::RecordingAudio> standIn_;
    std::uint64_t releaseFrame_ = 0;
};
