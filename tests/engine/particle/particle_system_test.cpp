/*
 * Checks particle systems from the description file to the draw item. Most tests write a small
 * JSON description into a temporary resource folder, create a system from it, add it to a running
 * scene and step whole frames before looking at the pool. A frame is 1/60 s, so the expected
 * counts follow from rate, life and duration: a rate of 60 gives one birth per frame. Particles
 * are born at the end of a frame and first age in the next one. Bad descriptions must give a null
 * system and a single log line.
 */
#include "engine/particle/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/random.h"
#include "engine/director/director.h"
#include "engine/node/scene.h"
#include "engine/render/render_queue.h"
#include "tests/engine/scene/scene_test_support.h"
#include "tests/support/frame_loop_test.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using scenetest::ResourceFolder;
using testing_support::LogCapture;

/// A particle description with the given members after the header.
std::string particles(const std::string& members) {
    // The comma is added only when members follow, because JSON allows no trailing comma. An empty
    // string therefore gives a valid header-only description, and `"life": 0` gives one that ends
    // in `"version": 1, "life": 0}`.
    std::string text = R"({"format": "cakeparade-particles", "version": 1)";
    if (!members.empty()) text += ", " + members;
    return text + "}";
}

// Gives each test a fresh running scene and a resource folder. The base SetUp has to run first, as
// the director is used right after it.
class ParticleSystemTest : public testing_support::FrameLoopTest {
protected:
    void SetUp() override {
        FrameLoopTest::SetUp();
        scene = Scene::create();
        director()->runWithScene(scene);
    }
    /// A system from `members`, added to the running scene.
    std::shared_ptr<ParticleSystem> start(const std::string& members) {
        // Every call overwrites the same file, so tests that start several systems rely on the
        // description being read anew each time and not remembered by path.
        res.write("Image/Particle/test.plist", particles(members));
        auto system = ParticleSystem::create("Image/Particle/test.plist");
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns one. A failed system comes back as null, so callers that go on to
        // use it can assert first.
        EXPECT_NE(system, nullptr);
        if (system) scene->addChild(system);
        return system;
    }

    // Declared before the scene, so it is destroyed after it and the folder outlasts the fixture's
    // hold on the nodes.
    ResourceFolder res;
    std::shared_ptr<Scene> scene;
};

// A value and its variance always differ here, so reading one into the other shows up. Duration
// and blend are also set away from their defaults of -1 and additive, so a setting that was
// skipped would be noticed.
TEST_F(ParticleSystemTest, ReadsEverySettingOfTheFile) {
    res.picture("Image/Particle/star.png", 8, 8);
    auto system = start(R"("maxParticles": 50, "emissionRate": 25, "duration": 1.5,
        "life": 2, "lifeVariance": 0.5, "speed": 300, "speedVariance": 10, "angle": 45,
        "angleVariance": 5, "gravity": [1, -2], "radialAcceleration": 3,
        "radialAccelerationVariance": 4, "tangentialAcceleration": 5,
        "tangentialAccelerationVariance": 6, "positionVariance": [7, 8], "startSize": 9,
        "startSizeVariance": 10, "endSize": 11, "endSizeVariance": 12,
        "startColor": [255, 128, 0, 255], "startColorVariance": [1, 2, 3, 4],
        "endColor": [0, 0, 255, 0], "endColorVariance": [5, 6, 7, 8], "startSpin": 13,
        "startSpinVariance": 14, "endSpin": 15, "endSpinVariance": 16,
        "texture": "Image/Particle/star.png", "blend": "normal")");
    ASSERT_NE(system, nullptr);
    const ParticleConfig& c = system->getConfig();
    EXPECT_EQ(c.maxParticles, 50);
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 25);
    EXPECT_FLOAT_EQ(system->getDuration(), 1.5f);
    EXPECT_FLOAT_EQ(c.life.value, 2);
    EXPECT_FLOAT_EQ(c.life.variance, 0.5f);
    EXPECT_FLOAT_EQ(c.speed.value, 300);
    EXPECT_FLOAT_EQ(c.angle.variance, 5);
    EXPECT_EQ(c.gravity, Vec2(1, -2));
    EXPECT_FLOAT_EQ(c.radialAcceleration.variance, 4);
    EXPECT_FLOAT_EQ(c.tangentialAcceleration.value, 5);
    EXPECT_EQ(c.positionVariance, Vec2(7, 8));
    EXPECT_FLOAT_EQ(c.startSize.variance, 10);
    EXPECT_FLOAT_EQ(c.endSize.value, 11);
    EXPECT_EQ(c.startColor, (std::array<float, 4>{255, 128, 0, 255}));
    EXPECT_EQ(c.endColorVariance, (std::array<float, 4>{5, 6, 7, 8}));
    EXPECT_FLOAT_EQ(c.endSpin.variance, 16);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Normal);
    EXPECT_EQ(system->getTexture()->getPath(), "Image/Particle/star.png");
}

TEST_F(ParticleSystemTest, LiveCountFollowsSystemsNotTheirParticles) {
    // Counts are compared with these starting values, because the scene and perhaps other nodes
    // are already alive.
    const std::size_t systems = ParticleSystem::liveCount(), nodes = Node::liveCount();
    auto shown = start(R"("maxParticles": 40, "emissionRate": 100, "life": 5)");
    auto kept = ParticleSystem::createWithConfig(ParticleConfig{});
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(kept, nullptr);
    // 30 frames at 100 births a second offer about 50 particles to a pool of 40. That is plenty to
    // show up if particles were counted as nodes.
    frames(30);
    ASSERT_GT(shown->getParticleCount(), 1u);
    EXPECT_EQ(ParticleSystem::liveCount(), systems + 2);
    EXPECT_EQ(Node::liveCount(), nodes + 2) << "a particle system is one node";
    {
        // Catches the log line of the intended failure; the test is about the count, which must
        // not keep a half-built system.
        LogCapture logs;
        EXPECT_EQ(ParticleSystem::create("Image/Particle/none.plist"), nullptr);
    }
    EXPECT_EQ(ParticleSystem::liveCount(), systems + 2) << "a system that failed is gone";
    // The scene and `shown` both own the system, so both must let go before the count can fall.
    // `kept` was never in the scene and is expected to go at once, with no frame in between.
    shown->removeFromParent();
    shown.reset();
    frames(1);
    EXPECT_EQ(ParticleSystem::liveCount(), systems + 1);
    kept.reset();
    EXPECT_EQ(ParticleSystem::liveCount(), systems);
    EXPECT_EQ(Node::liveCount(), nodes);
}

// The rate is derived as maxParticles / life: 120 / 2 = 60 births a second. With each particle
// living 2 s, that holds about 120 alive.
TEST_F(ParticleSystemTest, WithoutARateTheSystemKeepsItsPoolFullOnAverage) {
    auto system = start(R"("maxParticles": 120, "life": 2)");
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 60);
    EXPECT_FLOAT_EQ(system->getDuration(), -1);
    EXPECT_EQ(system->getBlendMode(), BlendMode::Additive);
}

TEST_F(ParticleSystemTest, BadParticleFilesGiveNothingAndOneLogLine) {
    struct Case {
        const char* label;
        // A std::string and not a C string, because the binary case starts with a zero byte and
        // needs its explicit length of 4 to survive.
        std::string text;
        // Only a part of the expected message, enough to show that the log names the setting at
        // fault. Indices count from zero, so `endColor[3]` is the alpha.
        const char* problem;
    };
    // The two duration cases fence in the special value: -1 means no end and is accepted, while
    // other negative numbers on either side of it are refused.
    const Case cases[] = {
        {"not JSON", "{\"format\": \"cakeparade-particles\",", "not valid JSON"},
        {"binary garbage", std::string("\0\x01\x02\xff", 4), "not valid JSON"},
        {"scene file", R"({"format": "cakeparade-scene", "version": 1, "root": {}})", "format"},
        {"no version", R"({"format": "cakeparade-particles"})", "missing \"version\""},
        {"life of zero", particles(R"("life": 0)"), "life must be more than 0"},
        {"negative life", particles(R"("life": -1)"), "life"},
        {"no particles", particles(R"("maxParticles": 0)"), "maxParticles"},
        {"a million particles", particles(R"("maxParticles": 1000000)"), "maxParticles"},
        {"duration of -2", particles(R"("duration": -2)"), "duration"},
        {"duration between -1 and 0", particles(R"("duration": -0.5)"), "duration"},
        {"end size of -3", particles(R"("endSize": -3)"), "endSize"},
        {"colour of three", particles(R"("startColor": [1, 2, 3])"), "expected [r, g, b, a]"},
        {"colour above 255", particles(R"("endColor": [1, 2, 3, 256])"), "endColor[3]"},
        {"unknown blend", particles(R"("blend": "screen")"), "blend"},
        {"gravity as text", particles(R"("gravity": "down")"), "gravity: expected [x, y]"},
        {"negative variance", particles(R"("speedVariance": -1)"), "speedVariance"},
        {"huge speed", particles(R"("speed": 1e30)"), "speed"},
        {"texture as number", particles(R"("texture": 5)"), "texture: expected a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        res.write("Image/Particle/bad.plist", c.text);
        // Created anew for each case, so the count of one line covers this file alone.
        LogCapture logs;
        EXPECT_EQ(ParticleSystem::create("Image/Particle/bad.plist"), nullptr);
        ASSERT_EQ(logs.size(), 1u) << logs.joined();
        EXPECT_TRUE(logs.contains("Image/Particle/bad.plist: ")) << logs.joined();
        EXPECT_TRUE(logs.contains(c.problem)) << logs.joined();
    }
    LogCapture logs;
    EXPECT_EQ(ParticleSystem::create("Image/Particle/none.plist"), nullptr);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_TRUE(logs.contains("Image/Particle/none.plist: file not found")) << logs.joined();
}

// A rate of 120 gives 2 births per frame: 58 after 29 frames and 60 after frame 30, which is when
// 0.5 s are reached. The life of 100 s and the pool of 1000 keep deaths and the cap out of the
// count, so the 120 further frames would reveal any late birth.
TEST_F(ParticleSystemTest, AHalfSecondEmissionStopsEmittingAfterHalfASecond) {
    auto system = start(R"("maxParticles": 1000, "emissionRate": 120, "life": 100)");
    system->setDuration(0.5f);
    frames(29);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 58u);
    frames(1);
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 60u);
    frames(120);
    EXPECT_EQ(system->getParticleCount(), 60u);
}

// Ten seconds at 10 births a second with a life of 0.5 s: about 5 particles are alive at a time,
// far below the pool's size, so the cap plays no part.
TEST_F(ParticleSystemTest, EmissionWithoutEndGoesOn) {
    auto system = start(R"("maxParticles": 1000, "emissionRate": 10, "life": 0.5)");
    frames(600);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifeAndTheSpentSystemDrawsNothing) {
    auto system = start(R"("maxParticles": 100, "emissionRate": 60, "life": 0.5,
                           "duration": 0.1)");
    // At one birth per frame, 0.1 s of emission gives 6 particles, born in frames 1 to 6. They die
    // in frames 31 to 36, so one is left after frame 35.
    frames(6);
    EXPECT_EQ(system->getParticleCount(), 6u);
    // The last particle is born at the end of frame 6 and lives 30 frames.
    frames(29);
    EXPECT_EQ(system->getParticleCount(), 1u);
    // No longer emitting is not enough to be finished; the last particle must be gone too.
    EXPECT_FALSE(system->isFinished());
    frames(1);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->getParent(), scene.get()) << "a spent burst stays in the tree";
    RenderQueue queue;
    system->visit(queue, DrawState{});
    EXPECT_TRUE(queue.empty());
}

// About 167 births are due per frame for 5 places. The life of 60 frames outlasts the 10 frames
// run, so the pool must be full after the first frame and stay at exactly 5.
TEST_F(ParticleSystemTest, ThePoolNeverHoldsMoreThanMaxParticles) {
    auto system = start(R"("maxParticles": 5, "emissionRate": 10000, "life": 1)");
    for (int i = 0; i < 10; ++i) {
        frames(1);
        EXPECT_EQ(system->getParticleCount(), 5u);
    }
}

// Without a rate the pool's size over the life is the rate: with a life of 1e-37 s that is more
// births a frame than a float holds, each dead before the frame is drawn. A frame must still end.
TEST_F(ParticleSystemTest, ALifeFarShorterThanAFrameStillEndsEachFrame) {
    // The derived rate would be 50 / 1e-37 = 5e38, beyond the largest float of about 3.4e38. A
    // loop that ran once per birth would never finish, so returning from the frames below is
    // itself part of the check.
    auto system = start(R"("maxParticles": 50, "life": 1e-37)");
    ASSERT_NE(system, nullptr);
    frames(3);
    EXPECT_EQ(system->getParticleCount(), 0u) << "each dies before it could be drawn";
}

TEST_F(ParticleSystemTest, ParticlesMoveBySpeedAngleAndGravity) {
    struct Case {
        const char* members;
        Vec2 after1s;  // where the single particle is one second after its birth
        // Gravity is applied in frame steps, so the fall differs a little from the exact 60 / 2 =
        // 30. Sixty steps that update speed before position give 30.5, and the other order gives
        // 29.5; a tolerance of 1 accepts both.
        float tolerance;
    };
    const Case cases[] = {
        {R"("speed": 100, "angle": 0)", {100, 0}, 0.01f},
        {R"("speed": 100, "angle": 90)", {0, 100}, 0.01f},
        {R"("speed": 50, "angle": 180, "gravity": [0, -60])", {-50, -30}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.members);
        // With a pool of one and a life of 10 s, the first particle keeps its place for the whole
        // case, so index 0 is still the same particle a second later.
        auto system = start(std::string(R"("maxParticles": 1, "emissionRate": 60, "life": 10, )") +
                            c.members);
        frames(1);  // born at the end of this frame
        ASSERT_EQ(system->getParticleCount(), 1u);
        frames(60);
        const Vec2 p = system->getParticles()[0].position;
        EXPECT_NEAR(p.x, c.after1s.x, c.tolerance);
        EXPECT_NEAR(p.y, c.after1s.y, c.tolerance);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles) {
    const std::string members = R"("maxParticles": 200, "emissionRate": 100, "life": 1,
        "lifeVariance": 0.5, "speed": 100, "speedVariance": 50, "angleVariance": 180,
        "startSize": 20, "startSizeVariance": 10, "startColorVariance": [50, 50, 50, 0],
        "positionVariance": [30, 30], "startSpinVariance": 90)";
    // Seeds before the system is created, so that all its random draws come from the start of the
    // sequence. The floats are compared exactly and in pool order.
    auto run = [&](unsigned seed) {
        seedRandom(seed);
        auto system = start(members);
        frames(40);
        std::vector<float> values;
        for (const Particle& p : system->getParticles())
            values.insert(values.end(), {p.position.x, p.position.y, p.size, p.color[0], p.rotation,
                                         p.timeToLive});
        // The system has no end of emission, so if it stayed in the scene it would go on drawing
        // random numbers during the next run and upset the comparison.
        system->removeFromParent();
        return values;
    };
    const auto first = run(7);
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    // Guards against a seed that is ignored, which would let the check above pass as well.
    EXPECT_NE(run(8), first);
}

// A rate of 600 gives 10 births per frame, so about 20 particles must share one item with four
// vertices each. Position, scale and opacity of the node must all be worked into those vertices.
TEST_F(ParticleSystemTest, AllParticlesAreDrawnAsOneBatchPlacedByTheNode) {
    auto system = start(R"("maxParticles": 100, "emissionRate": 600, "life": 10,
                           "startSize": 10, "startColor": [255, 255, 255, 200])");
    system->setPosition(300, 200);
    system->setScale(2);
    system->setOpacity(128);
    frames(2);
    const std::size_t count = system->getParticleCount();
    ASSERT_GT(count, 1u);

    RenderQueue queue;
    scene->visit(queue, DrawState{});
    ASSERT_EQ(queue.items().size(), 1u);
    const DrawItem& item = queue.items()[0];
    EXPECT_EQ(item.vertices.size(), count * 4);
    EXPECT_EQ(item.texture, ParticleSystem::softDot());
    EXPECT_EQ(item.blend, BlendMode::Additive);
    // Speed 100 upwards: a particle is a 20 × 20 square (size 10, node scale 2) around
    // (300, 200 + 2 · its height).
    const Particle& p = system->getParticles()[0];
    // The first four vertices belong to particle 0, with the bottom left corner first and the top
    // right last. Their difference gives the size and their middle the position, so the two are
    // checked apart.
    const Vertex& bottomLeft = item.vertices[0];
    const Vertex& topRight = item.vertices[3];
    EXPECT_NEAR(topRight.x - bottomLeft.x, 20, 1e-3);
    EXPECT_NEAR(topRight.y - bottomLeft.y, 20, 1e-3);
    EXPECT_NEAR((topRight.x + bottomLeft.x) / 2, 300 + 2 * p.position.x, 1e-3);
    EXPECT_NEAR((topRight.y + bottomLeft.y) / 2, 200 + 2 * p.position.y, 1e-3);
    // 200 * 128 / 255 is about 100.4, hence the tolerance of 1 for rounding.
    EXPECT_NEAR(bottomLeft.color.a, 100, 1) << "alpha 200 at node opacity 128";
}

TEST_F(ParticleSystemTest, TheTextureIsFoundByPathOrBesideTheFileOrIsASoftDot) {
    res.picture("Image/Particle/star.png", 8, 8);
    struct Case {
        const char* texture;
        const char* expectedPath;  // nullptr: the soft dot
        std::size_t logLines;
    };
    // `star.png` is not at the top of the resource folder, so it can only be found beside the
    // description in `Image/Particle`. A missing picture costs one log line but still gives a
    // system, unlike a texture of the wrong type, which gives none.
    const Case cases[] = {
        {"Image/Particle/star.png", "Image/Particle/star.png", 0},
        {"star.png", "Image/Particle/star.png", 0},
        {"Image/none.png", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture);
        // Must exist before the system is created, as that is when a missing texture is logged.
        LogCapture logs;
        auto system = start(std::string(R"("texture": ")") + c.texture + "\"");
        ASSERT_NE(system, nullptr);
        if (c.expectedPath) {
            EXPECT_EQ(system->getTexture()->getPath(), c.expectedPath);
        } else {
            EXPECT_EQ(system->getTexture(), ParticleSystem::softDot());
        }
        EXPECT_EQ(logs.size(), c.logLines) << logs.joined();
    }
    const auto& dot = ParticleSystem::softDot()->getImage();
    ASSERT_TRUE(dot.valid());
    // Opaque in the middle, clear at the corner.
    EXPECT_GT(ParticleSystem::softDot()->alphaAt(dot.width / 2, dot.height / 2), 200);
    EXPECT_EQ(ParticleSystem::softDot()->alphaAt(0, 0), 0);
}

// Emission lasts 3 frames and each particle 6, so the system is spent well before frame 30.
// Exactly one particle after the reset and one frame shows that emission starts from zero, with
// nothing left over from the first burst.
TEST_F(ParticleSystemTest, ResetStartsEmittingAgain) {
    auto system = start(R"("maxParticles": 100, "emissionRate": 60, "life": 0.1,
                           "duration": 0.05)");
    frames(30);
    ASSERT_TRUE(system->isFinished());
    system->resetSystem();
    frames(1);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 1u);
}

}  // namespace
}  // namespace engine
