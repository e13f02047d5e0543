// Scenes whose files are missing or damaged: the game never enters a scene it could not build.
// It stays where it was, with a log line naming the file and the place that asked, and at
// launch a damaged title is told on a plain screen drawn without resources.

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/host_events.h"
#include "app/start_failure.h"
#include "engine/render/render_queue.h"
#include "engine/storage/key_value_store.h"
#include "services/progress_keys.h"
#include "tests/game/frontend/front_end_test.h"

namespace {

namespace fs = std::filesystem;

// It is not valid JSON, so the loader gets as far as opening and parsing the file before it gives
// up; a missing file takes the other road.
constexpr const char* kNotAScene = "this is not a scene file";

class UnbuildableScene : public FrontEndTest {
protected:
    /// The resources become a copy of the shipped ones in which `file` holds `content`, or is
    /// missing when `content` is null.
    void damage(const std::string& file, const char* content = kNotAScene) {
        // The returned path ends with '/', so `res + file` below is a full path without a
        // separator of its own.
        const std::string& res = useOwnResources();
        // The folder belongs to the whole test, so a loop calls this again on a folder an earlier
        // case has damaged. Overwriting puts that file back, and each case then has just its own
        // fault: the figure.csb cases start with a sound PassingAnimation.csb.
        fs::copy(CAKEPARADE_RES_DIR, res,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        // This has to follow the copy: fs::remove returns false for a file that is not there, and
        // the assertion would then fail.
        if (content)
            writeResource(file, content);
        else
            ASSERT_TRUE(fs::remove(res + file)) << file;
        // Lines left from an earlier case would otherwise be counted by expectOneRefusal. The log
        // rule still sees them.
        logged().clear();
    }
    /// The lines that say a scene change was refused.
    [[nodiscard]] std::vector<std::string> refusals() {
        std::vector<std::string> out;
        // The tag and the phrase must both match, so other lines logged under the tag are not
        // counted as refusals.
        for (const auto& line : logged().tagged("scene"))
            if (line.message.find("could not be built") != std::string::npos)
                out.push_back(line.message);
        return out;
    }
    /// Exactly one refusal, naming `file` and `place`.
    void expectOneRefusal(const std::string& file, const std::string& place) {
        const std::vector<std::string> lines = refusals();
        // An ASSERT, because lines[0] below does not exist when nothing was refused.
        ASSERT_EQ(lines.size(), 1u) << logged().joined();
        EXPECT_NE(lines[0].find(file), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(place), std::string::npos) << lines[0];
    }
    void expectStillOn(const char* sceneClass) {
        // The class alone is not enough: a refused change must not have started a transition
        // either.
        EXPECT_FALSE(inTransition());
        EXPECT_EQ(shownClass(), sceneClass);
    }
};

TEST_F(UnbuildableScene, ADamagedTitleAtLaunchIsToldOnAPlainScreen) {
    // Declared once for both turns of the loop, since a declared text covers each line that holds
    // it. The text stops after the colon, so the loader's reason may differ between a damaged and
    // a missing file.
    expectLogLine("scene: Layer/EntranceInterface.csb: ");
    expectLogLine("the scene of Layer/EntranceInterface.csb could not be built");
    expectLogLine("startFailure: the title cannot be shown");
    // The cast gives both entries the type const char*; a bare nullptr has a type of its own, and
    // the list's type could not be deduced.
    for (const char* content : {kNotAScene, static_cast<const char*>(nullptr)}) {
        SCOPED_TRACE(content ? "damaged" : "missing");
        damage(EntranceInterface::kSceneFile, content);
        startGameApp();
        ASSERT_TRUE(currentGameApp());
        currentGameApp()->onLaunchFinished();
        // Long enough for the splash to have asked for the title, which is why the refusal names
        // "splash" as the place.
        seconds(6.1);
        ASSERT_EQ(shownClass(), "StartFailure");
        expectOneRefusal(EntranceInterface::kSceneFile, "splash");
        EXPECT_EQ(logged().tagged("startFailure").size(), 1u);
        EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "the title's music is stopped";

        // The message is drawn in plain colour: it needs no picture.
        engine::RenderQueue queue;
        // Visiting the scene by hand collects what it would draw, so the items can be examined
        // without looking at a screen.
        shownScene()->visit(queue, {});
        // With an empty queue the loop below would check nothing and still pass the texture test.
        ASSERT_FALSE(queue.empty());
        std::size_t quads = 0;
        for (const engine::DrawItem& item : queue.items()) {
            EXPECT_EQ(item.texture, nullptr);
            // A quad has four vertices, so 404 vertices make 101 quads, the smallest count that
            // passes below. A plain background gives far fewer, so the count can only be reached
            // if the text is drawn too.
            quads += item.vertices.size() / 4;
        }
        EXPECT_GT(quads, 100u) << "a background and three lines of text";

        // From here on a single line of whatever kind is a failure, which catches a screen that
        // reports on each frame or tries the title again.
        logged().clear();
        seconds(2);
        EXPECT_TRUE(logged().empty()) << "the screen says it once: " << logged().joined();
        // The key works as a toggle: the first press opens the exit window, found by its node
        // KeepOut, and the second closes it.
        onHostBackKey();
        EXPECT_TRUE(shownScene()->getChildByName("KeepOut")) << "the exit window opens over it";
        onHostBackKey();
        EXPECT_FALSE(shownScene()->getChildByName("KeepOut"));
    }
}

TEST_F(UnbuildableScene, AnIntroThatCannotBeBuiltLeavesTheTitleAsItWas) {
    expectLogLine("scene: Layer/PassingAnimation.csb: ");
    expectLogLine("the scene of Layer/PassingAnimation.csb could not be built");
    const struct {
        const char* file;
        const char* content;
    } cases[] = {
        {PassingAnimation::kSceneFile, kNotAScene},
        {PassingAnimation::kSceneFile, nullptr},
        {"Node/figure.csb", kNotAScene},  // the child standing in the intro
        {"Node/figure.csb", nullptr},
    };
    // The refusal names PassingAnimation.csb in all four cases, because that is the scene the
    // button asked for. When the child figure.csb is at fault, its name is looked for in the whole
    // log instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + (c.content ? " damaged" : " missing"));
        damage(c.file, c.content);
        runTitle();
        seconds(1.1);
        tapNode("btnNode/startBtn");
        frames(1);
        expectStillOn("EntranceInterface");
        expectOneRefusal(PassingAnimation::kSceneFile, "the title's start button");
        EXPECT_TRUE(logged().contains(c.file)) << "the loader names the file at fault";
        EXPECT_TRUE(audio().isBackgroundMusicPlaying()) << "the title keeps its music";

        // Read before the tap and compared afterwards, so the check holds whichever language the
        // store has at this point.
        const bool english = store().getBool(keys::isConversionEnglish);
        tapNode("btnNode/conversionBtn");
        EXPECT_NE(store().getBool(keys::isConversionEnglish), english) << "the title still works";
    }
}

TEST_F(UnbuildableScene, AHubThatCannotBeBuiltLeavesTheIntroRunning) {
    expectLogLine("scene: Scene/MainInterface.csb: not valid JSON");
    expectLogLine("the scene of Scene/MainInterface.csb could not be built");
    damage(MainInterface::kSceneFile);
    runIntro();
    seconds(5.2);
    expectStillOn("PassingAnimation");
    expectOneRefusal(MainInterface::kSceneFile, "the end of the intro");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "the intro plays without music";
    // The log is not cleared first, so a second attempt in these seconds would raise the count to
    // 2.
    seconds(3);
    EXPECT_EQ(refusals().size(), 1u) << "the end of the intro asks once";

    // The refusal from the end of the intro would otherwise be counted together with that of the
    // skip button.
    logged().clear();
    tapNode("btnNode/skipBtn");
    frames(1);
    expectStillOn("PassingAnimation");
    expectOneRefusal(MainInterface::kSceneFile, "the intro's skip button");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());

    // The title's file is intact here, so this shows that two refusals have not blocked a later
    // change of scene.
    tapNode("btnNode/returnBtn");
    expectTiledFadeTo("EntranceInterface");
}

TEST_F(UnbuildableScene, ATitleThatCannotBeBuiltLeavesTheHubAndTheIntroWhereTheyWere) {
    expectLogLine("scene: Layer/EntranceInterface.csb: not valid JSON");
    expectLogLine("the scene of Layer/EntranceInterface.csb could not be built");
    damage(EntranceInterface::kSceneFile);
    store().setBool(keys::isFirstPlay, true);
    runHub();
    tapNode("returnBtn");
    frames(1);
    expectStillOn("MainInterface");
    expectOneRefusal(EntranceInterface::kSceneFile, "the hub's return button");
    seconds(0.6);
    tapNode("albumBtn");
    seconds(0.3);
    EXPECT_TRUE(need("albumBtn/spr")->isVisible()) << "the hub still works";

    // The hub's refusal names the same file, so it must be gone before the intro's refusal is
    // counted.
    logged().clear();
    runIntro();
    seconds(1);
    tapNode("btnNode/returnBtn");
    frames(1);
    expectStillOn("PassingAnimation");
    expectOneRefusal(EntranceInterface::kSceneFile, "the intro's return button");
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "the intro plays without music";
    // With the 1 s above this makes 5.2 s plus the frames of the tap, the wait after which the hub
    // test finds the intro at its end. The refused return must not have stopped that countdown.
    seconds(4.2);
    EXPECT_EQ(shownClass(), "MainInterface") << "the intro still ends in the hub";
}

}  // namespace
