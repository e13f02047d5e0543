/*
 * Audits the running game against a second ledger kept outside it. After each frame a snapshot of
 * the store is compared with the one before: purchased lock keys turning true are charged, a
 * falling reward counter is credited, and the coin total must match the sum. The same pass sets a
 * deadline at a reward's last coin, which the scene check clears when the hub appears. After each
 * event the files on disk are compared with a snapshot too. Breaches are collected and nothing
 * stops here; the caller reads the list.
 */
#include "tests/soak/soak_watch.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>

#include "app/shown_scene.h"
#include "engine/director/director.h"
#include "engine/node/scene.h"
#include "engine/render/texture.h"
#include "engine/storage/key_value_store.h"
#include "services/lockable.h"
#include "services/progress_keys.h"

namespace fs = std::filesystem;

namespace soak {
namespace {

// How long the hub may take to come after a reward's last coin: the longest wait (1.0 s after
// the party's last tap) and the fade's first half, with room to spare.
constexpr std::uint64_t kHubAfterRewardFrames = 3 * 60;

// isPurchase looks up here how many items of a family are free. A lock key of a family not listed
// falls through to its last line and counts as bought.
constexpr LockFamily kFamilies[] = {
    kHeadwearLocks, kHairLocks,      kClothLocks,    kWallpaperLocks, kBalloonLocks, kFoodLocks,
    kPlateLocks,    kCakeDownLocks,  kCakeUpLocks,   kDecorateLocks,  kCakeBoxLocks, kGiftLocks,
    kGiftBoxLocks,  kNotepaperLocks, kEnvelopeLocks, kPasterLocks,
};

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

std::optional<int> numberAfter(std::string_view text, std::string_view prefix,
                               std::string_view suffix = {}) {
    // The length test keeps prefix and suffix from overlapping and the subtraction below from
    // wrapping. "reloadImage_12.png" gives 12; missing digits, trailing letters or an overflowing
    // number give nullopt, while a minus sign is accepted.
    if (!startsWith(text, prefix) || text.size() < prefix.size() + suffix.size() ||
        text.substr(text.size() - suffix.size()) != suffix)
        return std::nullopt;
    const std::string_view digits =
        text.substr(prefix.size(), text.size() - prefix.size() - suffix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return n;
}

// A lock key whose turning true is a purchase, not an item every visit grants. The table spots
// of the party's dishes share the prefix but are not items.
bool isPurchase(const std::string& key) {
    if (startsWith(key, keys::isLockFoodLocation)) return false;
    for (const LockFamily& family : kFamilies) {
        if (const auto n = numberAfter(key, family.prefix)) return *n > family.ownedFromStart;
    }
    // "isLockPackaging" + gift + "_" + step + "_" + option: option 1 of every step is granted.
    if (startsWith(key, "isLockPackaging")) return key.substr(key.size() - 2) != "_1";
    return startsWith(key, "isLock");
}

// Wider than isPurchase: free items count as well, since they too must not be locked again.
bool isLockKey(const std::string& key) {
    return startsWith(key, "isLock") && !startsWith(key, keys::isLockFoodLocation);
}

std::optional<std::int32_t> intAt(const engine::StoreEntries& store, const char* key) {
    const auto it = store.find(key);
    if (it == store.end()) return std::nullopt;
    if (const auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return std::nullopt;
}

bool trueAt(const engine::StoreEntries& store, const std::string& key) {
    const auto it = store.find(key);
    if (it == store.end()) return false;
    const auto* v = std::get_if<bool>(&it->second);
    return v && *v;
}

engine::StoreEntries storeNow() {
    engine::StoreEntries entries;
    for (auto& [key, value] : engine::KeyValueStore::getInstance().entries())
        entries.emplace(key, value);
    return entries;
}

std::string describe(const engine::StoreValue& v) {
    if (const auto* b = std::get_if<bool>(&v)) return *b ? "true" : "false";
    return std::to_string(std::get<std::int32_t>(v));
}

std::uint64_t frameNow() { return engine::Director::getInstance()->getFrameCount(); }

}  // namespace

Watch::Watch(std::string writableFolder) : writable_(std::move(writableFolder)) {}

void Watch::breach(std::string what) {
    breaches_.push_back("frame " + std::to_string(frameNow()) + ": " + std::move(what));
}

void Watch::afterFrame() {
    const engine::StoreEntries store = storeNow();
    watchCoins(store);
    watchScene();
    // Comes last, because watchCoins needs the frame before to see the reward counter fall.
    last_ = store;
}

void Watch::afterEvent() {
    const engine::StoreEntries store = storeNow();
    watchStoreFile(store);
    watchPictures(store);
}

void Watch::beforeRelaunch() {
    afterEvent();
    // The exit window's "Yes" may come between a reward's last coin and its hub.
    rewardDoneFrame_ = -1;
    // A scene of the new launch could lie at the old address, and a remembered hub would make the
    // next one look entered twice. The ledger, owned_ and last_ stay, as the game goes on with the
    // same store.
    scene_ = nullptr;
    sceneClass_.clear();
}

void Watch::watchCoins(const engine::StoreEntries& store) {
    const auto total = intAt(store, keys::goldCoinsNum);
    // Until the first play has written its coins the total is not compared with the ledger. The
    // ledger then starts from the total found, so a wrong start is reported once and not again as
    // drift.
    if (!counting_ && trueAt(store, keys::isFirstPlay) && total) {
        counting_ = true;
        expectedTotal_ = *total;
        if (*total != 30) breach("the first play starts with " + std::to_string(*total) + " coins");
    }
    for (const auto& [key, value] : store) {
        if (!isLockKey(key) || !trueAt(store, key) || owned_.count(key)) continue;
        // Entered in owned_ at first sight, so an item is charged its 5 coins once.
        owned_.insert(key);
        if (isPurchase(key)) {
            ++tally_.purchases;
            expectedTotal_ -= 5;
        }
    }
    for (const std::string& key : owned_) {
        if (!trueAt(store, key)) {
            const auto it = store.find(key);
            breach("lock key " + key + " went back to " +
                   (it == store.end() ? std::string("absent") : describe(it->second)));
        }
    }

    const auto before = intAt(last_, keys::goldCoinsOverplusNum);
    const auto now = intAt(store, keys::goldCoinsOverplusNum);
    if (now && *now < 0) breach("goldCoins_overplusNum is " + std::to_string(*now));
    // The counter holds the coins still to be credited: 5 falling to 0 credits 5. A rise leaves
    // the ledger alone.
    if (before && now && *now < *before) {
        tally_.credits += *before - *now;
        expectedTotal_ += *before - *now;
        // Crossing from 1 or more to below 1 ends a reward, however many coins the last step paid.
        if (*before >= 1 && *now < 1) {
            ++tally_.rewards;
            rewardDoneFrame_ = static_cast<long long>(frameNow());
        }
    }

    if (total && *total < 0) breach("the coin total is " + std::to_string(*total));
    if (counting_ && total && *total != expectedTotal_) {
        breach("the coin total is " + std::to_string(*total) + ", not 30 - 5 x " +
               std::to_string(tally_.purchases) + " purchases + " + std::to_string(tally_.credits) +
               " credited = " + std::to_string(expectedTotal_));
        expectedTotal_ = *total;  // report each drift once
    }
    // -1 means no reward is waiting and must be ruled out before the cast, which would turn it
    // into a huge number. A last coin at frame 100 allows the hub up to frame 280; at 281 this
    // check runs before watchScene could clear the deadline.
    if (rewardDoneFrame_ >= 0 &&
        frameNow() > static_cast<std::uint64_t>(rewardDoneFrame_) + kHubAfterRewardFrames) {
        breach("the hub did not come within 3 s of a reward's last coin");
        rewardDoneFrame_ = -1;
    }
}

void Watch::watchScene() {
    engine::Scene* scene = shownScene();
    if (!scene || scene == scene_) return;
    const std::string cls = gameSceneClass(*scene);
    if (cls == "MainInterface") {
        ++tally_.hubEntries;
        // sceneClass_ still holds the scene before this one here, which is why it is updated last.
        if (sceneClass_ == "MainInterface") breach("a hub replaced the hub: entered twice");
        rewardDoneFrame_ = -1;
    }
    ++tally_.scenes[cls];
    scene_ = scene;
    sceneClass_ = cls;
}

void Watch::watchStoreFile(const engine::StoreEntries& store) {
    const std::string path = writable_ + engine::KeyValueStore::kFileName;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        if (!store.empty()) breach("the store holds keys but its file is gone");
        return;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string error;
    // Parsed entries are compared, not text, so the order of keys in the file does not matter.
    const auto onDisk = engine::parseStore(text, &error);
    if (!onDisk) {
        breach("the store file does not load: " + error);
    } else if (*onDisk != store) {
        breach("the store file differs from the store in memory");
    }
}

void Watch::watchPictures(const engine::StoreEntries& store) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(writable_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.size() > 4 && name.substr(name.size() - 4) == ".tmp") {
            breach("a temporary file was left: " + name);
            continue;
        }
        const char* counter = nullptr;
        std::optional<int> n;
        if ((n = numberAfter(name, "reloadImage_", ".png"))) {
            counter = keys::reloadImageId;
        } else if ((n = numberAfter(name, "cardImage_", ".png"))) {
            counter = keys::cardImageId;
        } else {
            continue;
        }
        // The counter holds the next free number: at 2, picture 1 is right and picture 2 is a
        // breach.
        const auto next = intAt(store, counter);
        if (*n < 1 || !next || *n >= *next)
            breach(name + " is numbered at or above its counter " + counter + " = " +
                   (next ? std::to_string(*next) : std::string("absent")));
        // Size and write time stand for the content, so an unchanged picture is not decoded again
        // after every event.
        const std::string stamp =
            std::to_string(entry.file_size(ec)) + "@" +
            std::to_string(entry.last_write_time(ec).time_since_epoch().count());
        if (decoded_[name] == stamp) continue;
        if (!engine::Image::loadPng(entry.path().string())) breach(name + " does not decode");
        // The lookup above made an empty entry for a new name, so a rewritten picture is decoded
        // again but counted once. A broken one gets its stamp too and is not reported again until
        // the file changes.
        if (decoded_[name].empty()) ++tally_.pictures;
        decoded_[name] = stamp;
    }
}

}  // namespace soak
