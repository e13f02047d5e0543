#pragma once
// Container widgets: a scroll view used as a plain container, and a panel.

#include "engine/ui/widget.h"

namespace engine::ui {

/// Holds its children; the game never scrolls it, it only switches its bar and touch off.
class ScrollView : public Widget {
public:
    static std::shared_ptr<ScrollView> create() { return makeNode<ScrollView>(); }
    [[nodiscard]] std::string_view getTypeName() const override { return "ScrollView"; }
    bool init() override {
        setTouchEnabled(true);
        return true;
    }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    [[nodiscard]] bool isScrollBarEnabled() const { return scrollBar_; }

private:
    bool scrollBar_ = true;
};

/// A plain container; with touch enabled it takes the touches that land on it (an album's
/// background keeps them from the hub below).
class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create() { return makeNode<Panel>(); }
    [[nodiscard]] std::string_view getTypeName() const override { return "Panel"; }
};

}  // namespace engine::ui
