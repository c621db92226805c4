/*
 * Builds the quiz scene's UI in code and wires its buttons to the components that act on them.
 * Build is the entry: it lays a touch area at the bottom, then one small-scaled canvas holding the
 * screens, then the money bar and the consent windows on canvases above. The functions it calls
 * create a panel, read its tunable values from the level data where it has them, and store the new
 * widgets in the scripts that drive them. Order matters throughout, since later siblings lie over
 * earlier ones and the panels are gathered and hidden only once they exist.
 */
#include "app/scenes/GameCanvas.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "app/scenes/ChestLidPose.h"
#include "app/scenes/HideUnderPopups.h"
#include "app/scenes/MetaScreens.h"
#include "app/scenes/ProgressionScreens.h"
#include "app/scenes/PromoPopups.h"
#include "app/scenes/SceneWidgets.h"
#include "app/scenes/VersusScene.h"
#include "framework/SettingsButton.h"
#include "framework/SoundManager.h"
#include "framework/ToggleAmbiantMusic.h"
#include "framework/ToggleFXButton.h"
#include "framework/ToggleVibration.h"
#include "framework/UIController.h"
#include "framework/UserConfig.h"
#include "platform/core/Camera.h"
#include "platform/core/ParticleSystem.h"
#include "platform/core/Resources.h"
#include "platform/ui/UIKit.h"
#include "questions/ConsentWindows.h"
#include "questions/GDPRManager.h"
#include "questions/ToggleLanguage.h"
#include "questions/TraductionManager.h"
#include "run/BehaviourTrap_TRIV_V2.h"
#include "run/ChestAnimation_TRIV_V2.h"
#include "run/ChestManager_TRIV_V2.h"
#include "run/ControlTap_TRIV.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/GamePlayPanel_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"
#include "run/MenuPanel_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"
#include "run/PopUpPanel_TRIV_V2.h"
#include "run/SuccessPanel_TRIV_V2.h"
#include "run/TutorialPanel_TRIV_V2.h"
#include "services/Btn_CloudSave.h"
#include "services/RB_ContinueRevive.h"

using namespace SceneWidgets;

namespace {
using Section = LevelData::Section;

// Anchors are shares of the parent's rectangle, from (0, 0) at its bottom left to (1, 1) at its
// top right, so a widget keeps to its edge or corner when the parent changes size.
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kBottomRight{1, 0};
constexpr Color kInk{0.1f, 0.11f, 0.2f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.82f, 0.12f, 1};
constexpr Color kGreen{0.18f, 0.72f, 0.32f, 1};
constexpr Color kBlue{0.2f, 0.45f, 0.95f, 1};
constexpr Color kGrey{0.45f, 0.48f, 0.56f, 1};
constexpr Color kCard{1, 1, 1, 1};  // opaque: nothing of the world shows through a card
// 400 canvas units make one world unit, so a width of 1080 spans 2.7 world units.
constexpr float kCanvasWorldScale = 1.0f / 400.0f;
constexpr Color kNight = UIKit::kChip;  // dark chips and bands of the HUD

// T must be UIPanel or derive from it: Build gathers the screens by that type, and a panel of
// another kind would be neither registered with the controller nor hidden at the start.
template <class T>
T* PanelObject(Transform* canvas, const std::string& name, UIPanelName panelName) {
    CanvasGroup* group = UIFactory::CreatePanel(canvas, name);
    auto* panel = group->gameObject()->AddComponent<T>();
    panel->PanelName = panelName;
    return panel;
}

// A chest drawn in the UI: a body and a lid hinged along its back edge. The animation turns the
// empty "Lid Pivot"; the drawn lid follows it, tipping back over the chest so the gold shows.
ChestAnimation_TRIV_V2* UiChest(UIParent parent, const std::string& name, Vector2 position, float size) {
    constexpr Color kWood = UIKit::Hex(0xC98A4B), kWoodDark = UIKit::Hex(0x8A5A2B), kLidWood = UIKit::Hex(0xB8763A);
    constexpr Color kLidInside = UIKit::Hex(0x5E3A1A);
    constexpr float kHinge = 0.55f;  // the body's height, where the lid sits, as a share of the chest
    // Every measure follows from size, so the chest can be drawn at any scale. At 340 the border
    // is 6.8, the lid's face 95.2 high and its depth 115.6; below a size of 200 the border stays
    // at 4, so the outline does not thin away.
    const float edge = std::max(4.0f, size * 0.02f);
    const float lidHeight = size * 0.28f, lidDepth = size * 0.34f;
    RectTransform* root = UiRect(parent, name, kCentre, {size, size}, position);
    // The lid's faces and the gold lie behind the body: the gold's foot and the inside's hinge edge
    // are hidden by the chest's rim.
    RectTransform* lid = UiRect(root, "Lid", {0.5f, kHinge}, {size, 0}, {0, 0});
    // With its pivot on the bottom edge the lid turns about the hinge line when it rattles; a
    // centred pivot would swing that edge off the body.
    lid->pivot = {0.5f, 0};
    // Its height starts at 0 and is set by ChestLidPose from the opening angle: depth times the
    // sine, so a 340 chest opened to 90 degrees shows 115.6 of it.
    Image* inside = Panel(lid, "Lid Inside", kBottom, {size * 0.94f, 0}, {0, 0}, kLidInside);
    inside->cornerRadius = size * 0.08f;
    inside->borderWidth = edge;
    inside->borderColor = kInk;
    // Hung from the top of the inside, so it rides up with that edge as the lid rises.
    Panel(inside, "Lid Rim", kTop, {size * 0.7f, size * 0.05f}, {0, -size * 0.05f}, kWoodDark)->cornerRadius =
        size * 0.025f;
    Image* front = Panel(lid, "Lid Front", kBottom, {size, lidHeight}, {0, 0}, kLidWood);
    front->cornerRadius = size * 0.12f;
    front->borderWidth = edge;
    front->borderColor = kInk;
    // A child of the front face, so it flattens with it as the lid tips back. The width leaves out
    // the border on both sides: 340 - 2 * 6.8 = 326.4.
    Panel(front, "Lid Band", kCentre, {size - 2 * edge, size * 0.07f}, {0, -size * 0.02f}, kGold)
        ->cornerRadius = 0;
    Image* gold = Panel(root, "Gold", {0.5f, kHinge}, {size * 0.8f, size * 0.16f}, {0, 0}, kGold);
    // Measured from its foot, because the pose places the gold by that point. In a 340 chest the
    // gold is 54.4 high and rises 23.8, so fully shown its foot is at -30.6 from the hinge line,
    // hidden behind the body.
    gold->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    gold->cornerRadius = size * 0.08f;
    gold->borderWidth = edge;
    gold->borderColor = UIKit::kGoldEdge;

    Image* body = Panel(root, "Body", kBottom, {size, size * kHinge}, {0, 0}, kWood);
    body->bottomColor = kWoodDark;
    body->cornerRadius = size * 0.06f;
    body->borderWidth = edge;
    body->borderColor = kInk;
    // The bands stand 0.3 of the size to each side of the middle, 102 in a 340 chest. They are
    // shorter than the body by two borders and raised by one, which keeps them inside its outline.
    for (const float x : {-0.3f, 0.3f})
        Panel(root, "Band", kBottom, {size * 0.09f, size * kHinge - 2 * edge}, {x * size, edge}, kGold)
            ->cornerRadius = 0;
    Image* plate = Panel(root, "Lock", kBottom, {size * 0.2f, size * 0.2f}, {0, size * 0.3f}, kGold);
    plate->borderWidth = edge;
    plate->borderColor = kInk;
    Panel(plate, "Keyhole", kCentre, {size * 0.05f, size * 0.08f}, {0, 0}, kInk);
    // Draws nothing and has no children, so turning it moves nothing by itself. It only carries
    // the angles from the animation, which turns it, to the pose, which reads them.
    RectTransform* pivot = UiRect(root, "Lid Pivot", {0.5f, kHinge}, {0, 0}, {0, 0});
    auto* pose = root->gameObject()->AddComponent<ChestLidPose>();
    pose->hinge = pivot->gameObject();
    pose->lid = lid;
    pose->front = front->GetComponent<RectTransform>();
    pose->inside = inside->GetComponent<RectTransform>();
    pose->gold = gold->GetComponent<RectTransform>();
    pose->frontHeight = lidHeight;
    pose->depth = lidDepth;
    pose->goldRise = size * 0.07f;
    // Sets the shut shape at once, since the inside and the gold are otherwise left unposed until
    // the first LateUpdate. The parts and measures above have to be assigned before this call.
    pose->Pose(0, 0);
    auto* anim = root->gameObject()->AddComponent<ChestAnimation_TRIV_V2>();
    // The same object as the pose's hinge. This is the one link between the two components: give
    // the animation another pivot and the drawn lid stays shut.
    anim->TopPivotGO = pivot->gameObject();
    GameObject* glow = NewGameObject("Gold Glow", &root->transform());
    anim->GoldGlowParticles = glow->AddComponent<ParticleSystem>();
    // Off, or the glow would play as soon as the chest becomes active, before it is opened.
    anim->GoldGlowParticles->playOnAwake = false;
    anim->GoldGlowParticles->startColor = kGold;
    return anim;
}

// The tutorial's chest and the level end's both read this one section, so a changed value in the
// level data alters how both of them move.
void ReadChestAnimation(const LevelData& data, ChestAnimation_TRIV_V2& chest) {
    const Section s = data.Component("ChestAnimation_TRIV_V2");
    s.Read("HoverY", chest.HoverY);
    s.Read("OpeningDuration", chest.OpeningDuration);
    s.Read("OpeningEase", chest.OpeningEase);
    s.Read("OpeningRotationEase", chest.OpeningRotationEase);
    s.Read("OpenAngleZ", chest.OpenAngleZ);
    s.Read("ClosedAngleY", chest.ClosedAngleY);
    s.Read("ClosedAnimationDelay", chest.ClosedAnimationDelay);
    s.Read("ClosedAnimationLoops", chest.ClosedAnimationLoops);
    s.Read("ClosedAnimationDuration", chest.ClosedAnimationDuration);
}

// The icon at the left end of a HUD chip.
void HudIcon(Image* chip, IconKind icon) {
    // An 84-unit icon fits the 96-unit height of the money and purse chips with 6 units to spare
    // above and below.
    RectTransform* rt = UiRect(chip, "Icon", {0, 0.5f}, {84, 84}, {8, 0});
    rt->gameObject()->AddComponent<VectorIcon>(icon);
}

// The money the player owns, over every screen.
Image* BuildMoneyBar(GameManager_TRIV_V2& gm) {
    // The order of 5 puts this canvas over the screens at 0 and under the consent windows at 20.
    Canvas* bar = UIFactory::CreateCanvas("Money Canvas", 5);
    Image* pill = Panel(bar, "Money", kTopLeft, {330, 96}, {30, -40}, UIKit::kChip);
    pill->cornerRadius = UIKit::kChipRadius;
    HudIcon(pill, IconKind::Money);
    // The run controller holds the text and updates it from there. Right alignment lets a growing
    // number spread towards the icon instead of past the chip's end.
    gm.amountGoldText = Label(pill, "Money Text", "0", {1, 0.5f}, {220, 80}, {-20, 0}, 54, kWhite, false);
    gm.amountGoldText->alignment = TextAlignment::Right;
    // On the same canvas as the money, so hiding that one object under a popup takes both amounts
    // away.
    ProgressionScreens::BuildDiamondBar(bar);
    return pill;
}

// The icon beside a switch of the settings popup: on or off.
Image* SwitchIcon(UIParent card, const std::string& name, float y, bool on) {
    // The last argument chooses only the picture the icon starts with; following later changes is
    // up to the script the icon is handed to.
    Image* icon = Panel(card, name, kCentre, {110, 110}, {-300, y}, kWhite);
    icon->cornerRadius = 0;
    icon->preserveAspect = true;
    icon->sprite = on ? GameCanvas::kIconOn : GameCanvas::kIconOff;
    return icon;
}

// The languages' flags: the default pictures when they ship, else the flags of the picture questions.
void UseShippedFlags(TraductionManager& traduction) {
    for (Langue& language : traduction._availableLanguage) {
        if (Resources::LoadSprite(language.flagSprite)) continue;
        // Only the name after the last slash is kept: "Flags/fr" becomes
        // "ImageQuestions_Sprites/flag_fr", and a path without a slash is used whole. The entry is
        // changed in place, and only if the other picture loads, so with neither at hand the path
        // stays as it was.
        const size_t slash = language.flagSprite.rfind('/');
        const std::string shipped =
            "ImageQuestions_Sprites/flag_" +
            (slash == std::string::npos ? language.flagSprite : language.flagSprite.substr(slash + 1));
        if (Resources::LoadSprite(shipped)) language.flagSprite = shipped;
    }
}

// The title screen's settings: a button that grows the popup in, and the popup's switches for sound
// effects, music and vibration, the language button and the close button.
void BuildSettings(MenuPanel_TRIV_V2* menu, TraductionManager& traduction, SoundManager& sound) {
    Button* open = TextButton(menu, GameCanvas::kSettingsButton, "SETTINGS", kBottomRight, {380, 110},
                              {-40, 40}, kBlue, {});
    // Lives on the button's own object, so the button is created first with an empty callback and
    // its listener is added afterwards.
    auto* settings = open->gameObject()->AddComponent<SettingsButton>();
    // Listeners capture a Ref and test it before use, so a press after the component has been
    // destroyed does nothing. The other buttons of these screens follow the same pattern.
    const Ref<SettingsButton> settingsRef = settings;
    open->onClick.AddListener([settingsRef] {
        if (settingsRef) settingsRef->DisplaySettingsPopup(true);
    });

    // Over the whole title screen, so the veil keeps touches from the screen under it while it is up.
    RectTransform* popup = UiRect(menu, GameCanvas::kSettingsPopup, kCentre, {1080, 1920}, {0, 0});
    popup->StretchToParent();
    // Scaling works about the pivot, so a centred one makes the popup grow from the middle of the
    // screen.
    popup->pivot = kCentre;
    // Starts shrunk to nothing, not inactive: opening it is a change of scale, made through
    // DisplaySettingsPopup.
    popup->transform().localScale = Vector3::zero();
    Veil(popup);
    Image* card = Panel(popup, "Card", kCentre, {860, 1400}, {0, 0}, kCard, true);
    Label(card, "Settings Title", "SETTINGS", kTop, {780, 140}, {0, -40}, 84, kInk, true);

    Image* soundIcon = SwitchIcon(card, "Sound Icon", 330, UserConfig::SoundFX());
    // The sound icon and its two pictures go to the sound manager, while music and vibration hand
    // theirs to their own toggle components.
    sound.MuteButton = soundIcon;
    sound.Unmuted = GameCanvas::kIconOn;
    sound.Muted = GameCanvas::kIconOff;
    Button* soundButton = TextButton(card, GameCanvas::kSoundButton, "SOUND", kCentre, {520, 130}, {90, 330},
                                     kGreen, {});
    auto* fx = soundButton->gameObject()->AddComponent<ToggleFXButton>();
    const Ref<ToggleFXButton> fxRef = fx;
    soundButton->onClick.AddListener([fxRef] {
        if (fxRef) fxRef->Action();
    });

    // The rows are 160 apart, at 330, 170, 10, -150 and -310. An icon and its button take the same
    // height, so moving a row means changing both.
    Image* musicIcon = SwitchIcon(card, "Music Icon", 170, UserConfig::BackgroundMusic());
    Button* musicButton = TextButton(card, GameCanvas::kMusicButton, "MUSIC", kCentre, {520, 130}, {90, 170},
                                     kGreen, {});
    auto* music = musicButton->gameObject()->AddComponent<ToggleAmbiantMusic>();
    music->ButtonImage = musicIcon;
    music->ON = GameCanvas::kIconOn;
    music->OFF = GameCanvas::kIconOff;
    const Ref<ToggleAmbiantMusic> musicRef = music;
    musicButton->onClick.AddListener([musicRef] {
        if (musicRef) musicRef->Toggle();
    });

    Image* vibrationIcon = SwitchIcon(card, "Vibration Icon", 10, UserConfig::Vibration());
    Button* vibrationButton = TextButton(card, GameCanvas::kVibrationButton, "VIBRATION", kCentre, {520, 130},
                                         {90, 10}, kGreen, {});
    auto* vibration = vibrationButton->gameObject()->AddComponent<ToggleVibration>();
    vibration->ButtonImage = vibrationIcon;
    vibration->ON = GameCanvas::kIconOn;
    vibration->OFF = GameCanvas::kIconOff;
    const Ref<ToggleVibration> vibrationRef = vibration;
    vibrationButton->onClick.AddListener([vibrationRef] {
        if (vibrationRef) vibrationRef->Toggle();
    });

    // Done before the language toggle is added, so the flag paths are settled by the time it has
    // one to show.
    UseShippedFlags(traduction);
    Image* flag = SwitchIcon(card, "Language Flag", -150, true);
    flag->sprite.clear();  // the language button shows the current language's flag
    Button* languageButton = TextButton(card, GameCanvas::kLanguageButton, "LANGUAGE", kCentre, {520, 130},
                                        {90, -150}, kBlue, {});
    auto* language = languageButton->gameObject()->AddComponent<ToggleLanguage>();
    language->ButtonImage = flag;
    const Ref<ToggleLanguage> languageRef = language;
    languageButton->onClick.AddListener([languageRef] {
        if (languageRef) languageRef->OnClick();
    });
    // The translation manager and the settings button both keep this toggle, so a replacement has
    // to be set in both.
    traduction._toggleLanguage = language;
    settings->_toggle = language;

    // Cloud saving of the diamonds and shop items: the switch and its on and off pictures.
    Image* cloudOn = SwitchIcon(card, "Cloud Save On", -310, true);
    // Lies exactly over the other picture. The pair is handed over as two objects, unlike the
    // music and vibration switches, which get two sprites for a single image.
    Image* cloudOff = SwitchIcon(card, "Cloud Save Off", -310, false);
    Button* cloudButton = TextButton(card, GameCanvas::kCloudSaveButton, "CLOUD SAVE", kCentre, {520, 130},
                                     {90, -310}, kBlue, {});
    auto* cloud = cloudButton->gameObject()->AddComponent<Btn_CloudSave>();
    cloud->hasRemoteSave = cloudOn->gameObject();
    cloud->hasNotRemoteSave = cloudOff->gameObject();
    const Ref<Btn_CloudSave> cloudRef = cloud;
    cloudButton->onClick.AddListener([cloudRef] {
        if (cloudRef) cloudRef->SwitchCloudSaveState();
    });

    // The way into the idle-template scene.
    TextButton(card, "Template Button", "IDLE TEMPLATE", kCentre, {520, 100}, {90, -440}, kBlue,
               [] { Engine::Current()->LoadScene("template"); });
    TextButton(card, GameCanvas::kCloseSettingsButton, "CLOSE", kBottom, {420, 120}, {0, 60}, kGrey,
               [settingsRef] {
                   if (settingsRef) settingsRef->DisplaySettingsPopup(false);
               });
    // The button and the menu panel both hold the popup. Build finds it a third way, by its object
    // name, to hide the money under it and to bring it to the front.
    settings->_settingsPopUpGO = popup->gameObject();
    menu->SettingsPopupGO = popup->gameObject();
}

void BuildTitleScreen(Transform* canvas, const LevelData& data, GameManager_TRIV_V2& gm,
                      TraductionManager& traduction, SoundManager& sound, const Camera* camera) {
    auto* menu = PanelObject<MenuPanel_TRIV_V2>(canvas, "Title Screen", UIPanelName::TITLE_SCREEN);
    const Section s = data.Component("MenuPanel_TRIV_V2");
    s.Read("timeProgress", menu->timeProgress);
    Label(menu, "Game Title", "QUIZ CROWD", kTop, {1000, 170}, {0, -170}, 130, kWhite, false)->outlineColor =
        kInk;

    Image* gauge = Panel(menu, "World Gauge", kTop, {820, 190}, {0, -380}, kNight);
    menu->worldText = Label(gauge, "World Text", "World 1", kTop, {760, 70}, {0, -12}, 52, kWhite, false);
    Image* back = Panel(gauge, "Gauge Back", kBottom, {740, 56}, {0, 30}, {0.02f, 0.04f, 0.12f, 1});
    // The bar is 728 by 44 in a trough of 740 by 56, which leaves a rim of 6 all round. It is
    // drawn by share from the side: a fillAmount of 0.25 lights 182 units.
    Image* fill = Panel(back, "Gauge Fill", kCentre, {728, 44}, {0, 0}, kGold);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->color = UIKit::Hex(0xFFE27A);
    fill->bottomColor = UIKit::kGold;
    fill->cornerRadius = 22;
    menu->fillWorld = fill;
    menu->fillAmountText = Label(back, "Gauge Text", "0 / 0", kCentre, {700, 50}, {0, 0}, 38, kWhite, false);
    // Shown only when no question can be asked: why, for the player and for whoever mends the files.
    Image* problemPanel = Panel(menu, "Content Problem", kCentre, {1000, 300}, {0, 120}, kNight);
    menu->contentProblemText =
        Label(problemPanel, "Content Problem Text", "", kCentre, {940, 260}, {0, 0}, 40, kWhite, false);
    problemPanel->gameObject()->SetActive(false);
    // The menu gets the whole panel here and the text separately above, so one switch shows the
    // message together with its background.
    menu->contentProblem = problemPanel->gameObject();
    menu->fillAmountText->outlineColor = kInk;
    const Ref<MenuPanel_TRIV_V2> menuRef = menu;
    Button* world = TextButton(menu, GameCanvas::kWorldButton, "NEXT WORLD!", kTop, {520, 120}, {0, -600},
                               kGreen, [menuRef] {
                                   if (menuRef) menuRef->PassNextWorld();
                               });
    world->gameObject()->SetActive(false);
    menu->worldButton = world;

    TextButton(menu, GameCanvas::kPlayButton, "TAP TO PLAY", kBottom, {640, 170}, {0, 150}, kGreen,
               [menuRef] {
                   if (menuRef) menuRef->Play();
               });
    // The versus mode opens in its own scene.
    // On the right edge, across from the idle chest, clear of the upgrade row.
    TextButton(menu, GameCanvas::kVersusButton, "VERSUS", Vector2{1, 0.5f}, {250, 110}, {-150, -20}, kBlue, [] {
        // The scene is looked up at the press; where no scene of that name is registered, the
        // button does nothing.
        if (Engine* e = Engine::Current(); e && e->HasScene(VersusScene::kSceneName)) e->LoadScene(VersusScene::kSceneName);
    });

    // The sign over the traps that belongs to the title screen.
    GameObject* sign = NewGameObject("Title Sign");
    // Over the crowd on the field, between the level track and the upgrade cards, where it can be read:
    // where a line of sight a little below the middle of the camera's view meets the field 1 m up, so
    // it keeps its place on screen wherever the level data puts the camera.
    const Vector3 signAt{0, 1.0f, -0.5f};
    // signAt serves twice: its y is the height at which the line of sight is met, and without a
    // camera it is the sign's place.
    sign->transform.localPosition =
        camera ? GameWorld::OnSightLine(camera->transform().position(), camera->transform().rotation(), 5.8f,
                                        signAt.y, signAt)
               : signAt;
    // Turned with the camera, so it reads upright from where the camera looks.
    const Vector3 look = camera ? camera->transform().forward() : Vector3{0, 0, 1};
    // atan2(x, z) is the camera's heading about Y: looking along +Z gives 0 degrees, along +X
    // gives 90. Only the heading follows the camera; the tilt about X stays at 60.
    sign->transform.SetLocalEulerAngles({60, std::atan2(look.x, look.z) * Mathf::Rad2Deg, 0});
    auto* signText = sign->AddComponent<TextMesh>("?");
    signText->characterSize = 2.0f;
    signText->color = kGold;
    // Kept by the run controller too, since the sign is a world object outside the menu panel and
    // is not hidden along with it.
    gm.panneau = sign;

    ProgressionScreens::BuildTitleProgression(menu, data, sign);
    // Last, so the popup lies over the rest of the title screen.
    BuildSettings(menu, traduction, sound);
}

// What the gameplay screen hands back. Build needs the chest icon for the chest manager's entry,
// which also takes objects from the world and from the level-end screen.
struct GameplayParts {
    GamePlayPanel_TRIV_V2* panel = nullptr;
    GameObject* chestIcon = nullptr;
};

GameplayParts BuildGameplay(Transform* canvas, const LevelData& data, GameManager_TRIV_V2& gm) {
    auto* play = PanelObject<GamePlayPanel_TRIV_V2>(canvas, "Gameplay", UIPanelName::GAMEPLAY);
    const Section s = data.Component("GamePlayPanel_TRIV_V2");
    s.Read("timerDisplaying", play->timerDisplaying);
    s.Read("easeDisplaying", play->easeDisplaying);
    s.Read("distanceYZoom", play->distanceYZoom);
    s.Read("speedZoom", play->speedZoom);
    s.Read("timerZoomDisplayStart", play->timerZoomDisplayStart);
    s.Read("timeOpenningItems", play->timeOpenningItems);
    s.Read("typeOpenningItems", play->typeOpenningItems);

    // Progress: five dots with their flames, or a count.
    // Between the money on the left and the chest and purse on the right.
    RectTransform* q5 = UiRect(play, "Progress Q5", kTop, {320, 90}, {-20, -43});
    // Dot i stands at -128 + 64 * i, that is at -128, -64, 0, 64 and 128, which centres the five
    // on the row. The side of 46 with a radius of 23 makes them round.
    for (int i = 0; i < 5; ++i) {
        const Vector2 at{-128.0f + 64.0f * static_cast<float>(i), 0};
        Panel(q5, "Dot Back " + std::to_string(i), kCentre, {46, 46}, at, {0, 0, 0, 0.35f})->cornerRadius =
            23;
        Image* dot = Panel(q5, "Dot " + std::to_string(i), kCentre, {46, 46}, at, kWhite);
        dot->cornerRadius = 23;
        // The dot starts at scale zero, so only its dark back shows; the flame over it starts
        // inactive instead. Both lists are filled in the same pass, so one index means the same
        // place in either.
        dot->transform().localScale = Vector3::zero();
        play->listProgressQ5.emplace_back(dot->gameObject());
        Image* flame =
            Panel(q5, "Flame " + std::to_string(i), kCentre, {30, 30}, at, {1.0f, 0.45f, 0.08f, 1});
        flame->cornerRadius = 15;
        flame->gameObject()->SetActive(false);
        play->listFirePerfectQ5.emplace_back(flame->gameObject());
    }
    play->progressParentQ5 = q5->gameObject();
    // The count and the bonus label take nearly the same spot as the dots. Each has its own parent
    // object so that one can stand in for another.
    Image* qPlus = Panel(play, "Progress Count", kTop, {240, 96}, {-20, -40}, kNight);
    play->progressCount = Label(qPlus, "Count Text", "01/05", kCentre, {220, 80}, {0, 0}, 56, kWhite, false);
    play->progressParentQPlus = qPlus->gameObject();
    Image* bonus = Panel(play, "Bonus Level Display", kTop, {400, 96}, {-20, -40}, kGold);
    Label(bonus, "Bonus Text", "BONUS LEVEL", kCentre, {380, 80}, {0, 0}, 48, kInk, true);
    bonus->gameObject()->SetActive(false);
    play->_bonusLevelDisplay = bonus->gameObject();

    // The purse and the chest that pulses at every coin.
    Image* purse = Panel(play, "Purse", kTopRight, {260, 96}, {-30, -40}, UIKit::kChip);
    purse->cornerRadius = UIKit::kChipRadius;
    HudIcon(purse, IconKind::Purse);
    Text* purseText = Label(purse, "Purse Text", "0", {1, 0.5f}, {170, 80}, {-20, 0}, 54, kGold, false);
    purseText->alignment = TextAlignment::Right;
    // Added to a list, unlike the single money text: building the screen twice for one run
    // controller would leave two entries.
    gm.AmountTmpGoldText.emplace_back(purseText);
    // The x offset of -306 is the purse's margin of 30, its width of 260 and a gap of 16, so a
    // wider purse needs this moved as well.
    Image* chestIcon = Panel(play, "Chest Icon", kTopRight, {96, 80}, {-306, -48}, {0.62f, 0.34f, 0.12f, 1});
    Panel(chestIcon, "Lid", kTop, {104, 30}, {0, 0}, kGold);
    play->chestInfo = chestIcon->gameObject();

    // The title holder and the question card take the same place at the top, one after the other.
    Image* infoHolder = Panel(play, "Info Holder", kTop, {760, 150}, {0, -200}, kNight);
    play->infoParent = infoHolder->gameObject();
    play->info = Label(infoHolder, "Info Text", "QUESTION 1", kCentre, {720, 130}, {0, 0}, 80, kWhite, false);
    RectTransform* infoPicture = UiRect(infoHolder, "Info Picture", {1, 0.5f}, {130, 130}, {-10, 0});
    auto* infoImage = infoPicture->gameObject()->AddComponent<Image>();
    infoImage->preserveAspect = true;
    infoImage->cornerRadius = 18;
    infoImage->raycastTarget = false;
    // This becomes entry 0 of the picture places and the question card's picture entry 1, so
    // swapping the two blocks would swap the indexes.
    play->listImagePlace.emplace_back(infoImage);
    play->parentImageInfo = infoPicture->gameObject();

    Image* card = Panel(play, "Question Holder", kTop, {1000, 380}, {0, -170}, kCard);
    play->questionParent = card->gameObject();
    play->questionText = Label(card, "Question Text", "", kCentre, {940, 340}, {0, 0}, 80, kInk, false);
    // The card has two layouts: text alone, 940 wide, or text beside a picture. In this one the
    // text runs from 30 to 630 and the picture from 650 to 970, which leaves 20 between them.
    RectTransform* withPicture = UiRect(card, "Question With Picture", kCentre, {1000, 380}, {0, 0});
    play->parentImageQuestion = withPicture->gameObject();
    play->questionImage =
        Label(withPicture, "Question Picture Text", "", {0, 0.5f}, {600, 340}, {30, 0}, 64, kInk, false);
    RectTransform* zoom = UiRect(withPicture, "Zoom Image", {1, 0.5f}, {320, 320}, {-30, 0});
    auto* zoomImage = zoom->gameObject()->AddComponent<Image>();
    zoomImage->preserveAspect = true;
    zoomImage->cornerRadius = 28;
    // The picture takes no touches itself; the badge beside it and the close button on it do.
    zoomImage->raycastTarget = false;
    play->listImagePlace.emplace_back(zoomImage);
    play->ZoomImage = zoom->gameObject();
    const Ref<GamePlayPanel_TRIV_V2> playRef = play;
    // A child of the picture, so it travels and grows with it when zoomed. It starts hidden and is
    // handed to the panel as an object to switch.
    Button* exitZoom =
        TextButton(zoom, "Close Zoom Button", "CLOSE", kTop, {300, 90}, {0, 70}, kGrey, [playRef] {
            if (playRef) playRef->DisplayZoomPanel(false);
        });
    play->imageExitZoom = exitZoom->gameObject();
    exitZoom->gameObject()->SetActive(false);
    // The zoom badge sits beside the picture's lower corner, never over the picture itself.
    KitIconButton zoomButton = UIKit::CreateIconButton(withPicture, "Zoom Button", IconKind::Plus, [playRef] {
        if (playRef) playRef->DisplayZoomPanel(true);
    }, 96);
    // Anchored and pivoted at the lower right corner. The offset is the picture's margin of 30,
    // its width of 320 and a gap of 12, so the badge's right edge lies 362 from the card's.
    zoomButton.root->SetAnchors({1, 0}, {1, 0});
    zoomButton.root->pivot = {1, 0};
    zoomButton.root->SetAnchoredPosition({-30 - 320 - 12, 30});
    play->buttonZoom = zoomButton.root->gameObject();
    withPicture->gameObject()->SetActive(false);

    // The answer timer of timed quests, under the card.
    Image* timer = Panel(play, "Timer", kTop, {800, 30}, {0, -560}, {0, 0, 0, 0.4f});
    Image* timerFill = Panel(timer, "Timer Fill", kCentre, {800, 30}, {0, 0}, kGold);
    timerFill->type = ImageType::Filled;
    timerFill->cornerRadius = 15;
    // The parent is kept next to the fill, so the dark back and the bar are shown and hidden as
    // one; both stay hidden until the panel turns them on.
    play->parentTimer = timer->gameObject();
    play->imageFill = timerFill;
    timer->gameObject()->SetActive(false);

    // Developer group (shown only in developer mode).
    RectTransform* debugGroup = UiRect(play, "Debug", {0, 0}, {300, 260}, {20, 20});
    TextButton(debugGroup, "Pass Question Button", "Skip", {0, 1}, {280, 110}, {0, 0}, kGrey, [playRef] {
        if (playRef) playRef->PassQuestion();
    });
    TextButton(debugGroup, "End Game Button", "Finish", {0, 0}, {280, 110}, {0, 0}, kGrey, [playRef] {
        if (playRef) playRef->EndGame();
    });
    play->DebugParent = debugGroup->gameObject();
    // Both forms of progress and the chest icon are handled as a group through this list; the
    // purse and the bonus label are not part of it.
    play->listDiseable = {q5->gameObject(), qPlus->gameObject(), chestIcon->gameObject()};
    ProgressionScreens::BuildGameplayProgression(play, data);
    return {play, chestIcon->gameObject()};
}

// A touch zone over one trap of the four-trap platform, following it on screen.
GameObject* TouchZone(UIParent parent, const std::string& name, GameObject* trap) {
    RectTransform* zone = UiRect(parent, name, {0, 0}, {250, 250}, {0, 0});
    Image* ring = zone->gameObject()->AddComponent<Image>();
    ring->color = {1, 1, 1, 0.28f};
    ring->cornerRadius = 60;
    // The ring must not catch the finger: the press has to go through to the play area on the
    // lowest canvas, where the trap is picked.
    ring->raycastTarget = false;
    Panel(zone, "Finger", kBottom, {70, 110}, {40, -70}, {1, 0.9f, 0.75f, 1})->cornerRadius = 35;
    auto* follow = zone->gameObject()->AddComponent<FollowWorldPoint>();
    // The target is null when no four-trap platform was found. The zone is made all the same, so
    // the tutorial's pointer to it is set either way.
    follow->target = trap;
    return zone->gameObject();
}

// Looks through the first theme only and returns the trap of the first platform that has exactly
// four and has this one set. The index must be 0 to 3, since it is used without a check. Null
// means there is no theme or no such platform.
GameObject* FourTrapPlatformTrap(const GameWorld::Built& world, int index) {
    if (world.themes.empty()) return nullptr;
    for (const Ref<GameObject>& p : world.themes.front()->listPlatform) {
        auto* platform = p ? p->GetComponent<PlatformScript_TRIV_V2>() : nullptr;
        if (platform && platform->listTrap.size() == 4 && platform->listTrap[static_cast<size_t>(index)])
            return platform->listTrap[static_cast<size_t>(index)]->gameObject();
    }
    return nullptr;
}

void BuildTutorial(Transform* canvas, const LevelData& data, const GameWorld::Built& world) {
    auto* tuto = PanelObject<TutorialPanel_TRIV_V2>(canvas, "Tutorial", UIPanelName::TUTO);
    const Section s = data.Component("TutorialPanel_TRIV_V2");
    s.Read("timerBeforeEnd", tuto->timerBeforeEnd);
    s.Read("speedFill", tuto->speedFill);

    // The bands are separate objects built in one place, so only one should be up at a time. An
    // empty second line adds no label, as in part 3.
    auto guidance = [&](const std::string& name, const std::string& line1, const std::string& line2) {
        Image* band = Panel(tuto, name, kBottom, {1000, 230}, {0, 120}, kNight);
        Label(band, "Line 1", line1, kTop, {960, 110}, {0, -10}, 62, kWhite, true);
        if (!line2.empty()) Label(band, "Line 2", line2, kBottom, {960, 90}, {0, 14}, 46, kGold, true);
        return band->gameObject();
    };
    tuto->part1 = guidance("Part 1", "PRESS ON THE RIGHT ANSWER", "HOLD TO SEND YOUR CROWD FASTER");
    // Part 1 points at trap 0 and part 2 at trap 1. For the hint to be true, the right answers of
    // those two steps have to stand there.
    tuto->zoneClickPart1 = TouchZone(tuto, "Zone Click Part 1", FourTrapPlatformTrap(world, 0));
    tuto->part2 = guidance("Part 2", "PRESS ON THE RIGHT ANSWER", "HOLD TO SEND YOUR CROWD FASTER");
    tuto->zoneClickPart2 = TouchZone(tuto, "Zone Click Part 2", FourTrapPlatformTrap(world, 1));
    tuto->part3 = guidance("Part 3", "WRONG ANSWERS FALL INTO THE WATER!", "");

    RectTransform* final = UiRect(tuto, "Final Screen", kCentre, {1080, 1920}, {0, 0});
    // Stretched after being given a fixed size, so the veil covers the screen on displays that are
    // not 1080 by 1920 in shape.
    final->StretchToParent();
    Veil(final);
    Label(final, "Final Title", "GREAT!", kTop, {1000, 180}, {0, -300}, 140, kGold, true)->outlineColor =
        kInk;
    ChestAnimation_TRIV_V2* chest = UiChest(final, "Tuto Chest", {0, 120}, 360);
    ReadChestAnimation(data, *chest);
    tuto->chestAnim = chest;
    tuto->textGold = Label(final, "Tuto Gold", "0", kCentre, {600, 130}, {0, -170}, 110, kGold, false);
    const Ref<TutorialPanel_TRIV_V2> tutoRef = tuto;
    // Collect and Continue are built on the same spot and neither is hidden here, so the tutorial
    // panel has to show one and hide the other.
    tuto->buttonReward = TextButton(final, GameCanvas::kTutoCollectButton, "COLLECT", kBottom, {560, 160},
                                    {0, 330}, kGreen, [tutoRef] {
                                        if (tutoRef) tutoRef->GetReward();
                                    });
    tuto->buttonContinue = TextButton(final, GameCanvas::kTutoContinueButton, "CONTINUE", kBottom, {560, 160},
                                      {0, 330}, kBlue, [tutoRef] {
                                          if (tutoRef) tutoRef->Continue();
                                      });
    tuto->part5_FinalScreen = final->gameObject();
}

void BuildResumeOffer(Transform* canvas) {
    // Build searches for this object name to hide the money under the popup, so a new name has to
    // be changed there too.
    auto* popup = PanelObject<PopUpPanel_TRIV_V2>(canvas, "Resume Offer", UIPanelName::POPUP);
    Veil(popup);
    Image* card = Panel(popup, "Card", kCentre, {900, 820}, {0, 60}, kCard);
    Label(card, "Title", "RESUME YOUR GAME?", kTop, {840, 130}, {0, -50}, 72, kInk, true);
    // The text is a sample; the panel keeps the label so that it can write the saved question in.
    popup->textLevel =
        Label(card, "Level Text", "QUESTION\n1 / 5", kCentre, {700, 260}, {0, 40}, 84, kBlue, false);
    const Ref<PopUpPanel_TRIV_V2> ref = popup;
    TextButton(card, GameCanvas::kResumeButton, "CONTINUE", kBottom, {600, 150}, {0, 170}, kGreen, [ref] {
        if (ref) ref->Continue();
    });
    TextButton(card, GameCanvas::kGiveUpButton, "NO THANKS", kBottom, {420, 100}, {0, 40}, kGrey, [ref] {
        if (ref) ref->GiveUp();
    });
}

void BuildContinueOffer(Transform* canvas, GameManager_TRIV_V2& gm) {
    // A plain panel without a script of its own: the run controller gets the fill and the number
    // below and drives the countdown itself.
    auto* panel = PanelObject<UIPanel>(canvas, "Ask Revive", UIPanelName::ASK_REVIVE);
    Veil(panel);
    Label(panel, "Title", "YOUR CROWD IS GONE!", kTop, {1000, 160}, {0, -330}, 90, kWhite, true)
        ->outlineColor = kInk;
    Image* ring = Panel(panel, "Countdown", kCentre, {420, 420}, {0, 160}, {0, 0, 0, 0.4f});
    // A radius of half the side turns the square into a disc: 210 for 420 here and 200 for the
    // fill's 400, which leaves a dark rim of 10.
    ring->cornerRadius = 210;
    Image* fill = Panel(ring, "Countdown Fill", kCentre, {400, 400}, {0, 0}, kGold);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->cornerRadius = 200;
    gm.ContinueCountdownImageFill = fill;
    gm.ContinueCountdownText =
        Label(ring, "Countdown Text", "5", kCentre, {300, 300}, {0, 0}, 200, kWhite, false);
    gm.ContinueCountdownText->outlineColor = kInk;
    // Built without a callback because the component it calls sits on the button's own object,
    // which has to exist first.
    Button* revive =
        TextButton(panel, GameCanvas::kReviveButton, "REVIVE", kCentre, {620, 170}, {0, -260}, kGreen, {});
    const Ref<RB_ContinueRevive> reviveAd = revive->gameObject()->AddComponent<RB_ContinueRevive>();
    revive->onClick.AddListener([reviveAd] {
        if (reviveAd) reviveAd->OnTap();
    });
    TextButton(panel, GameCanvas::kNoThanksButton, "NO THANKS", kCentre, {420, 110}, {0, -450}, kGrey, [] {
        // The run is looked up when the button is pressed, not captured, so the refusal reaches
        // the current run, or nobody if there is none.
        if (GameManager_TRIV_V2* run = GameManager_TRIV_V2::instance.get()) run->RefuseContinue();
    });
}

void BuildLevelEnd(Transform* canvas, const LevelData& data, ChestManager_TRIV_V2& chests,
                   ChestManager_TRIV_V2::Chest& entry) {
    auto* success = PanelObject<SuccessPanel_TRIV_V2>(canvas, "Level End", UIPanelName::LEVEL_SUCCESS);
    data.Component("SuccessPanel_TRIV_V2").Read("timeFill", success->timeFill);
    Veil(success, 0.6f);
    // Won and lost titles are built at the same place. This component gets both, since only one of
    // them may be seen for a given result.
    auto* title = success->gameObject()->AddComponent<LevelEndTitle>();
    title->won =
        Label(success, "Won Title", "LEVEL COMPLETE", kTop, {1000, 170}, {0, -240}, 120, kGold, true);
    title->lost =
        Label(success, "Lost Title", "LEVEL FAILED", kTop, {1000, 170}, {0, -240}, 120, kWhite, true);
    title->won->outlineColor = title->lost->outlineColor = kInk;

    ChestAnimation_TRIV_V2* chest = UiChest(success, "Success Chest", {0, 140}, 340);
    ReadChestAnimation(data, *chest);
    // The entry belongs to Build, which copies it into the chest list after this function returns.
    // Setting the chest any later would miss that copy.
    entry.chestSuccess = chest->gameObject();
    const Ref<SuccessPanel_TRIV_V2> ref = success;
    // A tap on the shut chest collects too.
    Image* chestTouch = Panel(success, "Chest Button", kCentre, {340, 340}, {0, 140}, Color::clear(), true);
    // The chest is drawn from many separate images, so one clear image of the same size and place
    // takes the tap for all of them. It asks for the reward with the same argument as the COLLECT
    // button.
    Button* chestButton = chestTouch->gameObject()->AddComponent<Button>();
    chestButton->onClick.AddListener([ref] {
        if (ref) ref->GetReward(1);
    });
    success->buttonRewardCoffre = chestButton;

    Image* pursePill = Panel(success, "Purse", kCentre, {520, 130}, {0, -140}, UIKit::kChip);
    pursePill->cornerRadius = UIKit::kChipRadius;
    UiRect(pursePill, "Icon", {0, 0.5f}, {110, 110}, {14, 0})->gameObject()->AddComponent<VectorIcon>(IconKind::Purse);
    success->textGold =
        Label(pursePill, "Purse Text", "0", {1, 0.5f}, {380, 120}, {-24, 0}, 90, kGold, false);

    Image* extra = Panel(success, "Extra Reward", kCentre, {420, 110}, {0, -360}, {0, 0, 0, 0.35f});
    RectTransform* icon = UiRect(extra, "Reward Icon", {0, 0.5f}, {90, 90}, {14, 0});
    success->RewardTypeIcon = icon->gameObject()->AddComponent<Image>();
    success->RewardTypeIcon->raycastTarget = false;
    ProgressionScreens::ShowSpriteAsIcon(success->RewardTypeIcon.get(), 84);
    success->RewardAmountText =
        Label(extra, "Reward Amount", "", {1, 0.5f}, {290, 100}, {-14, 0}, 60, kWhite, false);
    // The extra reward, the key and the flawless banner start hidden, and the panel gets each as a
    // whole object, so a background never shows without its text.
    extra->gameObject()->SetActive(false);
    success->ExtraRewardGO = extra->gameObject();
    Image* key = Panel(success, "Bonus Key", kCentre, {460, 80}, {0, -250}, {0.95f, 0.75f, 0.2f, 1});
    Label(key, "Key Text", "KEY COLLECTED!", kCentre, {420, 70}, {0, 0}, 36, kInk, true);
    key->gameObject()->SetActive(false);
    success->BonusKeyGO = key->gameObject();

    Image* flawless = Panel(success, "Flawless", kTop, {620, 130}, {0, -400}, {1.0f, 0.45f, 0.08f, 1});
    Label(flawless, "Flawless Text", "FLAWLESS", kCentre, {560, 120}, {0, 0}, 90, kWhite, true);
    flawless->gameObject()->SetActive(false);
    success->FlawlessGO = flawless->gameObject();
    // The bonus sticks out of the banner's right end, clear of its text and of the key under it.
    Image* bonus = Panel(flawless, "Flawless Bonus Chip", {1, 0.5f}, {170, 76}, {150, 0}, UIKit::kChip);
    // 38 is half the chip's height of 76, which gives it round ends. As a child of the banner the
    // chip appears and disappears with it.
    bonus->cornerRadius = 38;
    success->FlawlessBonusDisplayer =
        Label(bonus, "Flawless Bonus", "", kCentre, {160, 70}, {0, 0}, 56, kGold, false);

    success->buttonReward = TextButton(success, GameCanvas::kCollectButton, "COLLECT", kBottom, {600, 170},
                                       {0, 300}, kGreen, [ref] {
                                           if (ref) ref->GetReward(1);
                                       });
    // On the same spot as COLLECT, so the panel must show only one of the two: first the reward,
    // then the way on.
    success->buttonContinue = TextButton(success, GameCanvas::kSuccessContinueButton, "CONTINUE", kBottom,
                                         {600, 170}, {0, 300}, kBlue, [ref] {
                                             if (ref) ref->Continue();
                                         });
    success->_goToLevelBonusButton = ProgressionScreens::BuildLevelBonusOffer(success);
    (void)chests;
}
}  // namespace

namespace GameCanvas {
// Call it once for a scene, after the world is built: the camera, the tutorial's traps, the chest
// and the score anchor come from there. Several results are appended to lists of the managers
// passed in, so a second call would add to them instead of replacing them.
void Build(const LevelData& data, const GameWorld::Built& world, GameManager_TRIV_V2& gm,
           ChestManager_TRIV_V2& chests, TraductionManager& traduction, SoundManager& sound,
           GDPRManager& consent) {
    // The play area under every screen: the finger's ray picks a trap or the spawn zone.
    Canvas* touch = UIFactory::CreateCanvas("Play Area Canvas", -10);
    // The canvas order of -10 puts this under everything else, so a touch gets here only when no
    // button or other touch target above has taken it.
    GameObject* area = CreateUIObject("Play Area", &touch->transform());
    area->GetComponent<RectTransform>()->StretchToParent();
    // A clear image draws nothing, but it gives the area a surface for touches to hit; without it
    // the finger would find nothing here.
    area->AddComponent<Image>()->color = Color::clear();
    auto* control = area->AddComponent<ControlTap_TRIV>();
    // The mask wants a bit, not a layer number: layer 3, for example, would be 1 << 3 = 8.
    control->layerCharacter = LayerMask(1 << GameWorld::kCharacterLayer);

    Canvas* canvas = UIFactory::CreateCanvas("Canvas", 0);
    // In world units the canvas is small (400 canvas units to one) and its origin is the screen's
    // bottom-left corner: the gameplay panel's holders wait 4 world units right of their place, and
    // leave to the left as far as their place is from that corner, off the screen both ways.
    canvas->transform().localScale = Vector3::one() * kCanvasWorldScale;
    // Half of 1080 by 1920, scaled to world units, puts the canvas's middle at (1.35, 2.4) and so
    // its bottom-left corner at the origin.
    canvas->transform().localPosition = Vector3{540, 960, 0} * kCanvasWorldScale;
    auto* ui = canvas->gameObject()->AddComponent<UIController>();
    data.Component("UIController").Read("AnimationDuration", ui->AnimationDuration);
    // Every screen lies in one stretched rectangle whose bottom edge rises over the banner when it shows.
    GameObject* screens = CreateUIObject("Screen Offset", &canvas->transform());
    auto* offset = screens->GetComponent<RectTransform>();
    offset->StretchToParent();
    // The controller keeps this rectangle. A screen parented to the canvas itself would not move
    // with the others when the offset changes.
    ui->ScreenOffset = offset;
    Transform* root = &screens->transform;

    BuildTitleScreen(root, data, gm, traduction, sound, world.camera);
    const GameplayParts gameplay = BuildGameplay(root, data, gm);
    BuildTutorial(root, data, world);
    BuildResumeOffer(root);
    BuildContinueOffer(root, gm);
    // One chest seen in three places: in the world, as the icon of the gameplay screen, and on the
    // level-end screen. Its parts come from three builders, so it is filled step by step.
    ChestManager_TRIV_V2::Chest entry;
    entry.chestIn_Game = world.chestInGame;
    entry.chestUI = gameplay.chestIcon;
    BuildLevelEnd(root, data, chests, entry);
    // The list stores a copy, so all three objects have to be in the entry by now.
    chests.listChest.push_back(entry);
    chests.posScore = world.scoreAnchor;
    Image* money = BuildMoneyBar(gm);
    // The money and the diamonds stay over the screens (coins fly to them at the level's end) but
    // not over popups.
    auto* hide = money->transform().parent()->gameObject()->AddComponent<HideUnderPopups>();
    // Walks the whole tree because the popups lie at different depths: the settings popup is
    // inside the title screen, the offers are screens of their own. It is a std::function so that
    // it can call itself. A name that is not found is simply left out, and popups added by the
    // calls after this walk are not gathered.
    const std::function<void(Transform&)> gather = [&](Transform& t) {
        for (const char* popup : {GameCanvas::kSettingsPopup, "Resume Offer", "Ask Revive", "Idle Window"})
            if (t.gameObject()->name == popup) hide->popups.emplace_back(t.gameObject());
        for (Transform* child : t.children()) gather(*child);
    };
    gather(canvas->transform());
    // Runs after the walk above, so what it adds is not searched; the popups already gathered are
    // then moved back in front of it.
    MetaScreens::Build(root, data, gm);
    PromoPopups::Build(data);
    // The title screen's popups lie over everything the meta screens added to it.
    for (const Ref<GameObject>& popup : hide->popups)
        if (GameObject* g = popup.get()) g->transform.SetAsLastSibling();
    // The consent windows lie over every screen, the money too; they stay hidden until asked for.
    Canvas* consentCanvas = UIFactory::CreateCanvas("Consent Canvas", 20);
    // The order of 20 keeps these windows over the money bar at 5, so no change to the popup list
    // is needed for them.
    ConsentWindows::Build(&consent, consentCanvas);

    // The argument includes inactive panels, which would otherwise be missed. Every panel under
    // the canvas has to exist by this point: one added later would be unknown to the controller
    // and would stay visible. After the loop no screen is up.
    for (UIPanel* p : canvas->gameObject()->GetComponentsInChildren<UIPanel>(true)) {
        ui->UIPanels.emplace_back(p);
        p->gameObject()->SetActive(false);
    }
    // The router fills its map from the switcher on its own object.
    canvas->gameObject()->AddComponent<HUDManager_TRIV>();
    // Comes last, when all the labels built by this function exist.
    RegisterTranslatables(traduction);
}
}  // namespace GameCanvas
