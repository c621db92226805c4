/*
 * Assembles the versus scene in one pass. Build loads the level data, hangs the managers on a
 * single object and copies authored values into them through ReadLeague and ReadController. It
 * then builds the world, whose anchors and chest are wired back into the managers, and finally the
 * canvas, which is handed the world together with the controller, league and translations. The
 * order matters: the level manager must hold its values before the world is built from it, and the
 * score anchor exists only afterwards.
 */
#include "app/scenes/VersusScene.h"

#include "app/scenes/GameScene.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "questions/QuestionManager_V2_TRIV.h"
#include "questions/TraductionManager.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/FeedBackManager_SW.h"
#include "versus/BehaviourCoin_TRIV_Multi.h"
#include "versus/GameManager_TRIV_Multi.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/LevelManager_TRIV_Multi.h"

namespace {
using Section = LevelData::Section;
// Upper bound on the question rows handed to the canvas; it limits the display only and leaves the
// level manager's maxQuestion untouched.
constexpr int kMaxResultRows = 12;
}  // namespace

void VersusScene::Register(Engine& engine) {
    engine.RegisterScene(kSceneName, [] { Build(); });
}

void VersusScene::ReadController(const LevelData& data, GameManager_TRIV_Multi& gm) {
    const Section s = data.Component("GameManager_TRIV_Multi");
    s.Read("Version", gm.Version);
    s.Read("debug", gm.debug);
    s.Read("CountCharacter", gm.countCharacter);
    s.Read("rangeScoreOpponent", gm.rangeScoreOpponent);
    s.Read("coteWin", gm.coteWin);
    s.Read("coteLoose", gm.coteLoose);
    s.Read("timerSearch", gm.timerSearch);
    // Both delays are authored as one pair, so they are read through an array seeded with the
    // controller's current values. Sorting them afterwards keeps fastest at or below slowest
    // whichever way round they were written: a pair of 0.5 and 0.1 gives fastest 0.1 and slowest
    // 0.5.
    float dispatch[2] = {gm.delaySendCharactersFastest, gm.delaySendCharactersSlowest};
    s.Read("delaySendCharacters", dispatch);
    gm.delaySendCharactersFastest = std::min(dispatch[0], dispatch[1]);
    gm.delaySendCharactersSlowest = std::max(dispatch[0], dispatch[1]);
    s.Read("speedDecrement", gm.speedDecrement);
    s.Read("timerValidation", gm.timerValidation);
    s.Read("reSpawnDelay", gm.reSpawnDelay);
    s.Read("timeReturnCharacterEnd", gm.timeReturnCharacterEnd);
    s.Read("delayNextAnswer", gm.delayNextAnswer);
    s.Read("delayShowingQuestion", gm.delayShowingQuestion);
    s.Read("delaySuccess", gm.delaySuccess);
    s.Read("timeCameraMove", gm.timeCameraMove);
    // A count of zero or less is reported and raised to 1, so the scene still builds and the
    // controller starts with a usable number.
    if (gm.countCharacter < 1) {
        Log::Error("Level data " + data.fileName() +
                   ": GameManager_TRIV_Multi.CountCharacter must be at least 1");
        gm.countCharacter = 1;
    }
}

// Appends to listLeague without clearing it, so a manager must be passed through here once; a
// second call would add the entries again.
void VersusScene::ReadLeague(const LevelData& data, LeagueManager_TRIV_Multi& league) {
    const Section s = data.Component("LeagueManager_TRIV_Multi");
    s.Read("basePerfect", league.basePerfect);
    s.Read("multiplicateur", league.multiplicateur);
    for (const Section& entry : s.Children("listLeague")) {
        LeagueManager_TRIV_Multi::League l;
        entry.Read("name_League", l.name_League);
        entry.Read("limite_Cote", l.limite_Cote);
        entry.Read("sprite_League", l.sprite_League);
        entry.Read("color_League", l.color_League);
        std::string emblem;
        entry.Read("icon_League", emblem);
        l.icon_League = IconShapes::FromName(emblem);
        // An empty emblem name is accepted silently as a league without one. Only a name that
        // resolves to no shape is logged, and the league is added to the list either way.
        if (!emblem.empty() && l.icon_League == IconKind::None)
            Log::Error("Versus league " + l.name_League + ": no emblem is named " + emblem);
        league.listLeague.push_back(l);
    }
}

void VersusScene::Build() {
    const LevelData data = LevelData::Load(kLevelDataName);

    GameScene::EnsureLaunchCounters();

    GameObject* managers = NewGameObject("Managers");
    auto* traduction = managers->AddComponent<TraductionManager>();
    managers->AddComponent<QuestionManager_V2_TRIV>();
    auto* league = managers->AddComponent<LeagueManager_TRIV_Multi>();
    ReadLeague(data, *league);
    auto* level = managers->AddComponent<LevelManager_TRIV_Multi>();
    const Section levelValues = data.Component("LevelManager_TRIV_Multi");
    levelValues.Read("maxQuestion", level->maxQuestion);
    levelValues.Read("infinteQuestions", level->infinteQuestions);
    levelValues.Read("lastQuestion", level->lastQuestion);
    auto* gm = managers->AddComponent<GameManager_TRIV_Multi>();
    ReadController(data, *gm);
    // The run's character, carrying the versus coin that flies into the score.
    gm->characterTemplate = [base = GameWorld::CharacterTemplate(data)]() -> GameObject* {
        // The base template may be empty or may yield nothing. The result is then null, and a
        // character without a run coin is returned unchanged.
        GameObject* root = base ? base() : nullptr;
        auto* character = root ? root->GetComponent<CharactereScript_TRIV_V2>() : nullptr;
        BehaviourCoin_TRIV_V2* runCoin = character ? character->scriptCoin.get() : nullptr;
        if (!runCoin) return root;
        auto* coin = runCoin->gameObject()->AddComponent<BehaviourCoin_TRIV_Multi>();
        // The model and particle references are taken over before the run coin is destroyed, since
        // they are read from it.
        coin->modelCoin = runCoin->modelCoin;
        coin->modelDiamond = runCoin->modelDiamond;
        coin->explosionParticules = runCoin->explosionParticules;
        Destroy(runCoin);
        // Repoints the character at the new coin; otherwise it would keep referring to the
        // component just destroyed.
        character->scriptCoin = coin;
        return root;
    };
    // The chests of the main run's level end stand in the scene; none is opened in a versus game.
    auto* chests = managers->AddComponent<ChestManager_TRIV_V2>();
    auto* feedback = managers->AddComponent<FeedBackManager_SW>();
    GameWorld::BuildFeedback(data, *feedback);

    const GameWorld::Built world = GameWorld::Build(data, *level);
    gm->posScore = world.scoreAnchor;
    if (GameObject* anchor = world.scoreAnchor) {
        // Turned as the camera is, so it reads from above the crowd, toward where the coins fly: on the
        // field below the traps, in the lower third of the screen as the camera looks while a versus
        // game plays (it tilts to a pitch of 60 at the start), wherever the level data puts it.
        GameObject* total = NewGameObject("Score Text");
        // The anchor's own position is the fallback when the world has no camera, and its height
        // is what the sight line calculation receives.
        Vector3 at = anchor->transform.position();
        if (const Camera* camera = world.camera) {
            // Only the pitch is replaced by 60; yaw and roll stay those of the camera as built.
            const Vector3 turn = camera->transform().eulerAngles();
            at = GameWorld::OnSightLine(camera->transform().position(), Quaternion::Euler({60, turn.y, turn.z}),
                                        21.0f, at.y, at);
        }
        // A world position is stored as a local one, which holds only while this object has no
        // parent that moves, turns or scales it.
        total->transform.localPosition = at;
        // The pitch matches the 60 used for the sight line above, so the two should change
        // together.
        total->transform.SetLocalEulerAngles({60, 180, 0});
        auto* text = total->AddComponent<TextMesh>("0");
        text->characterSize = 1.2f;
        text->color = Color{1.0f, 0.824f, 0.247f, 1};
        gm->scoreText = text;
    }
    chests->posScore = world.scoreAnchor;
    if (GameObject* chest = world.chestInGame) {
        ChestManager_TRIV_V2::Chest entry;
        entry.chestIn_Game = chest;
        chests->listChest.push_back(entry);
        // The first chest hovers one unit up and down.
        Tween::MoveLocalY(chest, chest->transform.localPosition.y + 1.0f, 2.0f)
            .setEase(Ease::InOutSine)
            .setLoopPingPong();
    }
    // Takes the largest entry of maxQuestion, starting from 1 so that an empty list still gives
    // one row. Entries 3, 15 and 7 give 15, which is then capped to 12 for the canvas.
    int rows = 1;
    for (const int n : level->maxQuestion) rows = std::max(rows, n);
    VersusCanvas::Build(data, world, *gm, *league, *traduction, std::min(rows, kMaxResultRows));
}
