// The versus rules that need no scene: the opponents' names, the league table's worlds and grades, the
// record's percentages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "TestWorld.h"
#include "platform/core/Random.h"
#include "platform/ui/Image.h"
#include "versus/FakeNameGenerator.h"
#include "versus/LeagueManager_TRIV_Multi.h"
#include "versus/MenuPanel_TRIV_Multi.h"

namespace {
// Lowers the list's entry and not the part, so with `lowered` set a part that still has a capital
// letter is not found.
bool InList(const auto& list, const std::string& part, bool lowered) {
    return std::any_of(list.begin(), list.end(), [&](const char* entry) {
        std::string e = entry;
        if (lowered)
            for (char& c : e) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return e == part;
    });
}
}  // namespace

TEST(FakeNames, SharesFollowTheDrawProbabilities) {
    // A fixed seed makes the counts the same in each run, so the tolerances below cannot fail by
    // chance.
    Random::InitState(12345);
    // Enough draws for narrow limits: for a 20% share the standard error is about 0.2 points,
    // against the 1.0 allowed below.
    constexpr int kDraws = 40000;
    int anonymous = 0, named = 0, onePart = 0, lowered = 0, withFirst = 0, numbered = 0, small = 0;
    for (int i = 0; i < kDraws; ++i) {
        const FakeNameGenerator::Drawn d = FakeNameGenerator::Draw();
        // Anonymous draws leave the loop here, so the shares of parts and numbers are taken from
        // the named draws only, about 32000 of the 40000.
        if (d.anonymous) {
            ++anonymous;
            ASSERT_EQ(d.Name(), "Anonymous");
            continue;
        }
        ++named;
        ASSERT_FALSE(d.secondPart.empty());
        // The second part may appear as written or in lower case, so both are accepted. The
        // stricter check follows where the first part was lowered.
        ASSERT_TRUE(InList(FakeNameGenerator::SecondParts, d.secondPart, false) ||
                    InList(FakeNameGenerator::SecondParts, d.secondPart, true))
            << d.secondPart;
        if (d.firstPart.empty()) {
            ++onePart;
        } else {
            // Lower case is counted only among names with a first part, which is why its share is
            // measured against withFirst and not against all names.
            ++withFirst;
            ASSERT_TRUE(InList(FakeNameGenerator::FirstParts, d.firstPart, d.lowerCase)) << d.firstPart;
            if (d.lowerCase) {
                ++lowered;
                // A lowered first part lowers the second part too.
                for (const char c : d.secondPart)
                    ASSERT_FALSE(std::isupper(static_cast<unsigned char>(c))) << d.Name();
            }
        }
        // A negative number means that the name has none, while 0 is a real number and is written
        // out.
        if (d.number >= 0) {
            ++numbered;
            ASSERT_LT(d.number, 99999);
            if (d.number < 100) ++small;
        }
        // No separators: the name is the parts one after the other.
        ASSERT_EQ(d.Name(), d.firstPart + d.secondPart + (d.number >= 0 ? std::to_string(d.number) : ""));
    }
    // The factor 100.0 comes first so that the division is done in floating point; with integers
    // the part over the whole would be cut to 0.
    const auto share = [](int part, int whole) { return 100.0 * part / whole; };
    EXPECT_NEAR(share(anonymous, kDraws), 20.0, 1.0);
    EXPECT_NEAR(share(onePart, named), 45.0, 1.5);
    EXPECT_NEAR(share(lowered, withFirst), 70.0, 1.5);
    EXPECT_NEAR(share(numbered, named), 30.0, 1.5);
    EXPECT_NEAR(share(small, numbered), 70.0, 2.0);
}

TEST(FakeNames, TheListsAreTheAuthoredOnes) {
    EXPECT_STREQ(FakeNameGenerator::FirstParts.front(), "The");
    EXPECT_STREQ(FakeNameGenerator::FirstParts.back(), "Endless");
    EXPECT_STREQ(FakeNameGenerator::SecondParts.front(), "Banana");
    EXPECT_STREQ(FakeNameGenerator::SecondParts.back(), "Woman");
    // "Noob" is there twice, so it is drawn twice as often.
    EXPECT_EQ(std::count_if(FakeNameGenerator::SecondParts.begin(), FakeNameGenerator::SecondParts.end(),
                            [](const char* s) { return std::string(s) == "Noob"; }),
              2);
}

// A small league table with round limits, built without the versus scene. Worlds are counted from
// 1 and grades from 0, so world 1 and grade 0 both mean BRONZE.
class League : public TestWorld {
protected:
    LeagueManager_TRIV_Multi* league = nullptr;
    Image* badge = nullptr;
    Image* next = nullptr;
    void SetUp() override {
        GameObject* g = engine().CreateGameObject("League");
        league = g->AddComponent<LeagueManager_TRIV_Multi>();
        // The second value is the rating at which a league ends. The pure red, green and blue let
        // a test tell from a badge's colour which league was applied.
        league->listLeague = {{"BRONZE", 100, "", Color{1, 0, 0, 1}},
                              {"SILVER", 300, "", Color{0, 1, 0, 1}},
                              {"GOLD", 600, "", Color{0, 0, 1, 1}}};
        GameObject* b = engine().CreateGameObject("Badge");
        badge = b->AddComponent<Image>();
        GameObject* n = engine().CreateGameObject("Next");
        next = n->AddComponent<Image>();
        next->color = Color::white();
        league->listImageGrade.emplace_back(badge);
        league->nextGrade = next;
    }
};

TEST_F(League, WorldsRunFromThePreviousLeaguesEndToTheirOwn) {
    struct Case {
        int world, lower, upper;
    };
    // World n runs from the limit of league n-1 to its own, so world 2 goes from 100 to 300. An
    // upper value of -1 means that there is no end, as in world 4 after the last league. World 0
    // lies outside the table and gives 0 and -1.
    for (const Case c : {Case{1, 0, 100}, Case{2, 100, 300}, Case{3, 300, 600}, Case{4, 600, -1},
                         // Two beyond the last league: its limit is still the lower bound.
                         Case{5, 600, -1}, Case{0, 0, -1}}) {
        EXPECT_EQ(league->getMoneyToPreviousWorld(c.world), c.lower) << "world " << c.world;
        EXPECT_EQ(league->getMoneyToWorld(c.world), c.upper) << "world " << c.world;
    }
}

TEST_F(League, TheGradeIsTheFirstLeagueEndingAboveTheRating) {
    struct Case {
        int cote, grade;
        Color badge, next;
    };
    const Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    // A limit belongs to the next league: 99 is still grade 0 and 100 is grade 1. Past the last
    // limit the grade stays at the last league, so 5000 gives 2 and not an index outside the
    // table.
    for (const Case c : {Case{0, 0, red, green}, Case{99, 0, red, green}, Case{100, 1, green, blue},
                         Case{300, 2, blue, blue}, Case{5000, 2, blue, blue}}) {
        // Reset for each case, so a red or green result must come from SetGrade. In the last
        // league there is no next one to show and the colour is left alone, which is why blue is
        // expected there.
        next->color = blue;  // what the last league leaves in place
        league->SetGrade(c.cote);
        EXPECT_EQ(league->GradeIndex(c.cote), c.grade) << c.cote;
        EXPECT_EQ(badge->color, c.badge) << c.cote;
        EXPECT_EQ(next->color, c.next) << c.cote;
    }
    EXPECT_EQ(league->GetPerfectValue(3), 3 * league->basePerfect * league->multiplicateur);
}

TEST_F(League, LimitsThatDoNotGrowAreReported) {
    EXPECT_TRUE(league->CheckTable());
    // GOLD now ends at 300, the same as SILVER. Equal limits are refused too, since a league that
    // ends where it starts could never be reached.
    league->listLeague[2].limite_Cote = 300;
    EXPECT_FALSE(league->CheckTable());
}

TEST(VersusRecord, WinAndLossLabelsShowTheShareOfGames) {
    struct Case {
        int count, games;
        const char* text;
    };
    // The percentage is a whole number padded to two digits: 1 of 3 gives 33 and 1 of 20 gives 05.
    // With no games there is nothing to divide by and the label shows a single 0, unlike the 00 of
    // no wins in four games.
    for (const Case c : {Case{0, 0, "0(0%)"}, Case{1, 3, "1(33%)"}, Case{1, 20, "1(05%)"},
                         Case{0, 4, "0(00%)"}, Case{3, 3, "3(100%)"}})
        EXPECT_EQ(MenuPanel_TRIV_Multi::RecordText(c.count, c.games), c.text) << c.count << "/" << c.games;
}
