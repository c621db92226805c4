// The versus scene's screens: title screen with the world bar, record, profile and league pop-up; the
// opponent search; the gameplay scores and question markers over the shared question card; the result
// screen; the tutorial. Buttons are wired to the versus operations.
#include <algorithm>
#include <string>

#include "app/scenes/GameScene.h"
#include "app/scenes/SceneWidgets.h"
#include "app/scenes/VersusScene.h"
#include "framework/UIController.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIKit.h"
#include "questions/TraductionManager.h"
#include "run/ControlTap_TRIV.h"
#include "versus/GameManager_TRIV_Multi.h"
#include "versus/GamePlayPanel_TRIV_Multi.h"
#include "versus/HUDManager_TRIV_Multi.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/MenuPanel_TRIV_Multi.h"
#include "versus/SearchPanel_TRIV_Multi.h"
#include "versus/SuccessPanel_TRIV_Multi.h"
#include "versus/TutorialPanel_TRIV_Multi.h"

using namespace SceneWidgets;

namespace {
using Section = LevelData::Section;

// Anchors are fractions of the parent with y pointing up, so {0, 0} is the bottom-left corner.
// Offsets from a top or right anchor are therefore negative when they lead inwards.
constexpr Vector2 kTop{0.5f, 1}, kCentre{0.5f, 0.5f}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kTopRight{1, 1},
    kLeft{0, 0.5f}, kRight{1, 0.5f};
constexpr Color kInk{0.106f, 0.165f, 0.286f, 1};  // #1B2A49
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGold{1.0f, 0.824f, 0.247f, 1};     // #FFD23F
constexpr Color kGreen{0.263f, 0.757f, 0.357f, 1};  // #43C15B
constexpr Color kBlue{0.239f, 0.545f, 0.992f, 1};   // #3D8BFD
constexpr Color kRed{0.949f, 0.329f, 0.357f, 1};    // #F2545B
constexpr Color kGrey{0.45f, 0.48f, 0.56f, 1};
constexpr Color kChip{0.106f, 0.165f, 0.286f, 0.85f};
constexpr Color kCard{1, 1, 1, 0.97f};
constexpr Color kNightScreen{0.09f, 0.13f, 0.3f, 0.97f};
// At this scale the 1080 by 1920 canvas covers 2.7 by 4.8 world units.
constexpr float kCanvasWorldScale = 1.0f / 400.0f;

// Creates a full panel object and puts the screen's component T on it. T must have a PanelName
// member. The name is set after AddComponent returns, so code that T runs while being added does
// not see it yet. Build later finds these components by their UIPanel base to register them.
template <class T>
T* PanelObject(Transform* canvas, const std::string& name, UIPanelName panelName) {
    CanvasGroup* group = UIFactory::CreatePanel(canvas, name);
    auto* panel = group->gameObject()->AddComponent<T>();
    panel->PanelName = panelName;
    return panel;
}

// Returns the same text, so the call can wrap a Label and the result can still be stored or
// adjusted.
Text* Outlined(Text* t) {
    t->outlineColor = kInk;
    return t;
}

// Returns the same image for chaining. A radius of half the side turns a square into a disc, as
// with 260 and 130 for the search icon.
Image* Round(Image* image, float radius) {
    image->cornerRadius = radius;
    return image;
}

// A grade badge: the league's picture when one ships, otherwise its vector emblem (the image is
// left clear), otherwise a disc in the league's colour.
Image* Badge(UIParent parent, const std::string& name, Vector2 anchor, float size, Vector2 position,
             LeagueManager_TRIV_Multi& league) {
    // The badge joins the league manager's image list in the order of the calls: player card,
    // profile, then league pop-up. The emblem is a child of the disc and has the same size, so it
    // moves and hides with it.
    Image* badge = Round(Panel(parent, name, anchor, {size, size}, position, kGold), size / 2);
    badge->preserveAspect = true;
    UIKit::CreateIcon(badge, name + " Emblem", IconKind::LeagueBronze, size);
    league.listImageGrade.emplace_back(badge);
    return badge;
}

// A line of the statistics sheet: its caption on the left, its value on the right.
Text* StatsLine(UIParent sheet, const std::string& caption, int index) {
    // Lines are 130 apart and 110 high, which leaves a gap of 20. Index 0 sits at -200 and index 5
    // at -850.
    const float y = -200.0f - 130.0f * static_cast<float>(index);
    // Even lines get a pale tint and odd lines a fully transparent band, so the card shows through
    // and the rows read as stripes.
    Image* band = Round(Panel(sheet, "Stats Line " + caption, kTop, {820, 110}, {0, y},
                              index % 2 == 0 ? Color{0.93f, 0.95f, 0.98f, 1} : Color{1, 1, 1, 0}),
                        24);
    Text* c = Label(band, "Caption", caption, kLeft, {500, 90}, {24, 0}, 44, kInk, true);
    c->alignment = TextAlignment::Left;
    Text* v = Label(band, "Value", "0", kRight, {300, 90}, {-24, 0}, 52, kBlue, false);
    v->alignment = TextAlignment::Right;
    return v;
}

// Builds the title screen and the layers that open over it: profile, statistics, leaderboard and
// league pop-up. Widgets the panel updates later are stored in its fields, and grade badges and
// league names go to the league manager's lists. The buttons call methods of the panel, which open
// and close those layers.
void BuildTitleScreen(Transform* canvas, const LevelData& data, GameManager_TRIV_Multi& gm,
                      LeagueManager_TRIV_Multi& league) {
    auto* menu = PanelObject<MenuPanel_TRIV_Multi>(canvas, "Versus Title Screen", UIPanelName::TITLE_SCREEN);
    // The settings are read before the widgets because StatsOn and LeaderBoardOn decide whether
    // their buttons are built, and countPlayerBeforeAfter fixes the number of leaderboard rows.
    const Section s = data.Component("MenuPanel_TRIV_Multi");
    s.Read("timeProgress", menu->timeProgress);
    s.Read("timeDisplay", menu->timeDisplay);
    s.Read("countPlayerBeforeAfter", menu->countPlayerBeforeAfter);
    s.Read("StatsOn", menu->StatsOn);
    s.Read("LeaderBoardOn", menu->LeaderBoardOn);
    // The range keeps the leaderboard between 1 row and 13. At 6 neighbours a side its card is 330
    // + 92 * 13 = 1526 high, which fits the 1920 canvas, and a negative setting cannot produce a
    // negative row count.
    menu->countPlayerBeforeAfter = std::clamp(menu->countPlayerBeforeAfter, 0, 6);
    // The button handlers outlive this function, so they capture this Ref by value and test it
    // before each call instead of holding the local raw pointer.
    const Ref<MenuPanel_TRIV_Multi> menuRef = menu;
    Outlined(Label(menu, "Versus Title", "VERSUS", kTop, {1000, 170}, {0, -150}, 130, kWhite, true));

    // The player's card: grade badge, name, rating, league and the next league's badge.
    Image* card = Round(Panel(menu, "Player Card", kTop, {940, 320}, {0, -330}, kChip), 36);
    Badge(card, "Grade Badge", kLeft, 200, {40, 20}, league);
    Text* leagueName = Label(card, "League Name", "", {0, 0}, {280, 60}, {0, 8}, 36, kWhite, false);
    league.listTextGrade.emplace_back(leagueName);
    Text* name = Label(card, "Player Name", "Player", kTopLeft, {560, 100}, {270, -30}, 68, kWhite, false);
    name->alignment = TextAlignment::Left;
    // The largest automatic size equals the label's own size, so a long name can shrink to fit the
    // box but a short one does not grow past 68.
    name->enableAutoSizing = true;
    name->fontSizeMax = 68;
    // This label is reachable in two ways: through listNameText, together with the name in the
    // profile, and alone through titleName.
    menu->listNameText.emplace_back(name);
    menu->titleName = name;
    Text* caption = Label(card, "Rating Caption", "RATING", {0, 0}, {400, 60}, {270, 120}, 40, kGold, true);
    caption->alignment = TextAlignment::Left;
    Text* cote = Label(card, "Player Rating", "0", {0, 0}, {400, 100}, {270, 30}, 76, kGold, false);
    cote->alignment = TextAlignment::Left;
    menu->listCoteText.emplace_back(cote);
    // This badge is made by hand instead of through Badge, because it shows the following league
    // and must stay out of the list of images for the current grade. The manager reaches it
    // through nextGrade.
    Image* next = Round(Panel(card, "Next Grade", kRight, {110, 110}, {-40, 0}, kWhite), 55);
    UIKit::CreateIcon(next, "Next Grade Emblem", IconKind::LeagueSilver, 110);
    league.nextGrade = next;

    // The world bar, from the end of the previous league to the end of this one.
    Image* gauge = Round(Panel(menu, "World Gauge", kTop, {940, 200}, {0, -680}, kChip), 36);
    Label(gauge, "World Caption", "WORLD", kTopLeft, {420, 80}, {40, -14}, 56, kWhite, true)->alignment =
        TextAlignment::Left;
    // The "1" holds the place until the end of this function, where the number from gm replaces
    // it.
    Text* worldNumber =
        Label(gauge, "World Number", std::to_string(1), kTopRight, {200, 80}, {-40, -14}, 56, kGold, false);
    worldNumber->alignment = TextAlignment::Right;
    Image* back =
        Round(Panel(gauge, "Gauge Back", kBottom, {860, 60}, {0, 28}, {0.02f, 0.04f, 0.12f, 1}), 30);
    // The fill is 12 smaller than its back in both directions, which leaves an even rim of 6. Its
    // radius of 24 is half its height, so the ends stay round.
    Image* fill = Round(Panel(back, "Gauge Fill", kCentre, {848, 48}, {0, 0}, kGold), 24);
    // A filled image is cut according to fillAmount, from 0 to 1, while its rect keeps its size.
    // Progress is therefore shown by changing fillAmount and not the width.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0;
    menu->fillProgress = fill;
    menu->textProgress =
        Outlined(Label(back, "Gauge Text", "0 / 0", kCentre, {820, 56}, {0, 0}, 40, kWhite, false));

    // The record: games, wins and losses with their shares.
    Image* record = Round(Panel(menu, "Record", kTop, {940, 190}, {0, -910}, kChip), 36);
    const char* captions[] = {"GAMES", "WINS", "LOSSES"};
    // Pointers to the panel's own fields let the loop store each value label in the right one. The
    // order must match captions.
    Ref<Text>* values[] = {&menu->gamesText, &menu->winText, &menu->looseText};
    for (int i = 0; i < 3; ++i) {
        // The three columns stand at -310, 0 and 310 from the middle of the card.
        const float x = -310.0f + 310.0f * static_cast<float>(i);
        Label(record, std::string("Record Caption ") + captions[i], captions[i], kTop, {300, 60}, {x, -20},
              40, kGold, true);
        *values[i] = Label(record, std::string("Record Value ") + captions[i], "0", kTop, {300, 90}, {x, -90},
                           60, kWhite, false);
    }

    // The statistics and the leaderboard.
    if (menu->StatsOn)
        TextButton(menu, VersusCanvas::kStatsButton, "STATISTICS", kTop, {440, 130}, {-235, -1150}, kBlue,
                   [menuRef] {
                       if (menuRef) menuRef->DisplayStats(true);
                   });
    // The NEW badge is built with the button it sits on, so this function leaves newInfo unset
    // when the leaderboard is turned off.
    if (menu->LeaderBoardOn) {
        Button* board = TextButton(menu, VersusCanvas::kLeaderBoardButton, "LEADERBOARD", kTop, {440, 130},
                                   {235, -1150}, kBlue, [menuRef] {
                                       if (menuRef) menuRef->DisplayLeaderBoard(true);
                                   });
        KitBadge fresh = UIKit::CreateBadge(board, "New Info", "NEW", UIKit::kWarning, {200, 56});
        Translated(fresh.value);
        RectTransform* freshRect = fresh.back->GetComponent<RectTransform>();
        // The anchors are changed before the position, since the position is measured from them.
        // With the anchor in the button's top-right corner, -70 shifts the badge to the left.
        freshRect->SetAnchors(kTopRight, kTopRight);
        freshRect->SetAnchoredPosition({-70, -4});  // on the button's corner, inside the screen
        menu->newInfo = fresh.back->gameObject();
    }

    // The run is looked up through its static instance at the moment of the press, not captured
    // while the scene is being built. With no instance the press does nothing.
    TextButton(menu, VersusCanvas::kSearchButton, "FIND OPPONENT", kBottom, {760, 180}, {0, 300}, kGreen, [] {
        if (GameManager_TRIV_Multi* run = GameManager_TRIV_Multi::instance.get()) run->SearchOpponents();
    });
    TextButton(menu, VersusCanvas::kProfileButton, "PROFILE", kBottom, {360, 120}, {-200, 130}, kBlue,
               [menuRef] {
                   if (menuRef) menuRef->DisplayInfosPlayer(true);
               });
    // The scene is changed only when an engine is current and has the game scene registered.
    // Otherwise the button does nothing and the player stays here.
    TextButton(menu, VersusCanvas::kBackButton, "BACK", kBottom, {360, 120}, {200, 130}, kGrey, [] {
        if (Engine* e = Engine::Current(); e && e->HasScene(GameScene::kSceneName))
            e->LoadScene(GameScene::kSceneName);
    });

    // The profile: name, rating and grade over a veil.
    RectTransform* backdrop = UiRect(menu, "Profile Backdrop", kCentre, {1080, 1920}, {0, 0});
    // The stretch makes the veil follow the parent's real size, so the 1080 by 1920 given at
    // creation does not limit it.
    backdrop->StretchToParent();
    Veil(backdrop);
    menu->infoBackdrop = backdrop->gameObject();
    Image* info = Round(Panel(menu, "Profile", kCentre, {860, 1060}, {0, 60}, kCard, true), 36);
    menu->infoPanel = info->gameObject();
    Label(info, "Profile Title", "PROFILE", kTop, {780, 120}, {0, -40}, 80, kInk, true);
    Badge(info, "Profile Badge", kTop, 240, {0, -170}, league);
    // The name field: a tap gives it the keyboard, return or SAVE keeps the name.
    Image* nameBox = Round(
        Panel(info, VersusCanvas::kNameField, kCentre, {720, 120}, {0, 40}, {0.93f, 0.95f, 0.98f, 1}, true),
        30);
    Text* infoName = Label(nameBox, "Text", "Player", kCentre, {680, 100}, {0, 0}, 60, kInk, false);
    infoName->enableAutoSizing = true;
    infoName->fontSizeMax = 60;
    // The field edits the label that is already in the box, so the typed name and the displayed
    // name are the same text object. Its length limit comes from the game manager, which keeps one
    // limit for names.
    auto* field = nameBox->gameObject()->AddComponent<InputField>();
    field->textComponent = infoName;
    field->characterLimit = GameManager_TRIV_Multi::kNameMaxLength;
    // The field starts with the label's text, so editing begins from the displayed name. The
    // variant without notification is used because this is setup and not a change made by the
    // player.
    field->SetTextWithoutNotify(infoName->text);
    // The end of editing and the SAVE button both lead to valideNewName, so a change in how names
    // are accepted belongs in that method and not in either handler.
    field->onEndEdit.AddListener([menuRef](const std::string&) {
        if (menuRef) menuRef->valideNewName();
    });
    menu->nameField = field;
    menu->nameInput = infoName;
    // The edited label is also in listNameText, so an update that goes through that list reaches
    // the title card and the profile together.
    menu->listNameText.emplace_back(infoName);
    Label(info, "Profile Name Hint", "TAP TO EDIT YOUR NAME", kCentre, {720, 50}, {0, -50}, 32, kGrey, true);
    Label(info, "Profile Rating Caption", "RATING", kCentre, {500, 60}, {0, -130}, 40, kGrey, true);
    menu->listCoteText.emplace_back(
        Label(info, "Profile Rating", "0", kCentre, {500, 100}, {0, -200}, 76, kBlue, false));
    TextButton(info, VersusCanvas::kSaveNameButton, "SAVE", kBottom, {360, 120}, {-190, 50}, kGreen,
               [menuRef] {
                   if (menuRef) menuRef->valideNewName();
               });
    TextButton(info, VersusCanvas::kCloseProfileButton, "CLOSE", kBottom, {360, 120}, {190, 50}, kGrey,
               [menuRef] {
                   if (menuRef) menuRef->DisplayInfosPlayer(false);
               });
    info->gameObject()->SetActive(false);

    // The statistics sheet: it waits above the screen and drops in, shared with the main run.
    {
        const float height = 1180;
        // The holder carries the card and its shadow together.
        RectTransform* rt = UiRect(menu, "Statistics", kTop, {940, height}, {0, 0});
        // The position places the pivot, so moving the pivot to the centre must come first for the
        // half-height arithmetic below to hold.
        rt->pivot = kCentre;
        // With a height of 1180 the centre waits at 670 above the top edge, so the sheet's lower
        // edge is 80 above the screen. At -670 its upper edge is 80 below the top.
        rt->SetAnchoredPosition({0, height / 2 + 80});  // out of sight: -this is the open place
        Image* sheet = UIKit::CreateCard(rt, "Statistics Card", {940, height});
        // The card takes touches itself, so a tap between its widgets does not pass to the title
        // screen's buttons behind it. The leaderboard card does the same.
        sheet->raycastTarget = true;
        Label(sheet, "Statistics Title", "STATISTICS", kTop, {820, 120}, {0, -50}, 76, kInk, true);
        menu->gameStartedText = StatsLine(sheet, "GAMES PLAYED", 0);
        menu->winGameText = StatsLine(sheet, "GAMES WON", 1);
        menu->winQuestionText = StatsLine(sheet, "RIGHT ANSWERS", 2);
        menu->failQuestionText = StatsLine(sheet, "WRONG ANSWERS", 3);
        menu->moneyEarnText = StatsLine(sheet, "COINS EARNED", 4);
        menu->score = StatsLine(sheet, "SCORE", 5);
        TextButton(sheet, VersusCanvas::kCloseStatsButton, "CLOSE", kBottom, {420, 120}, {0, 50}, kGrey,
                   [menuRef] {
                       if (menuRef) menuRef->DisplayStats(false);
                   });
        menu->statsScreen = rt->gameObject();
        // With statistics on, the sheet stays active while it waits out of sight. With them off it
        // is built but inactive, so the panel's fields still point to real labels.
        rt->gameObject()->SetActive(menu->StatsOn);
    }

    // The leaderboard: the player's row among neighbours above and below.
    {
        RectTransform* window = UiRect(menu, "Leaderboard", kCentre, {1080, 1920}, {0, 0});
        window->StretchToParent();
        Veil(window);
        // There are equally many neighbours on both sides plus the player: 3 gives 7 rows, and 0
        // leaves the player's row alone.
        const int rows = 2 * menu->countPlayerBeforeAfter + 1;
        const float rowHeight = 92;
        // The fixed 330 is 170 above the first row for the title and 160 below the last for the
        // CLOSE button, which is 120 high and 40 from the edge. With 7 rows the card is 974 high.
        const float height = 330 + rowHeight * static_cast<float>(rows);
        Image* board = UIKit::CreateCard(window, "Leaderboard Card", {940, height});
        board->raycastTarget = true;
        Label(board, "Leaderboard Title", "LEADERBOARD", kTop, {820, 120}, {0, -40}, 76, kInk, true);
        for (int i = 0; i < rows; ++i) {
            // The player's row is the middle one. With 3 neighbours a side that is index 3, shown
            // as the fourth of 7 rows.
            const bool player = i == menu->countPlayerBeforeAfter;
            const float y = -170.0f - rowHeight * static_cast<float>(i);
            Image* band =
                Round(Panel(board, "Row " + std::to_string(i + 1), kTop, {860, rowHeight - 8}, {0, y},
                            player ? kGold : (i % 2 == 0 ? Color{0.93f, 0.95f, 0.98f, 1} : kCard)),
                      20);
            MenuPanel_TRIV_Multi::LeaderRow row;
            Text* rank = Label(band, "Rank", "", kLeft, {170, 70}, {16, 0}, 40, kGrey, false);
            rank->alignment = TextAlignment::Left;
            Text* name = Label(band, "Name", "", kLeft, {470, 70}, {190, 0}, 42, kInk, false);
            name->alignment = TextAlignment::Left;
            Text* cote = Label(band, "Rating", "", kRight, {180, 70}, {-20, 0}, 44, kBlue, false);
            cote->alignment = TextAlignment::Right;
            // On the gold band the usual grey rank and blue rating would be hard to read, so the
            // player's row uses the dark ink for both.
            if (player) rank->color = cote->color = kInk;
            row.rank = rank;
            row.name = name;
            row.cote = cote;
            // Rows are stored from top to bottom, so an index in leaderRows is also the place on
            // screen, and the entry at countPlayerBeforeAfter is the player's.
            menu->leaderRows.push_back(row);
            if (player) menu->playerData = name;
        }
        TextButton(board, VersusCanvas::kCloseLeaderBoardButton, "CLOSE", kBottom, {420, 120}, {0, 40}, kGrey,
                   [menuRef] {
                       if (menuRef) menuRef->DisplayLeaderBoard(false);
                   });
        menu->leaderBoardWindows = window->gameObject();
        window->gameObject()->SetActive(false);
    }

    // The league pop-up, over the whole title screen.
    RectTransform* popParent = UiRect(menu, "League Popup", kCentre, {1080, 1920}, {0, 0});
    // The veil lies on the parent and the card is its child, so switching the parent hides both.
    // The panel gets the parent, the card and the badge separately and can move or scale one
    // without the others.
    popParent->StretchToParent();
    Veil(popParent);
    Image* pop = Round(Panel(popParent, "League Popup Card", kCentre, {840, 860}, {0, 60}, kCard, true), 36);
    Label(pop, "League Popup Title", "NEW LEAGUE!", kTop, {780, 130}, {0, -40}, 84, kInk, true);
    Image* popBadge = Badge(pop, "League Popup Badge", kCentre, 300, {0, 70}, league);
    // This is the second entry in listTextGrade, after the league name on the player card, so both
    // labels can receive the league's name from one list.
    league.listTextGrade.emplace_back(
        Label(pop, "League Popup Name", "", kCentre, {700, 90}, {0, -140}, 64, kInk, false));
    TextButton(pop, VersusCanvas::kNextWorldButton, "NEXT WORLD!", kBottom, {560, 160}, {0, 60}, kGreen,
               [menuRef] {
                   if (menuRef) menuRef->PassNextWorld();
               });
    menu->leaguePopUpParent = popParent->gameObject();
    menu->leaguePopUp = pop->gameObject();
    menu->leagueBadge = popBadge->gameObject();
    popParent->gameObject()->SetActive(false);

    // The world number is the level manager's; it is known once the scene is built.
    worldNumber->text = std::to_string(gm.WorldNumber());
}

// Builds the search screen as two groups in one panel: the waiting group, shown at first, and the
// found group, hidden at first. The name and rating labels go into lists on the panel. The
// gameplay and result builders later add their own opponent labels to one of these lists, so this
// must run before them.
void BuildSearch(Transform* canvas, const LevelData& data) {
    auto* search = PanelObject<SearchPanel_TRIV_Multi>(canvas, "Versus Search", UIPanelName::LOADING);
    const Section s = data.Component("SearchPanel_TRIV_Multi");
    s.Read("timerBeforeStartGame", search->timerBeforeStartGame);
    s.Read("circleSpeed", search->circleSpeed);
    s.Read("circleRadius", search->circleRadius);
    Image* screen = Panel(search, "Search Background", kCentre, {1080, 1920}, {0, 0}, kNightScreen, true);
    screen->GetComponent<RectTransform>()->StretchToParent();
    // A picture that covers the screen needs square corners, since rounded ones would show what
    // lies behind at the edges of the display.
    screen->cornerRadius = 0;
    Outlined(Label(search, "Search Title", "VERSUS", kTop, {1000, 170}, {0, -160}, 130, kGold, true));

    RectTransform* searching = UiRect(search, "Searching", kCentre, {1000, 1000}, {0, 0});
    Image* icon = Round(Panel(searching, "Search Icon", kCentre, {260, 260}, {0, 180}, kBlue), 130);
    // The inner disc has the background's colour, which makes the icon look like a ring (260 -
    // 150) / 2 = 55 wide. The two colours must be changed together.
    Round(Panel(icon, "Search Icon Inner", kCentre, {150, 150}, {0, 0}, kNightScreen), 75);
    // The marker starts 110 to the right of the icon's centre, at the same height.
    Image* marker = Round(Panel(searching, "Search Marker", kCentre, {64, 64}, {110, 180}, kGold), 32);
    // The text comes from the panel's own constant, so the wording built here and the wording the
    // panel uses cannot drift apart.
    Text* line = Outlined(Label(searching, "Searching Text", SearchPanel_TRIV_Multi::kSearchingText, kCentre,
                                {960, 260}, {0, -170}, 76, kWhite, false));
    search->searchingGroup = searching->gameObject();
    search->searchIcon = icon->gameObject();
    search->circlingMarker = marker->gameObject();
    search->searchingText = line;

    RectTransform* found = UiRect(search, "Found", kCentre, {1080, 1200}, {0, 0});
    Outlined(Label(found, "Found Title", "OPPONENT FOUND!", kTop, {1000, 130}, {0, 0}, 84, kWhite, true));
    // Builds one player's card, appends its name and rating labels to the given lists and returns
    // the card's object. It captures found by reference, which is sound because it is called only
    // inside this function.
    auto card = [&](const std::string& name, float x, Color colour, const std::string& caption,
                    std::vector<Ref<Text>>& names, std::vector<Ref<Text>>& cotes) {
        Image* c = Round(Panel(found, name, kCentre, {440, 560}, {x, 40}, kCard), 36);
        Image* band = Round(Panel(c, "Band", kTop, {440, 110}, {0, 0}, colour), 36);
        Outlined(Label(band, "Caption", caption, kCentre, {420, 100}, {0, 0}, 56, kWhite, true));
        Round(Panel(c, "Avatar", kCentre, {180, 180}, {0, 60}, colour), 90);
        Text* n = Label(c, "Name", "", kCentre, {420, 90}, {0, -90}, 52, kInk, false);
        n->enableAutoSizing = true;
        n->fontSizeMax = 52;
        names.emplace_back(n);
        Label(c, "Rating Caption", "RATING", kBottom, {400, 50}, {0, 100}, 36, kGrey, true);
        cotes.emplace_back(Label(c, "Rating", "0", kBottom, {400, 80}, {0, 24}, 64, kBlue, false));
        return c->gameObject();
    };
    // Cards 440 wide at -260 and 260 leave a gap of 80 between them. The VS disc, 200 wide, covers
    // that gap and overlaps each card by 60.
    search->playerCard =
        card("Player Card", -260, kGreen, "YOU", search->listPlayerName, search->listPlayerCote);
    search->opponentCard =
        card("Opponent Card", 260, kRed, "OPPONENT", search->listOpponentName, search->listOpponentCote);
    Image* vs = Round(Panel(found, "Versus Badge", kCentre, {200, 200}, {0, 40}, kGold), 100);
    Outlined(Label(vs, "Versus Badge Text", "VS", kCentre, {180, 160}, {0, 0}, 96, kWhite, true));
    search->versusBadge = vs->gameObject();
    search->foundGroup = found->gameObject();
    // The found group is hidden only after its parts are complete and stored, so the panel can
    // show it later without building anything.
    found->gameObject()->SetActive(false);

    const Ref<SearchPanel_TRIV_Multi> ref = search;
    TextButton(search, VersusCanvas::kCancelSearchButton, "CANCEL", kBottom, {440, 130}, {0, 140}, kRed,
               [ref] {
                   if (ref) ref->Cancel();
               });
}

// Builds the screen for the series: scores, markers, question title, question card and debug
// buttons. rows is the number of questions and gives the number of markers. The search panel is
// needed because the opponent's name displayed here is filled through its list.
GamePlayPanel_TRIV_Multi* BuildGameplay(Transform* canvas, const LevelData& data, GameManager_TRIV_Multi& gm,
                                        SearchPanel_TRIV_Multi& search, int rows) {
    auto* play = PanelObject<GamePlayPanel_TRIV_Multi>(canvas, "Versus Gameplay", UIPanelName::GAMEPLAY);
    const Section s = data.Component("GamePlayPanel_TRIV_Multi");
    s.Read("timerDisplaying", play->timerDisplaying);
    s.Read("easeDisplaying", play->easeDisplaying);
    s.Read("passedQuestionColor", play->passedQuestionColor);

    // The two scores at the top corners, the question markers between them.
    Image* mine = Round(Panel(play, "Player Score", kTopLeft, {300, 100}, {30, -40}, kGreen), 40);
    Outlined(Label(mine, "Player Caption", "YOU", kLeft, {140, 80}, {14, 0}, 44, kWhite, true));
    play->scorePlayerText =
        Outlined(Label(mine, "Player Score Text", "0", kRight, {140, 90}, {-14, 0}, 60, kWhite, false));
    play->scorePlayerText->alignment = TextAlignment::Right;
    Image* theirs = Round(Panel(play, "Opponent Score", kTopRight, {300, 100}, {-30, -40}, kRed), 40);
    // The caption box ends at 6 + 212 = 218 and the score box begins at 300 - 12 - 70 = 218, so
    // they meet without overlapping. Automatic sizing keeps a longer translation inside that
    // width.
    Outlined(Label(theirs, "Opponent Caption", "OPPONENT", kLeft, {212, 80}, {6, 0}, 32, kWhite, true))
        ->enableAutoSizing = true;
    play->scoreOpponentText =
        Outlined(Label(theirs, "Opponent Score Text", "0", kRight, {70, 90}, {-12, 0}, 60, kWhite, false));
    play->scoreOpponentText->alignment = TextAlignment::Right;
    Text* opponentName =
        Outlined(Label(play, "Opponent Name", "", kTopRight, {300, 50}, {-30, -146}, 34, kWhite, false));
    opponentName->enableAutoSizing = true;
    opponentName->fontSizeMax = 34;
    // The label joins the search panel's list, so the name of the opponent found there also
    // reaches this screen and no second path is needed.
    search.listOpponentName.emplace_back(opponentName);

    const float pitch = 54.0f;
    RectTransform* markers =
        UiRect(play, "Question Markers", kTop, {pitch * static_cast<float>(rows), 60}, {0, -60});
    for (int i = 0; i < rows; ++i) {
        // The markers are centred around 0: 5 rows give -108, -54, 0, 54 and 108, and 4 rows give
        // -81, -27, 27 and 81.
        const float x = (static_cast<float>(i) - (static_cast<float>(rows) - 1) / 2) * pitch;
        Image* m = Round(
            Panel(markers, "Marker " + std::to_string(i), kCentre, {40, 40}, {x, 0}, {1, 1, 1, 0.45f}), 20);
        // Markers are stored from left to right, so index i belongs to question i, counted from 0.
        play->listQuestionMarkers.emplace_back(m->gameObject());
    }
    play->progressMarkers = markers->gameObject();

    // The question title and the question card, as in the main run.
    Image* infoHolder = Round(Panel(play, "Info Holder", kTop, {760, 150}, {0, -200}, kChip), 40);
    // The title holder and the question holder take nearly the same place at the top of the
    // screen. They are stored as separate objects so the panel can switch between them.
    play->infoParent = infoHolder->gameObject();
    play->info = Outlined(
        Label(infoHolder, "Info Text", "QUESTION 1", kCentre, {720, 130}, {0, 0}, 76, kWhite, false));
    RectTransform* infoPicture = UiRect(infoHolder, "Info Picture", {1, 0.5f}, {130, 130}, {-10, 0});
    auto* infoImage = infoPicture->gameObject()->AddComponent<Image>();
    infoImage->preserveAspect = true;
    infoImage->raycastTarget = false;
    // The title's picture goes into listImagePlace first and the question's picture second. Code
    // that uses an index into the list depends on this order.
    play->listImagePlace.emplace_back(infoImage);
    play->parentImageInfo = infoPicture->gameObject();

    Image* card = Round(Panel(play, "Question Holder", kTop, {1000, 380}, {0, -190}, kCard), 36);
    play->questionParent = card->gameObject();
    // The card has two texts: this wide one for a plain question and questionImage for a question
    // with a picture. The second lies in its own group, which can be shown or hidden as a whole.
    play->questionText = Label(card, "Question Text", "", kCentre, {920, 340}, {0, 0}, 70, kInk, false);
    RectTransform* withPicture = UiRect(card, "Question With Picture", kCentre, {1000, 380}, {0, 0});
    play->parentImageQuestion = withPicture->gameObject();
    // The text ends at 30 + 600 = 630 and the picture begins at 1000 - 30 - 320 = 650, so 20
    // remains between them.
    play->questionImage =
        Label(withPicture, "Question Picture Text", "", {0, 0.5f}, {600, 340}, {30, 0}, 60, kInk, false);
    RectTransform* zoom = UiRect(withPicture, "Zoom Image", {1, 0.5f}, {320, 320}, {-30, 0});
    auto* zoomImage = zoom->gameObject()->AddComponent<Image>();
    zoomImage->preserveAspect = true;
    zoomImage->raycastTarget = false;
    play->listImagePlace.emplace_back(zoomImage);
    play->ZoomImage = zoom->gameObject();
    const Ref<GamePlayPanel_TRIV_Multi> playRef = play;
    // The button is a child of the picture, so it follows when the picture is moved or scaled. It
    // starts hidden, and its handler calls the same method as the zoom button with the opposite
    // value.
    Button* exitZoom =
        TextButton(zoom, "Close Zoom Button", "CLOSE", kTop, {300, 90}, {0, 60}, kGrey, [playRef] {
            if (playRef) playRef->DisplayZoomPanel(false);
        });
    play->imageExitZoom = exitZoom->gameObject();
    exitZoom->gameObject()->SetActive(false);
    Button* zoomButton =
        TextButton(withPicture, "Zoom Button", "+", {1, 0}, {90, 90}, {-20, 20}, kBlue, [playRef] {
            if (playRef) playRef->DisplayZoomPanel(true);
        });
    play->buttonZoom = zoomButton->gameObject();
    // The picture group starts hidden, so the card begins in its plain form. Its children keep
    // their own states, and the close button inside stays hidden when the group is shown.
    withPicture->gameObject()->SetActive(false);

    // The developer group, shown only in debug mode.
    RectTransform* debugGroup = UiRect(play, "Debug", {0, 0}, {300, 380}, {20, 20});
    TextButton(debugGroup, "Pass Question Button", "Skip", {0, 1}, {280, 110}, {0, 0}, kGrey, [playRef] {
        if (playRef) playRef->PassQuestion();
    });
    TextButton(debugGroup, "Reset Character Button", "Reset", {0, 0.5f}, {280, 110}, {0, 0}, kGrey,
               [playRef] {
                   if (playRef) playRef->ResetCharacter();
               });
    TextButton(debugGroup, "End Game Button", "Finish", {0, 0}, {280, 110}, {0, 0}, kGrey, [playRef] {
        if (playRef) playRef->EndGame();
    });
    play->DebugParent = debugGroup->gameObject();
    (void)gm;
    return play;
}

// Builds the result screen with one table row for each question. rows must be the same count as on
// the gameplay screen, so that the table has a line for each marker. The opponent's header is
// filled through the search panel's list.
void BuildResult(Transform* canvas, SearchPanel_TRIV_Multi& search, int rows) {
    auto* result = PanelObject<SuccessPanel_TRIV_Multi>(canvas, "Versus Result", UIPanelName::LEVEL_SUCCESS);
    Veil(result, 0.7f);
    Text* win =
        Outlined(Label(result, "Win Banner", "YOU WIN!", kTop, {1000, 170}, {0, -150}, 124, kGold, true));
    Text* loss =
        Outlined(Label(result, "Loss Banner", "YOU LOSE!", kTop, {1000, 170}, {0, -150}, 124, kRed, true));
    // Both banners have the same place and size, so one of them has to be hidden when the result
    // is shown. That choice is left to the panel.
    result->winBanner = win->gameObject();
    result->looseBanner = loss->gameObject();

    const float rowHeight = 66.0f;
    // The height is 150 for the header, 66 for each row and 150 for the totals: 5 rows give 630.
    const float height = 150.0f + rowHeight * static_cast<float>(rows) + 150.0f;
    Image* table = Round(Panel(result, "Score Table", kTop, {920, height}, {0, -350}, kCard), 36);
    // The columns are measured from the table's centre line. Headers, rows and totals share these
    // values, so moving a column here moves its whole content.
    const float colMine = -120.0f, colTheirs = 240.0f, colNumber = -370.0f;
    Label(table, "Header You", "YOU", kTop, {320, 80}, {colMine, -30}, 52, kGreen, true);
    Text* header =
        Label(table, "Header Opponent", "OPPONENT", kTop, {340, 80}, {colTheirs, -30}, 52, kRed, false);
    header->enableAutoSizing = true;
    header->fontSizeMax = 52;
    // The header begins as the word OPPONENT and, being in this list, can take the opponent's
    // name. Automatic sizing above lets a long name fit the column.
    search.listOpponentName.emplace_back(header);
    for (int i = 0; i < rows; ++i) {
        // The first row is at -130 and the fifth at -394. That row ends at 454, above the totals
        // strip, which begins at 480 in a table of 630.
        const float y = -130.0f - rowHeight * static_cast<float>(i);
        const std::string n = std::to_string(i + 1);
        // The three lists grow together, so one index gives the number, the player's score and the
        // opponent's score of the same question.
        result->listRowNumber.emplace_back(
            Label(table, "Row Number " + n, n, kTop, {100, 60}, {colNumber, y}, 40, kGrey, false));
        result->listScorePlayer.emplace_back(
            Label(table, "Row You " + n, "-", kTop, {200, 60}, {colMine, y}, 46, kInk, false));
        result->listScoreOpponent.emplace_back(
            Label(table, "Row Opponent " + n, "-", kTop, {200, 60}, {colTheirs, y}, 46, kInk, false));
    }
    // The totals keep to the table's foot, which follows the number of questions of the series.
    RectTransform* totals = UiRect(table, "Total Row", kBottom, {920, 150}, {0, 0});
    // The strip is as wide as the table and centred in it, so the column offsets used for the rows
    // also line up the totals.
    Panel(totals, "Total Rule", kTop, {840, 6}, {0, 0}, {0.85f, 0.87f, 0.92f, 1});
    Label(totals, "Total Caption", "TOTAL", kTop, {200, 70}, {colNumber + 20, -40}, 40, kGrey, true);
    result->totalPlayer = Label(totals, "Total You", "0", kTop, {220, 90}, {colMine, -30}, 72, kGreen, false);
    result->totalOpponent =
        Label(totals, "Total Opponent", "0", kTop, {220, 90}, {colTheirs, -30}, 72, kRed, false);
    result->table = table->GetComponent<RectTransform>();
    // This is the sum of the two 150 parts in the height above. It is stored with rowHeight so the
    // panel can work out the height for another number of rows, and it must change whenever those
    // parts do.
    result->tableBaseHeight = 300.0f;
    result->rowHeight = rowHeight;
    // The one ahead (both on equal totals) wears a gold star beside the total.
    auto crown = [&](const std::string& name, float x) {
        // The star stands 130 to the right of its column: at 10 for the player and at 370 for the
        // opponent, where its right edge of 410 is still inside the table's half-width of 460.
        RectTransform* c = UiRect(totals, name, kTop, {80, 80}, {x + 130, -35});
        UIKit::CreateIcon(c, "Star", IconKind::Star, 76);
        return c->gameObject();
    };
    result->crownPlayer = crown("Crown You", colMine);
    result->crownOpponent = crown("Crown Opponent", colTheirs);

    Image* rating = Round(Panel(result, "Rating", kBottom, {700, 170}, {0, 420}, kChip), 40);
    Label(rating, "Rating Caption", "RATING", kLeft, {260, 80}, {30, 0}, 48, kGold, true);
    result->coteText =
        Outlined(Label(rating, "Rating Value", "0", kCentre, {220, 120}, {60, 0}, 76, kWhite, false));
    // The change starts empty, so no difference is displayed before the panel has one to write.
    result->coteChangeText =
        Outlined(Label(rating, "Rating Change", "", kRight, {180, 100}, {-20, 0}, 60, kWhite, false));

    const Ref<SuccessPanel_TRIV_Multi> ref = result;
    TextButton(result, VersusCanvas::kResultContinueButton, "CONTINUE", kBottom, {600, 170}, {0, 200}, kGreen,
               [ref] {
                   if (ref) ref->Continue();
               });
}

// Builds three guidance bands and a final screen, and hands each to the panel as a separate
// object. The handler of CONTINUE passes control back to the panel.
void BuildTutorial(Transform* canvas, const LevelData& data) {
    auto* tuto = PanelObject<TutorialPanel_TRIV_Multi>(canvas, "Versus Tutorial", UIPanelName::TUTO);
    data.Component("TutorialPanel_TRIV_Multi").Read("timerBeforeEnd", tuto->timerBeforeEnd);
    auto guidance = [&](const std::string& name, const std::string& line1, const std::string& line2) {
        // The bands share one place at the bottom of the screen, so they are meant to be seen one
        // at a time.
        Image* band = Round(Panel(tuto, name, kBottom, {1000, 230}, {0, 120}, kChip), 40);
        Outlined(Label(band, "Line 1", line1, kTop, {960, 110}, {0, -10}, 60, kWhite, true));
        // An empty second line creates no label at all, as in the third part, whose band then has
        // just its upper line.
        if (!line2.empty()) Label(band, "Line 2", line2, kBottom, {960, 90}, {0, 14}, 44, kGold, true);
        return band->gameObject();
    };
    tuto->part1 = guidance("Part 1", "PRESS ON THE RIGHT ANSWER", "HOLD TO SEND YOUR CROWD FASTER");
    tuto->part2 = guidance("Part 2", "PRESS ON THE RIGHT ANSWER", "HOLD TO SEND YOUR CROWD FASTER");
    tuto->part3 = guidance("Part 3", "WRONG ANSWERS FALL INTO THE WATER!", "");
    // In C++ final has a special meaning only in certain positions of a declaration, so it is
    // valid here as a variable name.
    RectTransform* final = UiRect(tuto, "Final Screen", kCentre, {1080, 1920}, {0, 0});
    final->StretchToParent();
    Veil(final);
    Outlined(Label(final, "Final Title", "GREAT!", kTop, {1000, 180}, {0, -360}, 140, kGold, true));
    Outlined(Label(final, "Final Line", "EVERY CHARACTER THAT SURVIVES SCORES ONE POINT", kCentre, {940, 300},
                   {0, 120}, 64, kWhite, true));
    const Ref<TutorialPanel_TRIV_Multi> ref = tuto;
    TextButton(final, VersusCanvas::kTutoContinueButton, "CONTINUE", kBottom, {600, 170}, {0, 330}, kGreen,
               [ref] {
                   if (ref) ref->Continue();
               });
    tuto->finalScreen = final->gameObject();
}
}  // namespace

namespace VersusCanvas {
// Builds the touch area first, then the main canvas with its screens, and finally registers the
// panels and the translatable texts. The order of the screen builders matters: the search screen
// comes before gameplay and result, which add labels to its list. Registration comes last because
// it works on what has been built.
void Build(const LevelData& data, const GameWorld::Built& world, GameManager_TRIV_Multi& gm,
           LeagueManager_TRIV_Multi& league, TraductionManager& traduction, int questionRows) {
    // The play area under every screen: the finger's ray picks a trap or the spawn zone.
    Canvas* touch = UIFactory::CreateCanvas("Play Area Canvas", -10);
    // The area is on a canvas with order -10, below the main one at 0, so buttons and cards of the
    // screens get a touch first. The image is fully transparent and is there to give the finger
    // something to hit.
    GameObject* area = CreateUIObject("Play Area", &touch->transform());
    area->GetComponent<RectTransform>()->StretchToParent();
    area->AddComponent<Image>()->color = Color::clear();
    auto* control = area->AddComponent<ControlTap_TRIV>();
    // The shift turns the layer's number into a mask with that one bit set. Layer 3, for example,
    // would give 8.
    control->layerCharacter = LayerMask(1 << GameWorld::kCharacterLayer);

    Canvas* canvas = UIFactory::CreateCanvas("Canvas", 0);
    // As in the game scene: 400 canvas units to one world unit, origin at the screen's bottom-left.
    canvas->transform().localScale = Vector3::one() * kCanvasWorldScale;
    // The canvas is placed by its centre, half of 1080 by 1920, which the scale turns into 1.35
    // and 2.4 world units. This puts the bottom-left corner at the world's origin.
    canvas->transform().localPosition = Vector3{540, 960, 0} * kCanvasWorldScale;
    auto* ui = canvas->gameObject()->AddComponent<UIController>();
    data.Component("UIController").Read("AnimationDuration", ui->AnimationDuration);
    Transform* root = &canvas->transform();

    BuildTitleScreen(root, data, gm, league);
    BuildSearch(root, data);
    // The argument true includes inactive objects in the search. The result is dereferenced below
    // without a test, so BuildSearch must have run by this point.
    auto* search = canvas->gameObject()->GetComponentInChildren<SearchPanel_TRIV_Multi>(true);
    BuildGameplay(root, data, gm, *search, questionRows);
    BuildTutorial(root, data);
    BuildResult(root, *search, questionRows);
    (void)world;

    // The panels are collected through their common base, inactive ones included, so a new screen
    // made with PanelObject is registered here without further code. They are switched off after
    // being added, so no screen is visible until one is opened.
    for (UIPanel* p : canvas->gameObject()->GetComponentsInChildren<UIPanel>(true)) {
        ui->UIPanels.emplace_back(p);
        p->gameObject()->SetActive(false);
    }
    // The HUD manager is added when the controller's panel list is complete, so whatever it does
    // on being added finds the screens registered.
    canvas->gameObject()->AddComponent<HUDManager_TRIV_Multi>();
    // This comes after the last label is created, since a text built later would be missed.
    RegisterTranslatables(traduction);
}
}  // namespace VersusCanvas
