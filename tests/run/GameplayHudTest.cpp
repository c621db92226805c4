// The HUD router and the gameplay panel: progress, perfect flames, slides, picture zoom, answer timer.
#include <gtest/gtest.h>

#include "RunScreens.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"

namespace {

// Drives the HUD router and the gameplay panel through simulated frames, then checks what is on
// screen, what PlayerPrefs holds and what reaches the run manager. Most tests load a level, show
// the gameplay screen, call the router and run time forward, because dots, flames, slides and zoom
// reach their final values through tweens. SetInfo has to come before SetQuestion, since it
// decides whether the question uses the picture or the text layout. Question positions come in two
// forms: SetCountQuestion takes an index from 0, while SetPerfect takes a counter from 1, so
// counter 2 belongs to flag and flame 1.
class GameplayHud : public RunScreens {
protected:
    // A normal level on its gameplay screen.
    void StartOnGameplay(Options options = {}) {
        LoadLevel(std::move(options));
        // One frame runs before the panel is shown and another after it, so a test starts with
        // both the level and its screen already updated once.
        Step();
        ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
        Step();
    }
    static std::string SavedPerfect(int i) {
        // The default of -1 keeps a flag that was never written apart from one that was cleared to
        // 0; several tests depend on that difference.
        return std::to_string(
            PlayerPrefs::GetInt(GamePlayPanel_TRIV_V2::SAVE_Perfect + std::to_string(i), -1));
    }
    // A two-trap platform whose answer texts show as the run controller reveals them.
    std::vector<GameObject*> PlatformWithTwoAnswers() {
        GameObject* g = NewGameObject("Platform");
        auto* platform = g->AddComponent<PlatformScript_TRIV_V2>();
        std::vector<GameObject*> answers;
        for (int i = 0; i < 2; ++i) {
            GameObject* trapObject = NewGameObject("Trap" + std::to_string(i), &g->transform);
            auto* trap = trapObject->AddComponent<BehaviourTrap_TRIV_V2>();
            GameObject* text = NewGameObject("Answer", &trapObject->transform);
            trap->TextAnswer = text->AddComponent<TextMesh>();
            // The traps must be in the list before InitPlatform runs, as the platform is given no
            // other way to learn of them here.
            platform->listTrap.emplace_back(trap);
            answers.push_back(text);
        }
        platform->InitPlatform();
        // SetQuestion receives only a text, so the answers it reveals are found through the run
        // manager's current platform.
        gm->currentPlatform = platform;
        return answers;
    }
};

TEST_F(GameplayHud, CountTextHasTwoDigitsForLevelsOtherThanFive) {
    StartOnGameplay({.maxQuestion = {12}});
    hud->DisplayProgressBar(true, 12);
    EXPECT_TRUE(Log::Contains("COUNT QUESTION : 12"));
    EXPECT_FALSE(gameplay->Q5);
    EXPECT_TRUE(Active(gameplay->progressParentQPlus));
    EXPECT_FALSE(Active(gameplay->progressParentQ5));

    // The index counts from 0 and the label from 1, so index 2 of 12 reads 03/12. Index 9 is the
    // first whose number needs no padding, and the last case shows that the total is padded too: 9
    // becomes 09.
    struct Case {
        int index, max;
        const char* text;
    } const cases[] = {{0, 12, "01/12"}, {2, 12, "03/12"},  {8, 12, "09/12"},
                       {9, 12, "10/12"}, {11, 12, "12/12"}, {0, 9, "01/09"}};
    for (const Case& c : cases) {
        hud->SetCountQuestion(c.index, c.max);
        EXPECT_EQ(gameplay->progressCount->text, c.text) << c.index << "/" << c.max;
    }
    EXPECT_TRUE(Log::Contains("ZZZZZZ 12"));

    // The level manager's draw reaches the count through the router.
    lvl->SetQuestion(false);
    // The last table case left 01/09 in the label, so reading 01/12 proves that the draw really
    // rewrote it with the level's own total.
    EXPECT_EQ(gameplay->progressCount->text, "01/12");

    // Hiding the bar swaps the layouts' visibility and shows the quest display.
    hud->DisplayProgressBar(false, 12);
    EXPECT_FALSE(Active(gameplay->progressParentQPlus));
    EXPECT_TRUE(Active(gameplay->progressParentQ5));
}

TEST_F(GameplayHud, FiveQuestionLevelLightsDotsAndPerfectFlamesAndStoresThem) {
    StartOnGameplay();
    hud->DisplayProgressBar(true, 5);
    ASSERT_TRUE(gameplay->Q5);
    EXPECT_TRUE(Active(gameplay->progressParentQ5));
    EXPECT_FALSE(Active(gameplay->progressParentQPlus));

    hud->SetCountQuestion(0, 5);
    // A dot grows by a tween, so its scale is read only after 0.25 s, when it must have reached
    // exactly 1.
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[0]), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[1]), 0.0f) << "one dot per question drawn";
    EXPECT_EQ(gameplay->progressCount->text, "") << "no count text in the five-dot layout";

    hud->SetCountQuestion(1, 5);
    hud->SetCountQuestion(5, 5);  // beyond the fifth dot: nothing
    // An index below the first dot is ignored like one past the last: after these three calls dot
    // 1 is lit and dot 2 is still at scale 0.
    hud->SetCountQuestion(-1, 5);
    RunFor(0.25f);
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[1]), 1.0f);
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[2]), 0.0f);

    // Question 2 (counter 2) was perfect: flame 1 and its flag.
    hud->SetPerfect(2);
    // Counter 0 would translate to index -1, so it must neither store a flag nor light a flame.
    hud->SetPerfect(0);  // no question yet: nothing
    RunFor(0.25f);
    EXPECT_EQ(SavedPerfect(1), "1");
    EXPECT_EQ(SavedPerfect(0), "-1");
    EXPECT_TRUE(Active(gameplay->listFirePerfectQ5[1]));
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listFirePerfectQ5[1]), 1.0f);
    EXPECT_FALSE(Active(gameplay->listFirePerfectQ5[0]));

    // The level's end clears every flag of the level.
    hud->SetPerfect(5);
    hud->CleanProgressPerfect(5);
    // Flags 0, 2 and 3 were never set, yet they must read 0 and not -1: cleaning writes a zero for
    // each of the five questions instead of deleting keys.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SavedPerfect(i), "0") << i;
}

TEST_F(GameplayHud, LongLevelsKeepEveryPerfectMarkButShowNoFlame) {
    StartOnGameplay({.maxQuestion = {8}});
    hud->DisplayProgressBar(true, 8);
    // Counters 1 and 7 map to flags 0 and 6. Flag 1, which lies between them, must stay unwritten
    // and so still reads -1.
    hud->SetPerfect(1);
    hud->SetPerfect(7);
    EXPECT_EQ(SavedPerfect(0), "1");
    EXPECT_EQ(SavedPerfect(6), "1") << "a mark past the fifth question is saved too";
    EXPECT_EQ(SavedPerfect(1), "-1");
    EXPECT_FALSE(Active(gameplay->listFirePerfectQ5[0])) << "flames belong to the five-question layout";
}

TEST_F(GameplayHud, ResumedLongLevelCountsEverySavedPerfectMark) {
    StartOnGameplay({.maxQuestion = {8}});
    // Flags 0 to 6 are set except flag 3, which leaves six marks for seven answered questions.
    for (int i = 0; i < 7; ++i) PlayerPrefs::SetInt("Save_Perfect" + std::to_string(i), i == 3 ? 0 : 1);
    gm->countPerfect = 0;
    hud->SetPassProgress(7, 8);
    EXPECT_EQ(gm->countPerfect, 6) << "the seven answered questions held six perfect answers";
    // With seven questions passed, the label already names the one to be played next: 7 + 1 gives
    // 08.
    EXPECT_EQ(gameplay->progressCount->text, "08/08");

    gm->QuestON = true;  // a quest counts its marks as they happen, not again here
    hud->SetPassProgress(7, 8);
    // Adding the six saved marks a second time would give 12, so an unchanged 6 shows that quest
    // mode skips the count.
    EXPECT_EQ(gm->countPerfect, 6);
}

TEST_F(GameplayHud, ResumedRunRelightsItsPerfectFlamesAndCountsThem) {
    StartOnGameplay();
    PlayerPrefs::SetInt("Save_Perfect0", 1);
    PlayerPrefs::SetInt("Save_Perfect2", 1);
    PlayerPrefs::SetInt("Save_Perfect3", 1);  // a later question: not part of what is restored
    gm->countPerfect = 0;
    // Three questions passed means indices 0 to 2 are restored. Of the saved marks 0, 2 and 3,
    // just the first two fall in that range, hence the count of 2 below.
    hud->SetPassProgress(3, 5);
    EXPECT_TRUE(Log::Contains("Updating display progress"));
    // No time runs between the call and these checks: restored dots must stand at full size at
    // once, without the growth a newly drawn question gets.
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[static_cast<size_t>(i)]), i < 3 ? 1.0f : 0.0f) << i;
    EXPECT_TRUE(Active(gameplay->listFirePerfectQ5[0]));
    EXPECT_FALSE(Active(gameplay->listFirePerfectQ5[1]));
    EXPECT_TRUE(Active(gameplay->listFirePerfectQ5[2]));
    EXPECT_FALSE(Active(gameplay->listFirePerfectQ5[3]));
    EXPECT_EQ(gm->countPerfect, 2) << "so a resumed level can still be flawless";

    // A quest calls it at every question: its flames are not counted again.
    gm->QuestON = true;
    // Four questions passed now takes in flag 3 as well, so a recount would change the total; the
    // new dot lights all the same.
    hud->SetPassProgress(4, 5);
    EXPECT_EQ(gm->countPerfect, 2);
    EXPECT_FLOAT_EQ(ScaleX(gameplay->listProgressQ5[3]), 1.0f);

    // Any other question count restores the count text.
    hud->SetPassProgress(3, 12);
    EXPECT_EQ(gameplay->progressCount->text, "04/12");
}

TEST_F(GameplayHud, TitleAndQuestionSlideAndTheAnswersStartTwoSecondsAfterTheQuestion) {
    StartOnGameplay();
    const std::vector<GameObject*> answers = PlatformWithTwoAnswers();
    GameObject* title = gameplay->infoParent.get();
    GameObject* question = gameplay->questionParent.get();

    hud->SetInfo("QUESTION 1", "");
    // Both waiting places lie 4 units to the right of the display places, which is where the
    // slides begin.
    EXPECT_FLOAT_EQ(gameplay->posXStartInfo, gameplay->posXDisplayInfo + 4.0f);
    EXPECT_FLOAT_EQ(gameplay->posXStartQuestion, gameplay->posXDisplayQuestion + 4.0f);
    EXPECT_EQ(gameplay->info->text, "QUESTION 1");
    EXPECT_TRUE(gameplay->infoDisplay);
    EXPECT_FALSE(gameplay->hasImage);
    EXPECT_FALSE(Active(gameplay->parentImageInfo));
    EXPECT_FLOAT_EQ(question->transform.position().x, gameplay->posXStartQuestion)
        << "the question waits off screen";
    // The extra 0.05 s takes the check just past the end of the slide, so it doesn't hang on the
    // exact frame that finishes it.
    RunFor(2.05f);
    EXPECT_NEAR(title->transform.position().x, gameplay->posXDisplayInfo, 1e-3);

    hud->SetQuestion("What is the capital of Peru?");
    EXPECT_FALSE(gameplay->infoDisplay);
    EXPECT_EQ(gameplay->questionText->text, "What is the capital of Peru?");
    EXPECT_TRUE(Active(gameplay->questionText));
    EXPECT_FALSE(Active(gameplay->parentImageQuestion));
    // The checks straddle the 2 s mark: 1.9 s is just before the question settles and 1.9 + 0.15 =
    // 2.05 s just after.
    RunFor(1.9f);
    EXPECT_FALSE(answers[0]->activeSelf()) << "no answer while the question slides in";
    EXPECT_FALSE(gm->canReply);
    RunFor(0.15f);
    EXPECT_NEAR(question->transform.position().x, gameplay->posXDisplayQuestion, 1e-3);
    EXPECT_NEAR(title->transform.position().x, gameplay->posXStartInfo, 1e-3)
        << "the title jumped back to wait";
    EXPECT_TRUE(answers[0]->activeSelf()) << "the first answer 2 s after the question";
    EXPECT_FALSE(answers[1]->activeSelf());
    // The answers appear one after the other: the second is still hidden at 2.05 s and visible by
    // 2.17 s. Replies are refused while the question slides and are open once both answers stand.
    RunFor(0.12f);
    EXPECT_TRUE(answers[1]->activeSelf());
    EXPECT_TRUE(gm->canReply);

    hud->HideQuestion();
    RunFor(1.0f);
    EXPECT_LT(question->transform.position().x, gameplay->posXDisplayQuestion) << "slides out to the left";
    // At 2.05 s in total the question has finished leaving on the left and been put back on the
    // right, ready to slide in for the next one.
    RunFor(1.05f);
    EXPECT_NEAR(question->transform.position().x, gameplay->posXStartQuestion, 1e-3) << "then waits again";
}

TEST_F(GameplayHud, DeveloperModePlacesTheQuestionAtOnceAndShowsTheDebugGroup) {
    LoadLevel();
    // The flag has to be set before the first frame and before the panel is shown, so this test
    // does the steps of StartOnGameplay itself.
    gm->debug = true;
    Step();
    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
    Step();
    EXPECT_TRUE(Active(gameplay->DebugParent));
    const std::vector<GameObject*> answers = PlatformWithTwoAnswers();
    hud->SetQuestion("Q");
    // No time is run after SetQuestion or HideQuestion in this test, so both placements and both
    // answers have to take effect inside the calls.
    EXPECT_FLOAT_EQ(gameplay->questionParent->transform.position().x, gameplay->posXDisplayQuestion);
    EXPECT_TRUE(answers[0]->activeSelf() && answers[1]->activeSelf()) << "every answer at once";
    hud->HideQuestion();
    EXPECT_FLOAT_EQ(gameplay->questionParent->transform.position().x, gameplay->posXStartQuestion);
}

TEST_F(GameplayHud, PictureQuestionShowsEnlargedThenShrinksAndTheControlsZoomIt) {
    StartOnGameplay();
    EXPECT_FALSE(Active(gameplay->DebugParent));
    GameObject* zoom = gameplay->ZoomImage.get();
    GameObject* button = gameplay->buttonZoom.get();
    hud->SetInfo("QUESTION IMAGE 1", "flag_ad");
    ASSERT_TRUE(gameplay->hasImage);
    EXPECT_TRUE(Active(gameplay->parentImageInfo));
    // The name given to SetInfo gets the resource folder put in front, and each of the panel's
    // picture places must show that same sprite.
    for (const Ref<Image>& place : gameplay->listImagePlace)
        EXPECT_EQ(place->sprite, "ImageQuestions_Sprites/flag_ad");

    hud->SetQuestion("Which country has this flag?");
    // With a picture, the text goes to the label of the picture layout, and the plain label is
    // hidden.
    EXPECT_EQ(gameplay->questionImage->text, "Which country has this flag?");
    EXPECT_FALSE(Active(gameplay->questionText));
    EXPECT_TRUE(Active(gameplay->parentImageQuestion));
    EXPECT_FLOAT_EQ(zoom->transform.localScale.x, 1.0f) << "a new picture shows enlarged";
    EXPECT_FLOAT_EQ(zoom->transform.localPosition.y, 11.0f);
    // The zoom button is scaled to 0 while the picture is enlarged, and grows back as the picture
    // shrinks.
    EXPECT_FLOAT_EQ(button->transform.localScale.x, 0.0f);
    RunFor(1.95f);
    EXPECT_FLOAT_EQ(zoom->transform.localScale.x, 1.0f) << "for 2 s";
    // The picture holds for 2 s and shrinks within about half a second more, so at 1.95 + 0.6 =
    // 2.55 s it must be at half size and back at height 10.
    RunFor(0.6f);
    EXPECT_NEAR(zoom->transform.localScale.x, 0.5f, 1e-4) << "then back to its place";
    EXPECT_NEAR(zoom->transform.localPosition.y, 10.0f, 1e-4);
    EXPECT_NEAR(button->transform.localScale.x, 1.0f, 1e-4);

    gameplay->DisplayZoomPanel(true);
    RunFor(0.55f);
    EXPECT_NEAR(zoom->transform.localScale.x, 1.0f, 1e-4);
    EXPECT_NEAR(zoom->transform.localPosition.y, 11.0f, 1e-4);
    EXPECT_TRUE(Active(gameplay->imageExitZoom));
    EXPECT_NEAR(button->transform.localScale.x, 0.0f, 1e-4);

    gameplay->DisplayZoomPanel(false);  // the close control
    // The close control vanishes at once, before the shrinking tween has had any time to run.
    EXPECT_FALSE(Active(gameplay->imageExitZoom));
    RunFor(0.55f);
    EXPECT_NEAR(zoom->transform.localScale.x, 0.5f, 1e-4);
    EXPECT_NEAR(zoom->transform.localPosition.y, 10.0f, 1e-4);
    EXPECT_NEAR(button->transform.localScale.x, 1.0f, 1e-4);
}

TEST_F(GameplayHud, ClosingThePictureEarlyCancelsTheAutomaticClose) {
    StartOnGameplay();
    hud->SetInfo("QUESTION IMAGE 1", "flag_ad");
    hud->SetQuestion("Which?");
    gameplay->DisplayZoomPanel(false);
    RunFor(0.6f);
    gameplay->DisplayZoomPanel(true);
    // The automatic close would have been due 2 s after the question. This run goes from 0.6 s to
    // 2.6 s, long enough for a leftover close to fire and finish shrinking the reopened picture.
    RunFor(2.0f);
    EXPECT_NEAR(gameplay->ZoomImage->transform.localScale.x, 1.0f, 1e-4) << "no late automatic shrink";
    EXPECT_TRUE(Active(gameplay->imageExitZoom));
}

TEST_F(GameplayHud, MissingPictureUsesTheTextLayout) {
    StartOnGameplay();
    hud->SetInfo("QUESTION IMAGE 1", "no_such_picture");
    // The name isn't empty but no sprite is found for it, so the panel falls back to text just as
    // it does for an empty name.
    EXPECT_FALSE(gameplay->hasImage);
    hud->SetQuestion("Text only");
    EXPECT_EQ(gameplay->questionText->text, "Text only");
    EXPECT_TRUE(Active(gameplay->questionText));
    EXPECT_FALSE(Active(gameplay->parentImageQuestion));
}

TEST_F(GameplayHud, TimedQuestGaugeEmptiesOverItsTimeThenEndsTheAnswerTime) {
    StartOnGameplay();
    hud->StartTimer(10.0f);
    EXPECT_TRUE(Active(gameplay->parentTimer));
    RunFor(5.0f);
    // The fill is the share of time left: 5 s of 10 gives 0.5. The tolerance allows for time
    // advancing in whole frames.
    EXPECT_NEAR(gameplay->imageFill->fillAmount, 0.5f, 0.01f);
    RunFor(4.9f);
    EXPECT_FALSE(Log::Contains("AAAA")) << "the run controller's EndTimer has not run yet";
    // At 9.9 s about a hundredth of the gauge remains, so the timer must not have ended yet; at
    // 10.05 s it has.
    EXPECT_GT(gameplay->imageFill->fillAmount, 0.0f);
    RunFor(0.15f);
    EXPECT_FLOAT_EQ(gameplay->imageFill->fillAmount, 0.0f);
    EXPECT_TRUE(Log::Contains("AAAA")) << "EndTimer opened the traps";
}

TEST_F(GameplayHud, StoppedTimerIsHiddenFullAndNeverEnds) {
    StartOnGameplay();
    // DisplayTimer only makes the gauge visible; the countdown begins with StartTimer.
    hud->DisplayTimer(true);
    EXPECT_TRUE(Active(gameplay->parentTimer));
    hud->StartTimer(1.0f);
    RunFor(0.5f);
    hud->StopTimer();
    EXPECT_FALSE(Active(gameplay->parentTimer));
    // The gauge was about half empty when stopped, so a fill of 1 shows that stopping also resets
    // it for the next use.
    EXPECT_FLOAT_EQ(gameplay->imageFill->fillAmount, 1.0f);
    // Time now reaches 1.5 s, well past the 1 s the timer was given, so a countdown still alive
    // would have ended here.
    RunFor(1.0f);
    EXPECT_FALSE(Log::Contains("AAAA"));
    EXPECT_FLOAT_EQ(gameplay->imageFill->fillAmount, 1.0f);
}

TEST_F(GameplayHud, BonusLevelHidesTheProgressWheneverTheScreenShows) {
    LoadLevel();
    Step();
    gm->_isBonusLevel = true;
    // The bar is asked for on purpose: showing the screen in a bonus level must hide both layouts
    // even so.
    hud->DisplayProgressBar(true, 5);
    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
    EXPECT_FALSE(Active(gameplay->progressParentQ5));
    EXPECT_FALSE(Active(gameplay->progressParentQPlus));
    EXPECT_TRUE(Active(gameplay->_bonusLevelDisplay));

    // The ordinary level keeps its progress.
    gm->_isBonusLevel = false;
    // The display is switched off by hand, so the last check proves that an ordinary level doesn't
    // switch it on again, not that the panel hides it.
    gameplay->_bonusLevelDisplay->SetActive(false);
    hud->DisplayProgressBar(true, 5);
    ui->ShowPanelInstantly(UIPanelName::GAMEPLAY);
    EXPECT_TRUE(Active(gameplay->progressParentQ5));
    EXPECT_FALSE(Active(gameplay->_bonusLevelDisplay));
}

TEST_F(GameplayHud, TutorialHidesTheListedControls) {
    LoadLevel({.tutorial = true});
    // No test code shows the gameplay panel here; the tutorial level must bring it up by itself
    // within these two frames.
    Step(2);
    ASSERT_TRUE(lvl->tutorial);
    EXPECT_TRUE(gameplay->gameObject()->activeSelf()) << "the tutorial plays on the gameplay screen";
    EXPECT_FALSE(Active(gameplay->listDiseable[0]));
    EXPECT_EQ(gameplay->info->text, "How to play");
}

TEST_F(GameplayHud, ChestIconAndItemDrawer) {
    StartOnGameplay();
    GameObject* drawer = gameplay->parentItems.get();
    EXPECT_FLOAT_EQ(drawer->transform.localPosition.x, 800.0f) << "closed, off to the right";
    EXPECT_TRUE(Active(gameplay->arrowLeftDirection));
    EXPECT_FALSE(Active(gameplay->arrowRightDirection));
    // DisplayItems is a toggle: the first call slides the drawer in from 800 to 0 and swaps the
    // arrows, the second slides it out again.
    gameplay->DisplayItems();
    RunFor(0.35f);
    EXPECT_NEAR(drawer->transform.localPosition.x, 0.0f, 1e-3);
    EXPECT_FALSE(Active(gameplay->arrowLeftDirection));
    EXPECT_TRUE(Active(gameplay->arrowRightDirection));
    gameplay->DisplayItems();
    RunFor(0.35f);
    EXPECT_NEAR(drawer->transform.localPosition.x, 800.0f, 1e-3);

    hud->DisableChestUI();
    EXPECT_FALSE(Active(gameplay->chestInfo));
}

// Runs on the bare world, with no level and no panels, so each router call has to cope with
// finding nothing to act on.
TEST_F(TestWorld, RouterWithoutPanelsDoesNothing) {
    NewGameObject("UI")->AddComponent<UIController>();
    auto* hud = NewGameObject("Hud")->AddComponent<HUDManager_TRIV>();
    hud->SetInfo("t", "");
    hud->SetQuestion("q");
    hud->HideQuestion();
    hud->DisplayTimer(true);
    hud->StartTimer(1);
    hud->StopTimer();
    hud->DisplayProgressBar(true, 5);
    hud->SetCountQuestion(0, 5);
    hud->SetPassProgress(1, 5);
    hud->SetPerfect(1);
    hud->CleanProgressPerfect(5);
    hud->DisableChestUI();
    hud->InitProgress(1, 2);
    hud->SetProgressWorld(2);
    hud->displayTutoUpgrade(true);
    hud->InitPopUp(1);
    hud->SetTutorial(1);
    hud->initGoldSuccess(1);
    hud->InitSuccessPanel(true);
    hud->DislayFlawlessAnimation(1);
    // A further second gives any delayed work started by these calls the chance to show itself.
    RunFor(1.0f);
    EXPECT_TRUE(hud->listUI.empty());
    // SetPerfect(1) and CleanProgressPerfect(5) would both touch this key, so its absence shows
    // that without a panel nothing is stored either.
    EXPECT_FALSE(PlayerPrefs::HasKey("Save_Perfect0"));
    EXPECT_FALSE(Log::Contains("COUNT QUESTION"));
}

}  // namespace
