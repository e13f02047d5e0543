/*
 * Keeps ownership of numbered items as one boolean per item in the store and tints item nodes to
 * match. Reading and granting share the same key builder and range test, so a number outside its
 * family never reaches the store through them.
 */
#include "services/lockable.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/node/node.h"
#include "engine/storage/key_value_store.h"
#include "services/numbered.h"

using namespace engine;

namespace {
bool inFamily(const LockFamily& family, int n) { return n >= 1 && n <= family.count; }
}  // namespace

std::string lockKey(const LockFamily& family, int n) { return numbered(family.prefix, n); }

bool owns(const LockFamily& family, int n) {
    return inFamily(family, n) && KeyValueStore::getInstance().getBool(lockKey(family, n), false);
}

void grant(const LockFamily& family, int n) {
    if (!inFamily(family, n)) {
        log(LogPriority::Warn, "coins",
            "no item " + std::to_string(n) + " in the family " + family.prefix);
        return;
    }
    KeyValueStore::getInstance().setBool(lockKey(family, n), true);
}

// Only true is ever written, so items bought later stay owned; a family with ownedFromStart 3
// contributes numbers 1, 2 and 3.
void grantStartingItems(const std::vector<const LockFamily*>& families) {
    std::vector<std::pair<std::string, KeyValueStore::Value>> owned;
    for (const LockFamily* family : families)
        for (int n = 1; n <= family->ownedFromStart; ++n)
            owned.emplace_back(lockKey(*family, n), true);
    KeyValueStore::getInstance().setMany(owned);
}

void showLockLook(Node& item, bool locked) {
    item.setColor(locked ? kLockedTint : kOwnedTint);
    item.find<Node>("lock")->setVisible(locked);
}

void showLockLook(Node& item, const LockFamily& family, int n) {
    // The store holds true for owned, the look wants locked, hence the negation.
    showLockLook(item, !owns(family, n));
}
