/*
 * Turns a rating into a league and a world number into rating bounds, both from the one table
 * listLeague. The lookups rely on limits that grow along the table, which Awake checks once; a bad
 * table is logged and still used. SetGrade finds the league through GradeIndex, then draws its
 * badge and translated name on the registered images and labels.
 */
#include "versus/LeagueManager_TRIV_Multi.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/VectorIcon.h"
#include "questions/TraductionManager.h"

void LeagueManager_TRIV_Multi::Awake() {
    instance = this;
    CheckTable();
}

bool LeagueManager_TRIV_Multi::CheckTable() const {
    for (size_t i = 1; i < listLeague.size(); ++i)
        if (listLeague[i].limite_Cote <= listLeague[i - 1].limite_Cote) {
            Log::Error("LEAGUE LIMITS MUST GROW ALONG listLeague !! (" + listLeague[i].name_League + ")");
            return false;
        }
    return true;
}

// The first league whose limit lies above the rating wins, so a rating equal to a limit belongs to
// the next league. With limits 100, 200 and 300, 99 gives 0, 100 gives 1, and 300 or more stays on
// 2. An empty table gives -1.
int LeagueManager_TRIV_Multi::GradeIndex(int cote) const {
    const int n = static_cast<int>(listLeague.size());
    for (int i = 0; i < n; ++i)
        if (listLeague[static_cast<size_t>(i)].limite_Cote > cote) return i;
    return n - 1;
}

void LeagueManager_TRIV_Multi::ShowLeague(Image* image, const League& league) {
    if (!image) return;
    VectorIcon* emblem = image->gameObject()->GetComponentInChildren<VectorIcon>(true);
    // Each branch sets the sprite, the colour and the emblem's visibility, because the same badge
    // is reused and would otherwise keep parts of the league shown before.
    if (!league.sprite_League.empty() && Resources::LoadSprite(league.sprite_League)) {
        image->sprite = league.sprite_League;
        image->color = Color::white();
        if (emblem) emblem->gameObject()->SetActive(false);
    } else if (emblem && league.icon_League != IconKind::None) {
        image->sprite.clear();
        image->color = Color::clear();
        emblem->icon = league.icon_League;
        emblem->color = Color::white();
        emblem->gameObject()->SetActive(true);
    } else {
        image->sprite.clear();
        image->color = league.color_League;
        if (emblem) emblem->gameObject()->SetActive(false);
    }
}

void LeagueManager_TRIV_Multi::SetGrade(int cote) {
    const int grade = GradeIndex(cote);
    if (grade < 0) return;
    const League& league = listLeague[static_cast<size_t>(grade)];
    for (const Ref<Image>& r : listImageGrade) ShowLeague(r.get(), league);
    TraductionManager* tm = TraductionManager::Instance.get();
    std::string name = tm ? tm->GetTranslation(league.name_League) : league.name_League;
    // An empty translation falls back to the untranslated name, so the label is not blanked.
    if (name.empty()) name = league.name_League;
    for (const Ref<Text>& r : listTextGrade)
        if (Text* t = r.get()) t->text = name;
    // The last league has no successor, so nextGrade then keeps what it showed.
    if (static_cast<size_t>(grade) + 1 < listLeague.size() &&
        listLeague[static_cast<size_t>(grade)].limite_Cote > cote)
        ShowLeague(nextGrade.get(), listLeague[static_cast<size_t>(grade) + 1]);
}

// World 1 is entry 0. A world outside the table gives -1, the value the menu panel's InitProgress
// reads as a world without an end.
int LeagueManager_TRIV_Multi::getMoneyToWorld(int levelCurrent) const {
    if (levelCurrent < 1 || levelCurrent > static_cast<int>(listLeague.size())) return -1;
    return listLeague[static_cast<size_t>(levelCurrent - 1)].limite_Cote;
}

// World 1 starts at 0 and a world past the table at the last limit: with limits 100, 200 and 300,
// world 2 starts at 100 and world 5 at 300.
int LeagueManager_TRIV_Multi::getMoneyToPreviousWorld(int levelCurrent) const {
    if (levelCurrent < 2 || listLeague.empty()) return 0;
    const size_t previous = static_cast<size_t>(levelCurrent - 2);
    return previous < listLeague.size() ? listLeague[previous].limite_Cote : listLeague.back().limite_Cote;
}
