// Runs the built game as a separate process, headless and for a screenshot, and checks the picture
// against where the engine's camera puts the showcase's objects.

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "app/scenes/GameScenes.h"
#include "app/scenes/ShowcaseScene.h"
#include "platform/core/Camera.h"
#include "platform/core/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/PixelImage.h"

namespace {
// Given both to the game's process and to the scene built inside the test. The two crowds stand in
// the same places only while both use the same value.
constexpr uint32_t kSeed = 7;

// Starts quizcrowd with the arguments (no shell) and waits for it; stdout and stderr go to one file.
ProcessResult RunGame(const std::vector<std::string>& args, const std::filesystem::path& logFile) {
    // The macro must expand to a string literal, since the path is joined to it by the compiler.
    return RunProgram(QC_BINARY_DIR "/quizcrowd", args, logFile);
}

bool Dark(const Color& c) {
    return c.r < 0.3f && c.g < 0.3f && c.b < 0.3f;
}

float Distance(const Color& a, const Color& b) {
    // The sum runs from 0 for equal colours to 3 for black against white; alpha is left out.
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

int CountDark(const PixelImage& img, const Rect& screen) {
    int n = 0;
    // Walks whole pixels in screen coordinates, with y counting up, and samples their centres. The
    // far edges are excluded, so a box of zero size counts nothing.
    for (int y = static_cast<int>(screen.y); y < static_cast<int>(screen.y + screen.height); ++y)
        for (int x = static_cast<int>(screen.x); x < static_cast<int>(screen.x + screen.width); ++x)
            if (Dark(img.AtScreenPoint({x + 0.5f, y + 0.5f}))) ++n;
    return n;
}

// The screen box of an answer's text: its width limit by one line, in the text's plane.
Rect AnswerBox(const Camera& cam, const TextMesh& t) {
    // The limits start inverted so that the first corner sets all four. A text with maxWidth 2 and
    // characterSize 0.5 has its corners at x = ±1 and y = ±0.25 in its own space. A tilted text
    // projects to a skewed shape, and the result is the upright box around it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (float u : {-0.5f, 0.5f})
        for (float v : {-0.5f, 0.5f}) {
            const Vector3 s = cam.WorldToScreenPoint(
                t.transform().TransformPoint({u * t.maxWidth, v * t.characterSize, 0}));
            x0 = std::min(x0, s.x);
            x1 = std::max(x1, s.x);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

class ShowcaseProcess : public TestWorld {
protected:
    // The same scene as the game's after the same simulated second.
    ShowcaseScene* BuildLikeTheGame() {
        // The seed has to be set before the scene loads, because the random draws made while it is
        // built decide what the test compares.
        Random::InitState(kSeed);
        GameScenes::RegisterAll(engine());
        engine().LoadSceneNow(ShowcaseScene::kSceneName);
        // Must match the value of --seconds given to the game, or the two scenes would be caught
        // at different moments.
        RunFor(1.0f);
        return engine().FindObjectOfType<ShowcaseScene>();
    }
};

TEST_F(ShowcaseProcess, HeadlessRunExitsCleanlyAndSavesThePreferenceStore) {
    // The data folder belongs to this test, so the preference file found afterwards was written by
    // this run.
    const ProcessResult r =
        RunGame({"--headless", "--seconds", "2", "--data-dir", dataDir().string()}, dataDir() / "log.txt");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "prefs.json"))
        << "the store is saved when the game quits";
}

TEST_F(ShowcaseProcess, UsageErrorsExitWithStatusTwo) {
    // The value is not a number. Besides the status, the message has to name the option, so that
    // the user can tell which argument was refused.
    const ProcessResult r = RunGame({"--headless", "--seconds", "soon"}, dataDir() / "log.txt");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find("--seconds"), std::string::npos) << r.output;
    // Asking for help is not an error and exits with 0.
    EXPECT_EQ(RunGame({"--help"}, dataDir() / "help.txt").status, 0);
    const ProcessResult missing = RunGame(
        {"--headless", "--content-dir", (dataDir() / "none").string(), "--data-dir", dataDir().string()},
        dataDir() / "missing.txt");
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.output.find("Content folder not found"), std::string::npos) << missing.output;
}

TEST_F(ShowcaseProcess, ScreenshotShowsTheCrowdTheAnswersAndTheQuestion) {
    const auto shotFile = dataDir() / "shot.png";
    const ProcessResult r = RunGame({"--scene", ShowcaseScene::kSceneName, "--screenshot", shotFile.string(), "--seconds", "1", "--seed",
                                     std::to_string(kSeed), "--data-dir", dataDir().string()},
                                    dataDir() / "log.txt");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::optional<PixelImage> shot = PixelImage::Load(shotFile);
    ASSERT_TRUE(shot.has_value());
    // Every position below is worked out for a screen of this size, so a picture of another size
    // would be sampled in the wrong places.
    ASSERT_EQ(shot->width, 1080);
    ASSERT_EQ(shot->height, 1920);

    ShowcaseScene* scene = BuildLikeTheGame();
    ASSERT_NE(scene, nullptr);
    const Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);

    // The same frame without the crowd and the answers: what lies behind them.
    for (const auto& h : scene->crowd) h.character->SetActive(false);
    // Only the text is switched off. The trap under it stays in the picture, so its own brightness
    // can be measured below.
    for (const auto& a : scene->answers) a->SetEnabled(false);
    OffscreenRenderer renderer(1080, 1920);
    ASSERT_TRUE(renderer.ok());
    renderer.Render(engine());
    const PixelImage bare = renderer.Capture();

    // The panels are drawn over the crowd, so a head behind one of them cannot be seen and is
    // skipped.
    const Rect panels[] = {scene->questionPanel->ScreenRect(), scene->titlePanel->ScreenRect()};
    int checked = 0;
    for (const auto& h : scene->crowd) {
        // The point is 0.95 up in the character's own space. Hiding the character did not move it,
        // so its transform still gives the place where the game drew it.
        const Vector3 head = cam->WorldToScreenPoint(h.character->transform.TransformPoint({0, 0.95f, 0}));
        const Vector2 p{head.x, head.y};
        if (panels[0].Contains(p) || panels[1].Contains(p)) continue;
        ++checked;
        EXPECT_GT(Distance(shot->AtScreenPoint(p), bare.AtScreenPoint(p)), 0.15f)
            << h.character->name << " is not drawn at " << p.x << ", " << p.y;
    }
    // Guards the loop above: if the camera or the panels moved so that most heads were skipped,
    // the remaining checks would prove little.
    EXPECT_GE(checked, 35) << "most heads are outside the panels";

    for (int i = 0; i < ShowcaseScene::kTrapCount; ++i) {
        const Rect box = AnswerBox(*cam, *scene->answers[static_cast<size_t>(i)]);
        // The same box is counted in both pictures. More than 150 dark pixels with the answers and
        // fewer than 20 without them mean that the darkness comes from the glyphs and not from the
        // trap.
        EXPECT_GT(CountDark(*shot, box), 150) << "answer " << ShowcaseScene::kAnswers[i] << " is blank"
                                              << (i == ShowcaseScene::kCjkAnswer ? " (the CJK answer)" : "");
        EXPECT_LT(CountDark(bare, box), 20) << "the trap under answer " << i << " is light";
    }

    const Rect question = scene->questionText->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(CountDark(*shot, question), 2000) << "the question text is drawn at the top";
    // Screen y counts up from the bottom, so the lower edge of the text must lie above 0.7 * 1920
    // = 1344.
    EXPECT_GT(question.y, 1920 * 0.7f) << "the question sits at the top of the screen";
}
}  // namespace
