/*
 * Loads a level scene whose screens are made in code and keeps pointers to its parts for tests to
 * inspect. LoadLevel stores the options and registers Build as the scene's builder; the engine
 * runs it then and at each later reload, so the pointers move on to the new objects. Build makes
 * the level manager and controller, then the UIController, since the panels are entered in its
 * list, and the chest manager last, because its chest entry refers to parts of the gameplay and
 * level-end panels. Events go to a global sink that the fixture sets and clears.
 */
#pragma once
// A level scene with the run's screens built in code: the real run controller and level manager, the
// panel switcher with the title, gameplay, level-end, tutorial, resume and game-over panels, the HUD
// router and the chest manager. Every reload of the scene builds them again.
#include <string>
#include <tuple>
#include <vector>

#include "TestWorld.h"
#include "framework/UIController.h"
#include "platform/core/ParticleSystem.h"
#include "platform/ui/UIFactory.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/ChestAnimation_TRIV_V2.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/GameOverPanel_TRIV_V2.h"
#include "run/GamePlayPanel_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/PopUpPanel_TRIV_V2.h"
#include "run/RunAnalytics.h"
#include "run/SuccessPanel_TRIV_V2.h"
#include "run/Theme_TRIV_V2.h"
#include "run/TutorialPanel_TRIV_V2.h"

class RecordingRunAnalytics : public RunAnalytics::Sink {
public:
    void Design(const std::string& text) override { designs.push_back(text); }
    void Progression(ProgressionStatus status, const std::string& part1, const std::string& part2,
                     const std::string&, std::optional<int> score) override {
        // A missing score is written as -1 and the third part is dropped, which lets a test
        // compare a plain tuple.
        progressions.emplace_back(status, part1, part2, score.value_or(-1));
    }
    bool HasDesign(const std::string& text) const {
        for (const std::string& d : designs)
            if (d == text) return true;
        return false;
    }
    std::vector<std::string> designs;
    std::vector<std::tuple<ProgressionStatus, std::string, std::string, int>> progressions;
};

class RunScreens : public TestWorld {
protected:
    // The name under which LoadLevel registers the builder; loading it again by name rebuilds the
    // screens.
    static inline const std::string kScene = "Level";

    struct Options {
        bool tutorial = false;
        std::vector<int> maxQuestion{5};
    };

    RunScreens() { RunAnalytics::sink = &analytics; }
    ~RunScreens() override {
        RunAnalytics::sink = nullptr;
        // These hooks are static and outlive the fixture. A test's lambda left in one could run in
        // the next test with captures that no longer exist.
        SuccessPanel_TRIV_V2::GetRewardSprite = nullptr;
        SuccessPanel_TRIV_V2::DisplayMysteryPanel = nullptr;
        MenuPanel_TRIV_V2::canOpenChestRoom = nullptr;
        MenuPanel_TRIV_V2::GetAmountIDLEReward = nullptr;
        MenuPanel_TRIV_V2::CollectIDLERewardHook = nullptr;
    }

    // Registers the level scene and loads it at once; Step() runs the set-up before the first frame.
    void LoadLevel() { LoadLevel(Options()); }
    // The options are kept as a member because Build runs again at each reload, after this call
    // has returned. They must be stored before the load, which runs Build at once.
    void LoadLevel(Options options) {
        options_ = std::move(options);
        // Without this key the level plays the tutorial. A stored index is left as it is, and
        // asking for the tutorial does not remove one.
        if (!options_.tutorial && !PlayerPrefs::HasKey(LevelManager_TRIV_V2::Key_IndexQuestion))
            PlayerPrefs::SetInt(LevelManager_TRIV_V2::Key_IndexQuestion, 0);
        // The builder captures this, so the scene must not be loaded once the fixture is gone.
        engine().RegisterScene(kScene, [this] { Build(); });
        engine().LoadSceneNow(kScene);
    }

    // Characters standing in the spawn zone, so that the level counts as won.
    void AddCrowd(int count) {
        // Puts characters straight into the controller's list, with no sending or walking. gm is
        // null until LoadLevel, and a reload makes a new controller, so the crowd must then be
        // added again.
        for (int i = 0; i < count; ++i)
            gm->listCharacters.emplace_back(
                NewGameObject("Character")->AddComponent<CharactereScript_TRIV_V2>());
    }

    // Null counts as not active. activeSelf is the object's own switch, so an active object under
    // a hidden parent still reports true.
    static bool Active(const GameObject* g) { return g && g->activeSelf(); }
    template <class T>
    static bool Active(const Ref<T>& r) {
        // Decided at compile time: a GameObject is asked directly, any other type goes through its
        // gameObject().
        if constexpr (std::is_same_v<T, GameObject>)
            return r && r->activeSelf();
        else
            return r && r->gameObject()->activeSelf();
    }
    static float ScaleX(const Ref<GameObject>& g) { return g->transform.localScale.x; }

    RecordingRunAnalytics analytics;
    // Set anew by each Build; a copy that a test took before a reload still points at the old
    // object.
    GameManager_TRIV_V2* gm = nullptr;
    LevelManager_TRIV_V2* lvl = nullptr;
    UIController* ui = nullptr;
    HUDManager_TRIV* hud = nullptr;
    ChestManager_TRIV_V2* chests = nullptr;
    GamePlayPanel_TRIV_V2* gameplay = nullptr;
    MenuPanel_TRIV_V2* menu = nullptr;
    SuccessPanel_TRIV_V2* success = nullptr;
    TutorialPanel_TRIV_V2* tuto = nullptr;
    PopUpPanel_TRIV_V2* popup = nullptr;
    GameOverPanel_TRIV_V2* gameOver = nullptr;
    Text* moneyText = nullptr;
    GameObject* chestInGame = nullptr;

private:
    template <class P>
    P* MakePanel(Canvas* canvas, UIPanelName name) {
        // Needs the UIController to exist before the first panel is made; PanelName is set before
        // the panel joins its list.
        CanvasGroup* group = UIFactory::CreatePanel(canvas, ToString(name));
        P* panel = group->gameObject()->AddComponent<P>();
        panel->PanelName = name;
        ui->UIPanels.emplace_back(panel);
        return panel;
    }
    static GameObject* Box(UIParent parent, const std::string& name) {
        return UIFactory::CreateImage(parent, name, Color::white(), {100, 100})->gameObject();
    }
    static Text* Label(UIParent parent, const std::string& name) {
        return UIFactory::CreateText(parent, name, "", 40);
    }
    static ParticleSystem* Effect(UIParent parent, const std::string& name) {
        ParticleSystem* p = Box(parent, name)->AddComponent<ParticleSystem>();
        // Starts silent, so an effect found playing was started by the code under test.
        p->playOnAwake = false;
        return p;
    }
    static ChestAnimation_TRIV_V2* MakeChest(UIParent parent, const std::string& name) {
        GameObject* chest = Box(parent, name);
        auto* anim = chest->AddComponent<ChestAnimation_TRIV_V2>();
        // The lid and effects are children of the chest, so hiding the chest hides them with it.
        anim->TopPivotGO = Box(chest, "Lid");
        anim->ClosedAngleY = 10;
        anim->GoldGlowParticles = Effect(chest, "Glow");
        anim->GoldCoinBurstParticles = Effect(chest, "Burst");
        return anim;
    }

    void BuildGameplay(Canvas* canvas) {
        gameplay = MakePanel<GamePlayPanel_TRIV_V2>(canvas, UIPanelName::GAMEPLAY);
        GamePlayPanel_TRIV_V2& p = *gameplay;
        p.infoParent = Box(gameplay, "InfoParent");
        p.info = Label(p.infoParent.get(), "Info");
        p.parentImageInfo = Box(p.infoParent.get(), "InfoPicture");
        p.questionParent = Box(gameplay, "QuestionParent");
        p.questionText = Label(p.questionParent.get(), "QuestionText");
        p.questionImage = Label(p.questionParent.get(), "QuestionImageText");
        p.parentImageQuestion = Box(p.questionParent.get(), "QuestionPicture");
        p.listImagePlace = {p.parentImageInfo->GetComponent<Image>(),
                            p.parentImageQuestion->GetComponent<Image>()};
        GameObject* zoom = Box(p.parentImageQuestion.get(), "Zoom");
        // Neither scale 1 nor position 0, so a test can tell a return to the starting place from a
        // reset to defaults.
        zoom->transform.localScale = {0.5f, 0.5f, 0.5f};
        zoom->transform.localPosition = {0, 10, 0};
        p.ZoomImage = zoom;
        p.imageExitZoom = Box(zoom, "CloseZoom");
        p.imageExitZoom->SetActive(false);
        p.buttonZoom = Box(p.parentImageQuestion.get(), "ZoomButton");
        p.parentTimer = Box(gameplay, "Timer");
        p.parentTimer->SetActive(false);
        Image* fill = UIFactory::CreateImage(p.parentTimer.get(), "Fill", Color::white(), {100, 10});
        // fillAmount has an effect on a Filled image alone.
        fill->type = ImageType::Filled;
        p.imageFill = fill;
        p.chestInfo = Box(gameplay, "ChestIcon");
        p.progressParentQ5 = Box(gameplay, "ProgressQ5");
        for (int i = 0; i < 5; ++i) {
            GameObject* dot = Box(p.progressParentQ5.get(), "Dot" + std::to_string(i));
            // Starts at scale 0, so a dot that has been shown can be told by its scale, which
            // ScaleX reads.
            dot->transform.localScale = Vector3::zero();
            p.listProgressQ5.emplace_back(dot);
            // Child of its dot, so it takes on the dot's scale as well: it is visible when it is
            // active and both scales are above 0.
            GameObject* flame = Box(dot, "Flame" + std::to_string(i));
            flame->transform.localScale = Vector3::zero();
            flame->SetActive(false);
            p.listFirePerfectQ5.emplace_back(flame);
        }
        p.progressParentQPlus = Box(gameplay, "ProgressCount");
        p.progressCount = Label(p.progressParentQPlus.get(), "Count");
        p._bonusLevelDisplay = Box(gameplay, "Bonus");
        p._bonusLevelDisplay->SetActive(false);
        p.listDiseable = {Box(gameplay, "Jokers")};
        p.DebugParent = Box(gameplay, "Debug");
        p.parentItems = Box(gameplay, "Items");
        p.arrowLeftDirection = Box(p.parentItems.get(), "Left");
        p.arrowRightDirection = Box(p.parentItems.get(), "Right");
    }

    void BuildMenu(Canvas* canvas) {
        menu = MakePanel<MenuPanel_TRIV_V2>(canvas, UIPanelName::TITLE_SCREEN);
        MenuPanel_TRIV_V2& m = *menu;
        m.worldText = Label(menu, "World");
        Image* fill = UIFactory::CreateImage(menu, "WorldFill", Color::white(), {400, 40});
        fill->type = ImageType::Filled;
        fill->fillAmount = 0;
        m.fillWorld = fill;
        m.fillAmountText = Label(menu, "WorldCount");
        // The handler looks up menu when pressed, so it reaches the panel of the latest Build.
        m.worldButton =
            UIFactory::CreateButton(menu, "WorldButton", "NEXT", [this] { menu->PassNextWorld(); });
        m.worldButton->gameObject()->SetActive(false);
        m.StatsOn = true;
        m.statsScreen = Box(menu, "Stats");
        // An offset of 700 makes a later move of the window visible in its position.
        m.statsScreen->transform.localPosition.y = 700;
        m.gameStartedText = Label(m.statsScreen.get(), "Games");
        m.winGameText = Label(m.statsScreen.get(), "Wins");
        m.winQuestionText = Label(m.statsScreen.get(), "Right");
        m.failQuestionText = Label(m.statsScreen.get(), "Wrong");
        m.moneyEarnText = Label(m.statsScreen.get(), "Earned");
        m.score = Label(m.statsScreen.get(), "Score");
        m.LeaderBoardOn = true;
        m.leaderBoardWindows = Box(menu, "LeaderBoard");
        m.newInfo = Box(menu, "NewBadge");
        m.playerData = Label(m.leaderBoardWindows.get(), "PlayerName");
        m.windowsIDLEReward = Box(menu, "IdleWindow");
        m.amountGoldIdle = Label(m.windowsIDLEReward.get(), "IdleAmount");
        m.goldChest = Box(menu, "IdleChest");
        m.SettingsPopupGO = Box(menu, "Settings");
        m.tutoUpgrade = Box(menu, "UpgradePointer");
        // Hidden at the start, so finding it active means that something switched it on.
        m.tutoUpgrade->SetActive(false);
        m.ChestRoomButtonGO = Box(menu, "ChestRoom");
        m.debugObj = Box(menu, "Debug");
    }

    void BuildSuccess(Canvas* canvas) {
        success = MakePanel<SuccessPanel_TRIV_V2>(canvas, UIPanelName::LEVEL_SUCCESS);
        SuccessPanel_TRIV_V2& s = *success;
        s.textGold = Label(success, "Purse");
        s.ExtraRewardGO = Box(success, "ExtraReward");
        s.RewardTypeIcon = UIFactory::CreateImage(s.ExtraRewardGO.get(), "Icon", Color::white(), {50, 50});
        s.RewardAmountText = Label(s.ExtraRewardGO.get(), "Amount");
        s.BonusKeyGO = Box(success, "Key");
        // Collect and Continue call the panel as soon as they are pressed; the chest button
        // between them is given no handler here.
        s.buttonReward =
            UIFactory::CreateButton(success, "Collect", "COLLECT", [this] { success->GetReward(1); });
        s.buttonRewardCoffre = UIFactory::CreateButton(success, "CollectChest", "OPEN", nullptr);
        s.buttonContinue =
            UIFactory::CreateButton(success, "Continue", "CONTINUE", [this] { success->Continue(); });
        s.FlawlessBonusDisplayer = Label(success, "FlawlessAmount");
        s.FlawlessBonusDisplayer->gameObject()->SetActive(false);
        s.FlawlessGO = Box(success, "Flawless");
        s.FlawlessGO->SetActive(false);
        s.FlawlessParticles = Effect(success, "FlawlessParticles");
        s.particuleFlawless = Effect(success, "FlawlessParticles2");
    }

    void BuildTutorial(Canvas* canvas) {
        tuto = MakePanel<TutorialPanel_TRIV_V2>(canvas, UIPanelName::TUTO);
        TutorialPanel_TRIV_V2& t = *tuto;
        t.part1 = Box(tuto, "Part1");
        t.zoneClickPart1 = Box(tuto, "Zone1");
        t.part2 = Box(tuto, "Part2");
        t.zoneClickPart2 = Box(tuto, "Zone2");
        t.part3 = Box(tuto, "Part3");
        t.part5_FinalScreen = Box(tuto, "FinalScreen");
        t.timerBeforeEnd = 1.0f;
        t.textGold = Label(t.part5_FinalScreen.get(), "Gold");
        t.chestAnim = MakeChest(t.part5_FinalScreen.get(), "TutoChest");
        // Both buttons get no handler here, so a press does nothing unless the panel adds one.
        t.buttonReward = UIFactory::CreateButton(t.part5_FinalScreen.get(), "Collect", "COLLECT", nullptr);
        t.buttonContinue =
            UIFactory::CreateButton(t.part5_FinalScreen.get(), "Continue", "CONTINUE", nullptr);
        t.speedFill = 1.5f;
    }

    void Build() {
        lvl = NewGameObject("LevelManager")->AddComponent<LevelManager_TRIV_V2>();
        // Fields are filled after their component is added, in time for the set-up that the next
        // Step runs.
        lvl->maxQuestion = options_.maxQuestion;
        lvl->listLevel = {NewGameObject("Theme")->AddComponent<Theme_TRIV_V2>()};

        gm = NewGameObject("GameManager")->AddComponent<GameManager_TRIV_V2>();
        gm->Version = "7";
        Canvas* canvas = UIFactory::CreateCanvas("Canvas");
        moneyText = Label(canvas, "Money");
        gm->amountGoldText = moneyText;

        GameObject* switcher = NewGameObject("UI");
        // Must come before the panels are built: on a first load ui would still be null, and on a
        // reload it would point at the old controller.
        ui = switcher->AddComponent<UIController>();
        BuildMenu(canvas);
        BuildGameplay(canvas);
        BuildSuccess(canvas);
        BuildTutorial(canvas);
        popup = MakePanel<PopUpPanel_TRIV_V2>(canvas, UIPanelName::POPUP);
        popup->textLevel = Label(popup, "Level");
        gameOver = MakePanel<GameOverPanel_TRIV_V2>(canvas, UIPanelName::GAME_OVER);
        hud = switcher->AddComponent<HUDManager_TRIV>();

        chests = NewGameObject("Chests")->AddComponent<ChestManager_TRIV_V2>();
        chestInGame = NewGameObject("ChestInGame");
        // Twice the normal size, so restoring the chest's own scale differs from setting it to 1.
        chestInGame->transform.localScale = {2, 2, 2};
        chests->timeToGoSky = 1.0f;
        // Ties the chest in the level to its icon on the gameplay panel and to an animated chest
        // on the level-end panel.
        chests->listChest.push_back(
            {chestInGame, gameplay->chestInfo, MakeChest(success, "SuccessChest")->gameObject(), 0});
    }

    Options options_;
};
