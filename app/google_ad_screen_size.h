#pragma once
// GoogleADScreenSize: squeezes the game area to make room for an ad banner when the host asks.

#include <functional>

#include "engine/base/ref.h"
#include "engine/node/node.h"

/// Created on first use and never destroyed. The full-size flag goes false once, at the host's
/// first compression notice, and never back.
class GoogleADScreenSize {
public:
    static GoogleADScreenSize* getInstance();

    /// Remembers `node`; once compressed, squeezes it to 89 % of its height towards the bottom
    /// edge (anchor (0, 0), position at its lower-left corner), only once per node (tag 1000).
    void setScreenSize(engine::Node* node);
    /// Once compressed, squeezes the running scene the same way.
    void setScreenSize();
    /// Stores the callback the host's compression notice calls (replacing the previous one).
    void sceneScaleCallback(std::function<void()> callback);
    /// The host's "ADCompressionScreen" notice.
    void onCompressionNotice();

    [[nodiscard]] bool isFullSize() const { return fullSize_; }
    /// Forgets everything (tests only).
    static void resetForTests();

private:
    GoogleADScreenSize() = default;
    static void squeeze(engine::Node& node);

    bool fullSize_ = true;
    engine::Ref<engine::Node> target_;
    std::function<void()> callback_;
};
