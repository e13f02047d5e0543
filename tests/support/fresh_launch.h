#pragma once
// A new launch of the game inside a program that keeps running: what a relaunched app would find
// fresh. Used by the programs that play the game for a long time and start it again when a
// script chooses "Yes" in the exit window (the soak, the runner's fuzzer).

#include "app/admob_helper.h"
#include "app/google_ad_screen_size.h"
#include "app/host_bridge.h"
#include "engine/director/director.h"
#include "engine/storage/key_value_store.h"
#include "services/switch_sprite.h"

namespace testing_support {

/// Ends the director's scenes and the app's singletons, and reads the store again from its
/// file, as a new process would. The caller then starts the game app as the host does.
inline void resetForFreshLaunch() {
    engine::Director::getInstance()->reset();
    SwitchSprite::destroyInstance();
    GoogleADScreenSize::resetForTests();
    AdmobHelper::isAdShowing = false;
    setHostStaticCaller(nullptr);
    engine::KeyValueStore::getInstance().reload();
}

}  // namespace testing_support
