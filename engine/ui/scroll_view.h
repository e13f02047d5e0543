#pragma once
// ScrollView: a container widget with a scroll-bar switch, used without scrolling.

#include "engine/ui/widget.h"

namespace engine::ui {

/// Holds its children and draws nothing itself. The game never scrolls it: it only switches the
/// bar and touch off. Touch-enabled from the start, so it swallows touches on its empty area
/// until touch is switched off.
class ScrollView : public Widget {
public:
    static std::shared_ptr<ScrollView> create() { return makeNode<ScrollView>(); }
    bool init() override {
        setTouchEnabled(true);
        return true;
    }
    [[nodiscard]] std::string_view getTypeName() const override { return "ScrollView"; }

    /// Whether the scroll bar would show (on by default); only kept, never drawn.
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBar_; }

private:
    bool scrollBar_ = true;
};

}  // namespace engine::ui
