#pragma once
// SplashFiles: a scenario test whose resource folder holds a small splash: the layout with its
// box, the box's timeline with the event frame "123", the logo and the paper pieces.

#include <string>

#include "services/numbered.h"
#include "tests/game/game_test.h"

class SplashFiles : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        writeSplash(R"([ { "frame": 30, "name": "123" } ])", 90);
    }

    /// Writes the splash files; the box's timeline lasts `duration` frames with `events`.
    void writeSplash(const std::string& events, int duration) {
        writeResource("Loading/LoadingLayer.csb", R"({
          "format": "cakeparade-scene", "version": 1,
          "root": { "name": "root", "size": [1136, 640], "children": [
            { "name": "Box", "position": [568, 200], "size": [400, 300], "children": [
              { "name": "OuterBoxNode", "position": [200, 150] },
              { "kind": "Sprite", "name": "Pebble", "picture": "Loading/pebble.png",
                "position": [200, 300], "scale": 0.2, "visible": false }
            ] }
          ] }
        })");
        writeResource("Loading/Box.csb", R"({
          "format": "cakeparade-scene", "version": 1, "root": { "name": "Box" },
          "timeline": { "duration": )" + std::to_string(duration) +
                                             R"(, "events": )" + events + "} }");
        writePicture("Loading/pebble.png", {64, 64});
        for (int n = 1; n <= 4; ++n) writePicture(numbered("Loading/Zhi", n, ".png"), {8, 8});
    }
};
