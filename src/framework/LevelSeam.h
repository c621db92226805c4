#pragma once
// What the settings, language and consent code may learn of the running level, and ask of it,
// without knowing the run: the run's level managers install the answers when they wake. Until then
// (a settings screen with no level, a test) there is no level: level 1, no tutorial, nothing to redo.
struct LevelTutorialHooks {
    bool (*inTutorial)() = nullptr;
    // Shows the tutorial's question card again (the consent window closed over it).
    void (*showQuestionAgain)() = nullptr;
    // Takes the tutorial's question again in the language just picked, and restarts the tutorial.
    void (*restartInNewLanguage)() = nullptr;
};

class LevelSeam {
public:
    using TutorialHooks = LevelTutorialHooks;
    static void InstallTutorial(const TutorialHooks& hooks) { tutorial_ = hooks; }
    static void InstallCurrentLevel(int (*currentLevel)()) { currentLevel_ = currentLevel; }

    static bool InTutorial() { return tutorial_.inTutorial && tutorial_.inTutorial(); }
    static void ShowTutorialQuestionAgain() {
        if (tutorial_.showQuestionAgain) tutorial_.showQuestionAgain();
    }
    static void RestartTutorialInNewLanguage() {
        if (tutorial_.restartInNewLanguage) tutorial_.restartInNewLanguage();
    }
    // The current level number, 1 for the first.
    static int CurrentLevel() { return currentLevel_ ? currentLevel_() : 1; }

private:
    static inline TutorialHooks tutorial_;
    static inline int (*currentLevel_)() = nullptr;
};
