#pragma once
// The panel widget.
#include "engine/ui/containers.h"
