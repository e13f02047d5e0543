#pragma once
// The scenes the lower layers reach without naming them, registered once at start-up.

/// Registers the hub (MainInterface) as the scene every level and reward leaves for.
void registerGameScenes();
