#include "app/start_failure.h"

#include <algorithm>

#include "app/pixel_text.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/director/director.h"
#include "engine/node/color_layer.h"

namespace {

constexpr engine::Color4B kBackground{40, 40, 70, 255};
constexpr engine::Color3B kTextColor{255, 255, 255};
constexpr float kMargin = 60;

struct MessageLine {
    float height;     // of the line's middle, as a share of the screen's height
    float pixelSize;  // at most; a long line is made smaller to fit the width
};
// The middle of the screen stays plain background, which a test of the desktop window looks at.
constexpr MessageLine kHeadline{0.66f, 12};
constexpr MessageLine kFileLine{0.42f, 6};
constexpr MessageLine kHintLine{0.3f, 5};

void addLine(engine::Node& screen, const std::string& text, MessageLine line,
             engine::Size visible) {
    const float columns = static_cast<float>(text.size() * PixelText::kAdvance);
    const float fitting = columns > 0 ? (visible.width - 2 * kMargin) / columns : line.pixelSize;
    auto label = PixelText::create(text, std::min(line.pixelSize, fitting));
    if (!label) return;
    label->setColor(kTextColor);
    label->setPosition(visible.width / 2, visible.height * line.height);
    screen.addChild(label);
}

}  // namespace

bool StartFailure::init(const std::string& damagedFile) {
    if (!Scene::init()) return false;
    auto* director = engine::Director::getInstance();
    director->getAudioEngine().stopBackgroundMusic();
    engine::log(engine::LogPriority::Error, "startFailure",
                "the title cannot be shown: " + damagedFile + " is missing or damaged");

    const engine::Size visible = director->getVisibleSize();
    if (auto background = engine::ColorLayer::create(kBackground, visible.width, visible.height))
        addChild(background);
    addLine(*this, "The game could not start", kHeadline, visible);
    addLine(*this, damagedFile + " is missing or damaged", kFileLine, visible);
    addLine(*this, "Please install the game again. Press back to leave.", kHintLine, visible);
    return true;
}
