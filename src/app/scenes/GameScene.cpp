/*
 * Registers the game scene and builds it afresh on each load from one level data asset. A load
 * stops early if the data has a problem; otherwise it creates the launch counters, the outside
 * services and the run's managers, and copies their settings from named sections of the data. The
 * world comes next, because it takes the level manager, and the screens come last, because they
 * take the world and references to several managers. Keep that order when adding a step: each
 * pointer used further down comes from an AddComponent call above it.
 */
#include "app/scenes/GameScene.h"

#include "app/LevelData.h"
#include "app/scenes/GameCanvas.h"
#include "app/scenes/GameWorld.h"
#include "app/scenes/ProgressionScreens.h"
#include "framework/CameraManager.h"
#include "framework/LevelCount.h"
#include "framework/SessionManager.h"
#include "framework/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "questions/GDPRManager.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/TraductionManager.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/LevelManager_TRIV_V2.h"
#include "services/AndroidRatingManager.h"
#include "services/AttributionManager.h"
#include "services/GameCenterRemoteSave.h"
#include "services/MonetizationManager.h"
#include "services/RatingCheck.h"
#include "services/SocialManager.h"

// The lambda captures nothing, so it holds no state between loads; what Build needs it reads again
// from the data.
void GameScene::Register(Engine& engine) {
    engine.RegisterScene(kSceneName, [] { Build(); });
}

// Each counter has its own check, so creating one never depends on the other being there.
// DontDestroyOnLoad keeps the object alive when the scene is replaced, which is what lets the
// check hold on the next load.
void GameScene::EnsureLaunchCounters() {
    // The level counter and the session manager live across scene loads: made once, by the first
    // scene loaded, so a launch counts once and every later load counts one more level.
    if (!LevelCount::Instance) {
        GameObject* counter = NewGameObject("Level Count");
        counter->AddComponent<LevelCount>();
        DontDestroyOnLoad(counter);
    }
    if (!SessionManager::Instance) {
        GameObject* session = NewGameObject("Session Manager");
        session->AddComponent<SessionManager>();
        DontDestroyOnLoad(session);
    }
}

// On a data problem this returns before any object is made, leaving the scene empty and the cause
// in stopReason.
void GameScene::Build() {
    const LevelData data = LevelData::Load(kLevelDataName);
    if (!data.ok()) {
        // The reason is stored before the engine is asked for, so it is kept even when there is no
        // current engine to quit. A problem text of "bad file" would become "bad file; the game
        // cannot build its level".
        stopReason = data.problem() + "; the game cannot build its level";
        if (Engine* engine = Engine::Current()) engine->Quit();
        return;
    }
    // Drops the reason left by an earlier failed load, so a non-empty stopReason refers to the
    // latest one.
    stopReason.clear();

    EnsureLaunchCounters();

    // The advertising manager comes with every load; the copies of later loads only count the reload.
    GameObject* adsObject = NewGameObject("Monetization Manager");
    // Settings are written only after AddComponent returns, so code that runs while a component is
    // being added does not see the data's values yet. The same holds for the components below.
    auto* ads = adsObject->AddComponent<MonetizationManager>();
    const LevelData::Section adValues = data.Component("MonetizationManager");
    adValues.Read("ActivateAds", ads->ActivateAds);
    adValues.Read("ActivateBanner", ads->ActivateBanner);
    adValues.Read("TEST_MODE", ads->TEST_MODE);
    adValues.Read("AdShowingFrequency", ads->AdShowingFrequency);
    adValues.Read("ResetTimerWithRewarded", ads->ResetTimerWithRewarded);
    adValues.Read("BannerBackgroundColor", ads->BannerBackgroundColor);

    // The other outside services kept across loads: social start-up, attribution, rating, cloud save.
    NewGameObject("Social Manager")->AddComponent<SocialManager>();
    auto* attribution = NewGameObject("Attribution Manager")->AddComponent<AttributionManager>();
    data.Component("AttributionManager").Read("m_isDebug", attribution->m_isDebug);
    auto* rating = NewGameObject("Rating Manager")->AddComponent<AndroidRatingManager>();
    data.Component("AndroidRatingManager").Read("PlayStoreURL", rating->PlayStoreURL);
    NewGameObject("Cloud Save")->AddComponent<GameCenterRemoteSave>();

    GameObject* managers = NewGameObject("Managers");
    auto* traduction = managers->AddComponent<TraductionManager>();
    // The country lookup and consent; its windows are made with the screens.
    auto* consent = managers->AddComponent<GDPRManager>();
    const LevelData::Section consentValues = data.Component("GDPRManager");
    consentValues.Read("GiveConsentIfLocaleUnknown", consent->GiveConsentIfLocaleUnknown);
    consentValues.Read("geolocationHost", consent->geolocationHost);
    consentValues.Read("privacyPolicyUrl", consent->privacyPolicyUrl);
    managers->AddComponent<QuestionManager_V2_TRIV>();
    auto* level = managers->AddComponent<LevelManager_TRIV_V2>();
    // The level manager gets its values here, before GameWorld::Build receives it further down.
    GameWorld::ReadLevelManager(data, *level);
    auto* gm = managers->AddComponent<GameManager_TRIV_V2>();
    GameWorld::ReadRunController(data, *gm);
    gm->characterTemplate = GameWorld::CharacterTemplate(data);
    auto* chests = managers->AddComponent<ChestManager_TRIV_V2>();
    const LevelData::Section chestValues = data.Component("ChestManager_TRIV_V2");
    chestValues.Read("timeToGoSky", chests->timeToGoSky);
    chestValues.Read("skyEase", chests->skyEase);
    auto* ratingCheck = managers->AddComponent<RatingCheck>();
    data.Component("RatingCheck").Read("firstLevelDisplay", ratingCheck->firstLevelDisplay);
    data.Component("RatingCheck").Read("intervalDisplay", ratingCheck->intervalDisplay);
    auto* feedback = managers->AddComponent<FeedBackManager_SW>();
    GameWorld::BuildFeedback(data, *feedback);

    // Menu sound effects, the ambient sound and the music; no clips ship, so they stay silent.
    GameObject* soundObject = NewGameObject("Sound Manager");
    auto* sound = soundObject->AddComponent<SoundManager>();
    // Puts each source on its own child of the sound object, so the three can have separate loop
    // settings.
    auto source = [soundObject](const char* name, bool loop) {
        GameObject* g = NewGameObject(name, &soundObject->transform);
        auto* s = g->AddComponent<AudioSource>();
        s->loop = loop;
        return s;
    };
    sound->MenuSoundAudioSource = source("Menu Sound", false);
    sound->AmbiantSound = source("Ambiant Sound", true);
    sound->BackgroundMusicSource = source("Background Music", true);

    // Both data and world are locals of this call, so a callback that outlives it must copy what
    // it needs instead of keeping a reference.
    const GameWorld::Built world = GameWorld::Build(data, *level);
    ProgressionScreens::BuildHintMarks(world.themes);
    // Added after the world is built, since its camera list is filled from world.camera.
    auto* cameras = managers->AddComponent<CameraManager>();
    cameras->ActiveCameras.emplace_back(world.camera);
    GameCanvas::Build(data, world, *gm, *chests, *traduction, *sound, *consent);
}
