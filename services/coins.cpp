#include "services/coins.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/node/sprite.h"
#include "engine/storage/key_value_store.h"
#include "engine/ui/atlas_label.h"
#include "services/progress_keys.h"
#include "services/switch_sprite.h"

using namespace engine;

namespace coins {

namespace {

KeyValueStore& store() { return KeyValueStore::getInstance(); }

/// Kept free at each end of the counter's box: the rounded ends of its frame.
constexpr float kCounterEnds = 24.f;

/// The widest the label may be so that it stays inside its parent's content box, short of its
/// rounded ends, or infinity when nothing limits it (no parent, a parent too small, a label
/// placed outside it).
float widthInsideParent(const ui::AtlasLabel& money) {
    constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    const Node* parent = money.getParent();
    if (!parent) return kUnlimited;
    const float left = kCounterEnds, right = parent->getContentSize().width - kCounterEnds;
    const float x = money.getPositionX();
    if (x <= left || x >= right) return kUnlimited;
    const float leftShare = money.isPositionRelativeToAnchor() ? money.getAnchorPoint().x : 0.f;
    float room = kUnlimited;
    if (leftShare > 0) room = std::min(room, (x - left) / leftShare);
    if (leftShare < 1) room = std::min(room, (right - x) / (1 - leftShare));
    return room;
}

/// Narrows the label to fit its parent; its height, the scene file's, is the scale it rests at.
void fitCounter(ui::AtlasLabel& money) {
    const float resting = money.getScaleY();
    const float width = money.getContentSize().width;
    if (resting <= 0 || width <= 0) return;
    const float room = widthInsideParent(money);
    money.setScaleX(std::min(resting, room / width));
}

void showMinus(ui::AtlasLabel& money, bool negative) {
    Node* minus = money.getChildByName(kMinusName);
    if (!negative) {
        if (minus) minus->setVisible(false);
        return;
    }
    if (!minus) {
        auto sprite = Sprite::create(kMinusPicture);  // logs a missing picture
        if (!sprite) return;
        money.addChild(sprite, 0, kMinusName);
        minus = sprite.get();
    }
    // The atlas leaves the '-' cell empty; the sign fills it.
    const Size size = money.getContentSize();
    const float cell =
        money.getString().empty() ? 0.f : size.width / static_cast<float>(money.getString().size());
    minus->setPosition(cell / 2, size.height / 2);
    minus->setVisible(true);
}

}  // namespace

std::int32_t total() { return store().getInt(keys::goldCoinsNum); }

std::int32_t writeTotal(std::int32_t from, std::int32_t delta, const AlongWith& alongWith) {
    const std::int32_t after = saturatedSum(from, delta);
    if (std::int64_t{from} + delta != after) {
        log(LogPriority::Warn, "coins",
            "the coin total " + std::to_string(from) + " cannot change by " +
                std::to_string(delta) + "; it stops at " + std::to_string(after));
    }
    AlongWith values = alongWith;
    values.emplace_back(keys::goldCoinsNum, after);
    store().setMany(values);
    return after;
}

std::int32_t addToTotal(std::int32_t delta, const AlongWith& alongWith) {
    return writeTotal(total(), delta, alongWith);
}

void refreshCounter(ui::AtlasLabel& money) {
    const std::int32_t shown = total();
    money.setString(std::to_string(shown));
    fitCounter(money);
    showMinus(money, shown < 0);
}

bool checkPurchase(std::int32_t total) {
    if (total >= kPrice) return true;
    SwitchSprite* sound = SwitchSprite::getInstance();
    sound->stopSe();
    sound->playVoiceSounds(playVoiceSe::voiceGoldNotEnough);
    return false;
}

void prepareReward() {
    store().setMany({{keys::goldCoinsGetNum, 0}, {keys::goldCoinsOverplusNum, kRewardCoins}});
}

}  // namespace coins
