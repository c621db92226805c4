#pragma once
// The versus leagues: the rating at which each one ends, its badge, and from them the player's grade and
// the bounds of each world (world L runs from the end of league L - 1 to the end of league L).
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/IconShapes.h"

class Image;
class Text;

class LeagueManager_TRIV_Multi : public Component {
public:
    static inline Ref<LeagueManager_TRIV_Multi> instance;

    struct League {
        std::string name_League;
        int limite_Cote = 0;  // the rating at which the league ends
        std::string sprite_League;
        Color color_League = Color::white();    // the badge's tint when it has neither picture nor emblem
        IconKind icon_League = IconKind::None;  // the badge's vector emblem when no picture ships
    };

    std::vector<League> listLeague;
    std::vector<Ref<Image>> listImageGrade;
    Ref<Image> nextGrade;
    std::vector<Ref<Text>> listTextGrade;  // the league's name, translated
    int basePerfect = 5;
    int multiplicateur = 1;

    void Awake() override;

    void SetGrade(int cote);
    // The league index (0 for the first) whose badge a rating shows.
    int GradeIndex(int cote) const;
    int getMoneyToPreviousWorld(int levelCurrent) const;
    int getMoneyToWorld(int levelCurrent) const;
    int GetPerfectValue(int level) const { return level * basePerfect * multiplicateur; }

    // What a badge shows for a league: its picture when one ships, otherwise its emblem (the badge's
    // vector icon, the image left clear), otherwise the image tinted in the league's colour.
    static void ShowLeague(Image* image, const League& league);

    // A table whose limits do not grow from league to league is a level-data mistake: it is logged.
    bool CheckTable() const;
};
