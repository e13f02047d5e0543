#pragma once
// FrontEndTest: scenario tests of the splash, the title, the intro, the hub and the album with
// the shipped resources. On top of SceneTest it starts the front-end scenes and finds the hub
// and the album layer inside it.

#include <gtest/gtest.h>

#include "engine/node/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "frontend/album.h"
#include "frontend/entrance_interface.h"
#include "frontend/main_interface.h"
#include "frontend/passing_animation.h"
#include "tests/game/scene_test.h"

class FrontEndTest : public SceneTest {
protected:
    void runTitle() { runScene(EntranceInterface::createScene()); }
    void runIntro() { runScene(PassingAnimation::createScene()); }
    void runHub() { runScene(MainInterface::createScene()); }

    /// The hub when it is the scene shown, else null.
    [[nodiscard]] MainInterface* hub() const { return dynamic_cast<MainInterface*>(shownScene()); }
    /// The album layer inside the shown hub, or null.
    [[nodiscard]] Album* album() const {
        MainInterface* h = hub();
        if (!h) return nullptr;
        for (const auto& child : h->getChildren())
            if (auto* a = dynamic_cast<Album*>(child.get())) return a;
        return nullptr;
    }

    static constexpr const char* kHomeMusic = "music Music/bgm_home.mp3";
    static constexpr const char* kAlbumMusic = "music Music/bgm_album.mp3";
};
