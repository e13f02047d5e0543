/*
 * Shrinks scenes vertically once the host has sent its compression notice. The notice clears
 * fullSize_ and runs the stored callback; until then setScreenSize leaves nodes as they are.
 */
#include "app/google_ad_screen_size.h"

#include "engine/director/director.h"
#include "engine/node/scene.h"

namespace {
constexpr float kCompressedScaleY = 0.89f;
constexpr int kCompressedTag = 1000;

GoogleADScreenSize*& slot() {
    static GoogleADScreenSize* instance = nullptr;
    return instance;
}
}  // namespace

GoogleADScreenSize* GoogleADScreenSize::getInstance() {
    if (!slot()) slot() = new GoogleADScreenSize();
    return slot();
}

void GoogleADScreenSize::resetForTests() {
    delete slot();
    slot() = nullptr;
}

void GoogleADScreenSize::squeeze(engine::Node& node) {
    node.setPositionRelativeToAnchor(false);
    node.setAnchorPoint({0, 0});
    // The scale is set, not multiplied, so squeezing again changes nothing: a height of 1080 stays
    // at 961.2.
    node.setScaleY(kCompressedScaleY);
}

void GoogleADScreenSize::setScreenSize(engine::Node* node) {
    target_ = engine::Ref<engine::Node>(node);
    if (fullSize_ || !node) return;
    if (node->getTag() != kCompressedTag) squeeze(*node);
    node->setTag(kCompressedTag);
}

void GoogleADScreenSize::setScreenSize() {
    if (fullSize_) return;
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) squeeze(*scene);
}

void GoogleADScreenSize::sceneScaleCallback(std::function<void()> callback) {
    callback_ = std::move(callback);
}

void GoogleADScreenSize::onCompressionNotice() {
    // Cleared before the callback runs, so that a setScreenSize call made inside it already
    // squeezes.
    fullSize_ = false;
    if (callback_) callback_();
}
