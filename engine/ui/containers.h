#pragma once
// The container widgets together: the scroll view and the panel.

#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
