// The resource contract: every resource path and every required node that the code asks for
// while the front end is played exists in the built resources. The list is not written by hand:
// it is recorded from the game's own look-ups as it runs. The celebration effects of the levels
// (ribbons and particle files) are checked by loading and running each one as a level does.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "app/game_app.h"
#include "app/host_events.h"
#include "engine/base/lookup_record.h"
#include "engine/director/director.h"
#include "engine/node/node.h"
#include "engine/node/scene.h"
#include "engine/node/sprite.h"
#include "engine/particle/particle_system.h"
#include "finale/game_over.h"
#include "frontend/main_interface.h"
#include "levels/card/give_greeting_card.h"
#include "levels/gifts/give_gifts.h"
#include "levels/party/birthday_party.h"
#include "services/lockable.h"
#include "services/numbered.h"
#include "services/progress_keys.h"
#include "services/saved_pictures.h"
#include "tests/game/game_test.h"
#include "tests/support/pictures.h"

namespace {

struct Recorded {
    std::set<std::string> found;
    std::map<std::string, int> missing;
};

class ResourceContract : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::setLookupObserver(
            [this](engine::LookupKind kind, std::string_view what, bool found) {
                Recorded& r = kind == engine::LookupKind::Resource ? resources_ : nodes_;
                if (found) {
                    r.found.emplace(what);
                } else {
                    ++r.missing[std::string(what)];
                }
            });
    }
    void TearDown() override {
        engine::setLookupObserver(nullptr);
        GameTest::TearDown();
    }

    /// One saved picture of each kind, so that the album shows a picture.
    void savePictures() {
        for (PictureKind kind : {PictureKind::reload, PictureKind::card})
            ASSERT_TRUE(testing_support::writeSolidPicture(pictureFullPath(kind, 1), 8, 8,
                                                           {200, 200, 200, 200}));
        store().setInt("reloadImage_id", 2);
        store().setInt("cardImage_id", 2);
    }

    /// Fails for every resource or node looked up but missing since the test began.
    void expectNothingMissing() const {
        for (const auto& [path, times] : resources_.missing)
            ADD_FAILURE() << "missing resource " << path << " (asked for " << times << " times)";
        for (const auto& [path, times] : nodes_.missing)
            ADD_FAILURE() << "missing node " << path << " (looked up " << times << " times)";
    }

    Recorded resources_;
    Recorded nodes_;
};

/// Launch, the splash, the title and its toggles, the intro (return and skip), the hub (carousel,
/// chooser, both albums with a picture each, paging and deleting), the exit window, and back.
TEST_F(ResourceContract, EverythingTheFrontEndAsksForIsShipped) {
    startGameApp();
    currentGameApp()->onConfigureContext();
    currentGameApp()->onLaunchFinished();
    seconds(6.5);  // the splash with its bursts, then the title

    tapNode("btnNode/conversionBtn");
    tapNode("btnNode/conversionBtn");
    tapNode("btnNode/soundBtn");
    tapNode("btnNode/soundBtn");
    tapNode("btnNode/startBtn");
    seconds(1.5);
    tapNode("btnNode/returnBtn");  // the intro back to the title
    seconds(1.0);
    tapNode("btnNode/startBtn");
    seconds(2.0);
    tapNode("btnNode/skipBtn");
    seconds(0.6);

    savePictures();
    tapNode("albumBtn");
    seconds(0.5);
    tapNode("albumBtn/spr/reloadAlbum");
    seconds(0.5);
    tapNode("btnNode/right");
    tapNode("btnNode/deleteBtn");
    seconds(0.8);
    tapNode("btnNode/returnBtn");
    seconds(0.6);
    tapNode("albumBtn");
    seconds(0.5);
    tapNode("albumBtn/spr/cardAlbum");
    seconds(0.5);
    tapNode("btnNode/returnBtn");
    seconds(0.6);

    touchDown(1, 1200, 500);
    touchMove(1, 900, 500);
    touchUp(1, 900, 500);  // a swipe
    seconds(0.6);
    onHostBackKey();
    frames(2);
    tapNode("window/No");
    seconds(0.6);
    tapNode("returnBtn");  // the hub back to the title
    seconds(1.0);

    // The walk really went through the scenes: the contract cannot pass on an empty record.
    for (const char* file : {"Loading/LoadingLayer.csb", "Layer/EntranceInterface.csb",
                             "Layer/PassingAnimation.csb", "Scene/MainInterface.csb",
                             "Layer/Album.csb", "Node/figure.csb", "returnWindow/window.png"}) {
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    }
    EXPECT_TRUE(nodes_.found.count("node_custom"));

    expectNothingMissing();
    std::cout << "resource contract: " << resources_.found.size() << " resources and "
              << nodes_.found.size() << " node paths asked for, all shipped\n";
}

/// Both ways through the finale: each gift in turn opened to its show, the last one to the end
/// of the reward and the hub, then the card in its envelope to the end of its light show. The
/// gift and the card are plain nodes made here (the gift shop's own walk hands real gifts over).
TEST_F(ResourceContract, EverythingTheFinaleAsksForIsShipped) {
    auto noGlass = allowLogLines("the snow falls unclipped");
    store().setBool("isFirstPlay", true);
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 2);
    for (int g = 1; g <= 6; ++g) {
        SCOPED_TRACE(g);
        store().setInt("gift_id", g);
        store().setInt("giftBox_id", g);
        auto gift = engine::Node::create();
        auto scene = GameOver::createSceneWithId(gift, true);
        ASSERT_TRUE(scene);
        runScene(scene);
        seconds(1.8);
        tapNode("redBg/boxNode/box_3");
        seconds(g < 6 ? 3.0 : 16.0);
    }
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTypeName(), "MainInterface");

    store().setInt("envelopeNode_id", 3);
    store().setInt("paster_id", 2);
    auto card = engine::Node::create();
    auto scene = GameOver::createSceneWithId(card, false);
    ASSERT_TRUE(scene);
    runScene(scene);
    seconds(1.6);
    tapNode("envelope_3/img");
    seconds(7.0);

    for (const char* file :
         {"Scene/GameOver.csb", "Image/GameOver/4.png", "Image/GiveGifts/IMG/flower_1.png",
          "Image/GiveGifts/IMG/img_yinfu_1.png", "Image/Particle/star_halo.plist"})
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    EXPECT_TRUE(resources_.found.count("Image/GiveGreetingCard/paster_2.png"));
    expectNothingMissing();
}

/// The dress-up level from the hub: every tab, a change in each family, a purchase, a photograph
/// (without a renderer, so only its staging), the confirm and the whole reward back to the hub.
TEST_F(ResourceContract, EverythingTheDressUpLevelAsksForIsShipped) {
    expectLogLine("nothing draws pictures here");
    store().setBool("isFirstPlay", true);
    store().setInt("goldCoins_num", 30);
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
    store().setInt("currentLevel", 2);  // the dress-up card in the middle
    runScene(MainInterface::createScene());
    frames(1);
    tap(960, 470);
    seconds(1.0);
    ASSERT_TRUE(findNode("dress_1"));
    for (int family = 1; family <= 3; ++family) {
        tapNode("scroll/btn_" + std::to_string(family));
        seconds(0.6);
        tapNode("dress_" + std::to_string(family) + "/clipper/panel/spr_2");
        seconds(1.1);
    }
    tapNode("dress_3/clipper/panel/spr_4");  // bought
    seconds(2.7);
    tapNode("photographBtn");
    seconds(2.6);
    tapNode("sure_btn");
    seconds(2.5);
    tapNode("goldCoins/gold_1");
    seconds(6.0);  // the rest are gathered and credited, then the hub
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTypeName(), "MainInterface");

    for (const char* file :
         {"Scene/Reload.csb", "Image/Reload/bg_4.png", "Image/Particle/cloth_par.plist",
          "Image/Particle/clothes_changed.plist"})
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    EXPECT_TRUE(nodes_.found.count("bg_2"));
    expectNothingMissing();
}

/// The greeting-card level from its start to its hand-over: every notepaper chosen (the locked
/// ones bought), every pattern layout loaded, a piece dragged from each pattern cell that comes
/// into reach, a pinch, deleting and resetting, every envelope and sticker, and return.
TEST_F(ResourceContract, EverythingTheCardLevelAsksForIsShipped) {
    store().setInt("goldCoins_num", 100);
    // The dress the finale puts on the child, as the hub's first visit writes it.
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
    runScene(GiveGreetingCard::createScene());
    seconds(1.1);
    for (int n = 6; n >= 1; --n) {
        const std::string button = "notepaperNode/clipper/scroll/btn_" + std::to_string(n);
        tapNode(button);
        if (n > 3) {
            seconds(2.7);
            tapNode(button);
        }
        seconds(1.0);
    }
    tapNode("sureBtn_1");
    seconds(3.1);
    auto* card = dynamic_cast<GiveGreetingCard*>(shownScene());
    ASSERT_TRUE(card);
    for (int n = 1; n <= 6; ++n) {
        store().setInt("notepaper_id", n);
        for (int k : {1, 2, 3, 3}) card->randomStencil(k);
    }
    store().setInt("notepaper_id", 1);
    for (int round = 0; round < 12; ++round) {
        for (int n = 1; n <= 15; ++n) {
            engine::Node* cell = findNode("patternNode/clipper/panel/spr_" + std::to_string(n));
            ASSERT_TRUE(cell);
            const engine::Rect box = cell->hitBox();
            const engine::Vec2 m{box.origin.x + 70, box.origin.y + 70};
            if (m.x < 1400 || m.y < 150 || m.y > 650) continue;
            touchDown(1, m.x, m.y);
            touchMove(1, 800, 400);
            touchUp(1, 800, 400);
            break;
        }
        seconds(0.4);
    }
    tap(800, 400);
    queueTouch(engine::TouchPhase::Began, 1, 800, 400);
    queueTouch(engine::TouchPhase::Began, 2, 900, 400);
    frames(1);
    queueTouch(engine::TouchPhase::Moved, 1, 780, 400);
    queueTouch(engine::TouchPhase::Moved, 2, 920, 400);
    frames(1);
    queueTouch(engine::TouchPhase::Ended, 1, 780, 400);
    queueTouch(engine::TouchPhase::Ended, 2, 920, 400);
    frames(1);
    tapNode("deleteBtn");
    seconds(0.5);
    tapNode("resettingBtn");
    tapNode("randomBtn");
    seconds(0.5);
    tapNode("holdBtn");
    seconds(6.6);
    for (int n = 3; n >= 1; --n) {
        const std::string button = "envelopeNode/clipper/scroll/btn_" + std::to_string(n);
        tapNode(button);
        if (n > 1) {
            seconds(2.7);
            tapNode(button);
        }
        seconds(0.6);
    }
    tapNode("sureBtn_2");
    seconds(4.1);
    for (int n = 3; n >= 1; --n) {
        const std::string cell = "pasterNode/clipper/scroll/panel/spr_" + std::to_string(n);
        if (n > 1) {
            tapNode(cell);
            seconds(2.7);
        }
        const engine::Rect box = findNode(cell)->hitBox();
        touchDown(1, box.origin.x + 110, box.origin.y + 110);
        touchMove(1, 900, 500);
        touchMove(1, 665, 326);
        touchUp(1, 665, 326);
    }
    tapNode("sureBtn_3");
    seconds(3.2);          // 2.5 s, then the half-second fade into the finale
    tapNode("returnBtn");  // the finale's, before the envelope is opened
    seconds(1.0);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene()->getTypeName(), "MainInterface");

    for (const char* file :
         {"Scene/GiveGreetingCard.csb", "Node/Card/1.csb", "Node/Card/23.csb",
          "Image/GiveGreetingCard/notepaper_6.png", "Image/GiveGreetingCard/paster_3.png",
          "Image/Particle/cardStar.plist"})
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    expectNothingMissing();
}

/// The gift shop: every gift wrapped with every option of every part (each placed, the last
/// one confirmed), the drive, a box chosen and the gift carried into it.
TEST_F(ResourceContract, EverythingTheGiftShopAsksForIsShipped) {
    // The dress the finale puts on the child, as the hub's first visit writes it.
    for (const char* worn : {"currentHeadwear_id", "currentHair_id", "currentCloth_id"})
        store().setInt(worn, 1);
    for (int g = 1; g <= 6; ++g) {
        SCOPED_TRACE(g);
        for (int n = 1; n <= 6; ++n) store().setBool(numbered("isLockGift_", n), true);
        for (const char* step : {"_a_", "_b_", "_c_"})
            for (int i = 1; i <= 3; ++i)
                store().setBool(numbered(numbered("isLockPackaging", g, step), i), true);
        runScene(GiveGifts::createScene());
        frames(2);
        auto* shop = dynamic_cast<GiveGifts*>(shownScene());
        ASSERT_TRUE(shop);
        tapNode(numbered("rack_2/btn_", g));
        tapNode("sureSeleteBtn");
        seconds(0.5);
        for (int p = 1; p <= 3; ++p) {
            for (int i = 1; i <= 3; ++i) {
                const engine::Vec2 from =
                    centreOf(numbered(numbered("packagingNode_", p, "/scroll/panel/spr_"), i));
                engine::Node* target = shop->wrappedGift().get()->getChildByName(std::to_string(p));
                ASSERT_TRUE(target);
                const engine::Vec2 to = target->worldBoundingBox().center();
                touchDown(1, from.x, from.y);
                for (int k = 1; k <= 8; ++k)
                    touchMove(1, from.x + (to.x - from.x) * k / 8,
                              from.y + (to.y - from.y) * k / 8);
                touchUp(1, to.x, to.y);
            }
            tapNode("sureBtn");
            seconds(0.5);
        }
        seconds(3.5);
        tapNode("skipBtn");
        seconds(2.5);
        tapNode("viewNode/boxNode/scroll/spr_1");
        seconds(0.6);
        const engine::Vec2 handle =
            shop->wrappedGift().get()->getChildByName("4")->worldBoundingBox().center();
        const engine::Vec2 box = centreOf("boxNode/box_1/img");
        touchDown(1, handle.x, handle.y);
        touchMove(1, box.x, box.y);
        touchUp(1, box.x, box.y);
        seconds(3.5);
        // The finale opens the real gift and plays its show.
        ASSERT_EQ(engine::Director::getInstance()->getRunningScene()->getTypeName(), "Scene");
        seconds(1.8);
        tapNode("redBg/boxNode/box_3");
        seconds(2.0);
    }
    for (const char* file : {"Scene/GiveGifts.csb", "Node/giveGifts/shoppingCar.csb",
                             "Node/giveGifts/6.csb", "Image/GiveGifts/2/g-3.png",
                             "Image/Particle/starPar.plist", "Image/Particle/packGiftBox.plist"})
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    expectNothingMissing();
}

constexpr double kFrame = 1.0 / 60.0;
// A burst whose emission has ended is left in the tree by the levels; its last particles must be
// gone within this time, or spent bursts would pile up on screen.
constexpr double kBurstTail = 2.0;

/// A particle effect as the levels make it: the file, how long they let it emit (0: as long
/// as the file says), and the scale they show it at.
struct EffectUse {
    const char* file;
    float emitting;
    float scale;
};

constexpr EffectUse kBursts[] = {
    {"Image/Particle/packGiftBox.plist", 0.5f, 0.6f},
    {"Image/Particle/starPar.plist", 0.5f, 1.5f},
    {"Image/Particle/fireworks_1.plist", 1.5f, 1.5f},
    {"Image/Particle/fireworks_2.plist", 1.5f, 1.5f},
    {"Image/Particle/aiXin_2.plist", 3.0f, 1.5f},
    {"Image/Particle/clothes_changed.plist", 0.5f, 1.1f},
    {"Image/Particle/headwear_par.plist", 1.0f, 1.0f},
    {"Image/Particle/hair_par.plist", 1.0f, 1.0f},
    {"Image/Particle/cloth_par.plist", 1.0f, 0.8f},
    {"Image/Particle/cardStar.plist", 0.4f, 1.5f},
    {"Image/Particle/gift_star.plist", 0.6f, 1.5f},
    {"Image/Particle/star_halo.plist", 3.5f, 1.5f},
    {"Image/Particle/ai_xin.plist", 4.0f, 1.2f},
    {"Image/Particle/doll_star.plist", 4.0f, 1.0f},
    {"Image/Particle/snow.plist", 4.0f, 1.0f},
    {"Image/Particle/train_star.plist", 4.0f, 1.0f},
    {"Image/Particle/feng_che.plist", 4.0f, 1.0f},
    // One puff per blow tick; the level sets no duration, so the file must end it.
    {"Image/Particle/1.plist", 0, 1.0f},
};

/// Loads an effect as a level does and adds it to `scene`; a test failure and null if the file
/// or its picture is not shipped.
std::shared_ptr<engine::ParticleSystem> startEffect(engine::Scene& scene, const EffectUse& use) {
    auto system = engine::ParticleSystem::create(use.file);
    if (!system) {
        ADD_FAILURE() << use.file << " does not load";
        return nullptr;
    }
    const std::string& picture = system->getConfig().texture;
    EXPECT_FALSE(picture.empty()) << use.file << " names no picture";
    EXPECT_EQ(system->getTexture()->getPath(), picture) << use.file << ": picture not shipped";
    system->setPosition(960, 540);
    system->setScale(use.scale);
    if (use.emitting > 0) system->setDuration(use.emitting);
    scene.addChild(system);
    return system;
}

/// The party from its opening to the hub: every option of the five cake panels, the neon
/// wallpaper, a balloon bunch, a plate bought, four dishes on the table, the boxed cake, the
/// candles, the blow and the reward.
TEST_F(ResourceContract, EverythingThePartyAsksForIsShipped) {
    keys::writeFirstPlayDefaults();
    for (const LockFamily* family : {&kPlateLocks, &kCakeDownLocks, &kCakeUpLocks, &kDecorateLocks,
                                     &kCakeBoxLocks, &kWallpaperLocks, &kBalloonLocks})
        for (int n = 1; n <= family->count; ++n) grant(*family, n);
    store().setBool("isLockPlate_3", false);  // bought on the way, with the spend animation
    runScene(BirthdayParty::createScene());
    seconds(5.8);
    const auto drag = [this](engine::Vec2 from, engine::Vec2 to) {
        touchDown(1, from.x, from.y);
        for (int k = 1; k <= 8; ++k)
            touchMove(1, from.x + (to.x - from.x) * k / 8, from.y + (to.y - from.y) * k / 8);
        touchUp(1, to.x, to.y);
    };
    for (int step = 1; step <= 5; ++step) {
        for (int n = 1; n <= 3; ++n) {
            tapNode(numbered("makeCake/bg_", step, numbered("/scroll/btn_", n)));
            seconds(step == 1 && n == 3 ? 2.7 : 0.6);
        }
        tapNode("makeCake/sure_btn");
        seconds(step == 4 ? 6.1 : 4.2);
    }
    drag(centreOf("wallpaperNode/scroll/panel/spr_2"), {450, 700});
    seconds(3.1);
    drag(centreOf("balloonNode/scroll/panel/spr_3"), {1470, 700});
    seconds(3.1);
    for (engine::Vec2 spot : {engine::Vec2{220, 220}, {490, 220}, {760, 220}, {1700, 220}}) {
        for (int n = 1; n <= 6; ++n) {
            const engine::Vec2 at = centreOf(numbered("foodNode/scroll/spr_", n));
            if (at.x < 450 || at.x > 1450 || n > 4) continue;
            drag(at, spot);
            break;
        }
        frames(2);
    }
    seconds(7.3);
    tapNode("birthdayCake/cake/cakeBox");
    seconds(8.0);
    touchDown(1, 1500, 960);
    seconds(2.2);
    touchUp(1, 1500, 960);
    seconds(4.0);
    tapNode("goldCoins/gold_3");
    seconds(6.0);

    for (const char* file :
         {"Scene/BirthdayParty.csb", "Node/neon.csb", "Image/BirthdayParth/cake/decorate_3.png",
          "Image/BirthdayParth/qiqiu_whole_3.png", "Image/Particle/candle_fire.plist",
          "Image/Particle/1.plist", "Image/Particle/fireworks_2.plist",
          "Scene/MainInterface.csb"}) {
        EXPECT_TRUE(resources_.found.count(file)) << file << " was never asked for";
    }
    EXPECT_EQ(store().getInt("goldCoins_num"), 30) << "25 after the plate, and the reward's 5";
    expectNothingMissing();
}

/// Every burst the levels make loads with its own picture, shows particles from its first
/// frames, and is empty soon after its emission ends.
TEST_F(ResourceContract, EveryBurstOfTheLevelsShowsAndThenFinishes) {
    auto scene = engine::Scene::create();
    runScene(scene);
    double longestTail = 0;
    for (const EffectUse& use : kBursts) {
        SCOPED_TRACE(use.file);
        auto system = startEffect(*scene, use);
        if (!system) continue;
        frames(3);
        EXPECT_GT(system->getParticleCount(), 0u) << "nothing to see after three frames";

        const double emission = system->getDuration();
        ASSERT_GE(emission, 0) << "a burst must stop emitting by itself";
        frames(std::max(0, static_cast<int>(std::ceil(emission / kFrame - 1e-6)) - 3));
        EXPECT_FALSE(system->isActive());
        int tail = 0;
        while (!system->isFinished() && tail * kFrame <= kBurstTail + kFrame) {
            frames(1);
            ++tail;
        }
        EXPECT_TRUE(system->isFinished()) << system->getParticleCount() << " particles still alive "
                                          << kBurstTail << " s after the emission ended";
        longestTail = std::max(longestTail, tail * kFrame);
        system->removeFromParent();
    }
    expectNothingMissing();
    std::cout << "effects: the last particle of a burst dies at most " << longestTail
              << " s after its emission\n";
}

/// The candle flame burns as long as the candles stand (minutes, while the child waits), as a
/// small steady flame that rises from its wick; it never runs out by itself.
TEST_F(ResourceContract, CandleFlameBurnsSteadilyOnItsWick) {
    auto scene = engine::Scene::create();
    runScene(scene);
    auto flame = startEffect(*scene, {"Image/Particle/candle_fire.plist", 0, 0.5f});
    ASSERT_TRUE(flame);
    EXPECT_EQ(flame->getDuration(), -1);
    frames(60);
    std::size_t fewest = flame->getParticleCount(), most = fewest;
    float highest = 0, widest = 0;
    for (int second = 1; second <= 180; ++second) {
        frames(60);
        fewest = std::min(fewest, flame->getParticleCount());
        most = std::max(most, flame->getParticleCount());
        for (const engine::Particle& p : flame->getParticles()) {
            highest = std::max(highest, p.position.y + p.size / 2);
            widest = std::max(widest, std::abs(p.position.x) + p.size / 2);
            EXPECT_GT(p.position.y, -p.size) << "a flame does not burn below its wick";
        }
    }
    EXPECT_TRUE(flame->isActive());
    EXPECT_GE(fewest, 5u) << "the flame went out or flickered away";
    EXPECT_LE(most, static_cast<std::size_t>(flame->getConfig().maxParticles));
    // In the candle's own units, before the level's scale of 0.5: a flame, not a bonfire.
    EXPECT_LE(highest, 100.f);
    EXPECT_LE(widest, 60.f);
    expectNothingMissing();
}

/// The 23 ribbons of the confetti rain load, each small enough to be one of many ribbons at the
/// scale 0.5 the levels show them at, and large enough to be seen there.
TEST_F(ResourceContract, EveryRibbonOfTheConfettiIsShipped) {
    for (int n = 1; n <= 23; ++n) {
        const std::string path = "Image/GiveGifts/IMG/img_caidai_" + std::to_string(n) + ".png";
        SCOPED_TRACE(path);
        auto ribbon = engine::Sprite::create(path);
        ASSERT_TRUE(ribbon && ribbon->getTexture());
        const engine::Size size = ribbon->getContentSize();
        const float longest = std::max(size.width, size.height);
        EXPECT_GE(longest, 40.f);
        EXPECT_LE(longest, 140.f);
    }
    expectNothingMissing();
}

}  // namespace
