#pragma once
// Panel: a plain container widget.

#include "engine/ui/widget.h"

namespace engine::ui {

/// Holds its children and draws nothing itself. Touch is off by default; switched on, it takes
/// the touches that land on it (a full-screen background keeps them from the scene below).
class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create() { return makeNode<Panel>(); }
    [[nodiscard]] std::string_view getTypeName() const override { return "Panel"; }
};

}  // namespace engine::ui
