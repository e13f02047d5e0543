#pragma once
// What a long random play must never break, checked after every frame and every event: the
// coin total and its arithmetic, the lock keys, the reward's bookkeeping, the store file and
// the saved pictures.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/storage/store_format.h"

namespace soak {

/// Watches the game through the store, the running scene and the writable folder. Each check
/// adds what it found broken to `breaches()`; the first breach is what a run reports.
class Watch {
public:
    explicit Watch(std::string writableFolder);

    /// After every frame: coins, lock keys, the reward and the hub (cheap, from memory).
    void afterFrame();
    /// After every event: also the store file against memory and every listed picture.
    void afterEvent();
    /// The game was ended and is about to start again: what a relaunch must find.
    void beforeRelaunch();

    [[nodiscard]] const std::vector<std::string>& breaches() const { return breaches_; }

    /// What the run did, for its summary.
    struct Tally {
        int purchases = 0;
        int credits = 0;
        int rewards = 0;
        int hubEntries = 0;
        int pictures = 0;
        std::map<std::string, int> scenes;  // entries by game class
    };
    [[nodiscard]] const Tally& tally() const { return tally_; }

private:
    void breach(std::string what);
    void watchCoins(const engine::StoreEntries& store);
    void watchScene();
    void watchStoreFile(const engine::StoreEntries& store);
    void watchPictures(const engine::StoreEntries& store);

    std::string writable_;
    engine::StoreEntries last_;
    std::set<std::string> owned_;  // lock keys seen true
    bool counting_ = false;        // the first play's 30 coins have been written
    std::int64_t expectedTotal_ = 0;
    long long rewardDoneFrame_ = -1;  // when the last coin of a reward was credited
    const void* scene_ = nullptr;     // the running scene object last seen
    std::string sceneClass_;
    std::map<std::string, std::string> decoded_;  // picture name -> stamp of the file decoded
    std::vector<std::string> breaches_;
    Tally tally_;
};

}  // namespace soak
