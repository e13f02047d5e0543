#include "frontend/level_launcher.h"

#include <array>

#include "levels/card/card_tables.h"
#include "levels/card/give_greeting_card.h"
#include "levels/dressup/reloading.h"
#include "levels/gifts/give_gifts.h"
#include "levels/party/birthday_party.h"

namespace {
// The cards in order: party, gift wrapping, dress-up, greeting card. Each level registers its
// factory here when it joins the game.
const std::array<LevelEntry, 4>& levels() {
    static const std::array<LevelEntry, 4> table = {{
        {"img_1", 4, BirthdayParty::kSceneFile,
         [] { return std::shared_ptr<engine::Scene>(BirthdayParty::createScene()); }},
        {"img_2", 1, GiveGifts::kSceneFile, [] { return GiveGifts::createScene(); }},
        {"img_3", 2, Reloading::kSceneFile, [] { return Reloading::createScene(); }},
        {"img_4", 3, card::kSceneFile, [] { return GiveGreetingCard::createScene(); }},
    }};
    return table;
}
}  // namespace

const LevelEntry* levelForCard(std::string_view cardName) {
    for (const LevelEntry& e : levels())
        if (e.cardName == cardName) return &e;
    return nullptr;
}
