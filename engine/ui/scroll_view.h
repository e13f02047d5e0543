#pragma once
// The scroll view widget.
#include "engine/ui/containers.h"
