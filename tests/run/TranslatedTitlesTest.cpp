// The titles the game puts together from a word and a number are in the player's language.
#include <gtest/gtest.h>

#include "RunScreens.h"
#include "platform/ui/Text.h"
#include "questions/TraductionManager.h"

namespace {

class TranslatedTitles : public RunScreens {
protected:
    // A frame passes before the language is chosen, so the new component has started by the time
    // it is told which one to use.
    TraductionManager* Manager(const std::string& language) {
        GameObject* go = NewGameObject("Traduction");
        auto* manager = go->AddComponent<TraductionManager>();
        Step();
        manager->UpdateLanguage(language);
        return manager;
    }
};

TEST_F(TranslatedTitles, WorldAndQuestionTitlesUseTheLanguage) {
    struct Case {
        const char* language;
        const char* world;
        const char* question;
    } cases[] = {{"English", "World 2", "QUESTION\n3 / 5"},
                 {"Japanese", "ワールド 2", "問題\n3 / 5"},
                 {"Russian", "Мир 2", "ВОПРОС\n3 / 5"},
                 {"Korean", "월드 2", "문제\n3 / 5"}};
    LoadLevel();
    Step();
    TraductionManager* manager = Manager("English");
    for (const Case& c : cases) {
        manager->UpdateLanguage(c.language);
        // Both titles are put together when these calls run, so each is made again after every
        // change of language. The 3 passed to the popup is printed as it is, and the 5 comes from
        // the loaded level.
        menu->InitProgress(0, 100);
        EXPECT_EQ(menu->worldText->text, c.world) << c.language;
        popup->InitPopUp(3);
        EXPECT_EQ(popup->textLevel->text, c.question) << c.language;
    }
}

TEST_F(TranslatedTitles, WithoutAManagerTheEnglishWordStays) {
    // This has to run before a manager is created, since that is the case it covers. With a
    // manager present, a key without a translation comes back unchanged too.
    EXPECT_EQ(TraductionManager::Translate("World"), "World");
    TraductionManager* manager = Manager("German");
    EXPECT_EQ(TraductionManager::Translate("World"), "Welt");
    EXPECT_EQ(TraductionManager::Translate("no such key"), "no such key");
    (void)manager;
}
}  // namespace
