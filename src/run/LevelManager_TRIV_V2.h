#pragma once
// The run's level manager: the level's theme and question count, the tutorial decision, and the player's
// position in the question list, kept across sessions so questions follow one another in list order and are
// drawn at random once the list is used up.
#include <string>
#include <vector>

#include "platform/ui/Text.h"
#include "questions/QA_V2.h"
#include "run/LevelManager.h"
#include "run/LevelManagerLinks.h"
#include "run/Theme_TRIV_V2.h"

class QuestionManager_V2_TRIV;

class LevelManager_TRIV_V2 : public LevelManager {
public:
    static inline Ref<LevelManager_TRIV_V2> Instance;
    static inline const std::string Key_IndexQuestion = "indexQuestion";
    static inline const std::string Key_ReachedEndOfQuestions = "LM_ReachedEndOfQuestions";
    static constexpr int kEndlessQuestions = 9999999;
    static constexpr int kReachQuestion = 400;
    static inline const std::string kOverridingQuestion = "OVERRIDING QUESTION FOR UA !";
    static inline const std::string kReachQuestion400 = ":Reach question 400";
    static inline const std::string kReachedEndQuestions = ":ReachedEndQuestions:";
    static inline const std::string kQuestionBatch = ":QuestionBatch";
    static inline const std::string kNoTheme = "NO THEME FOR THIS LEVEL IN listLevel !!";
    static inline const std::string kNoBonusTheme = "NO BONUS THEME, THE LEVEL THEME IS USED !!";
    static inline const std::string kNoQuestionBank = "NO QUESTION BANK IN THE SCENE !!";
    static inline const std::string kEmptyQuestionList = "QUESTION LIST IS EMPTY !!";
    static inline const std::string kEmptyMaxQuestion = "maxQuestion IS EMPTY, ONE QUESTION PER LEVEL !!";
    static inline const std::string kNoRunController = "NO RUN CONTROLLER TO INIT THE PLATFORM !!";

    // Level data.
    std::vector<Ref<Theme_TRIV_V2>> listLevel;
    Ref<Theme_TRIV_V2> bonusLevel;
    Ref<GameObject> _bonusLevelBanner;
    std::vector<int> maxQuestion{5};  // entry k: questions of level k + 1; the last serves every later level
    bool infinteQuestions = false;
    std::string lastQuestion = "LastQuestion";  // key of the questions-written counter
    Ref<Text> countQuestion;                    // developer-mode display of the drawn question's index

    // Level state.
    Ref<Theme_TRIV_V2> currentLevelTheme;
    int currentGameQuestionIndex = 0;
    bool isLastQuestion = false;
    bool IsBonusLevel = false;
    bool tutorial = false;
    int tutoState = 0;
    std::string playerPerf_CountGame = "CountGame";

    // Found before the first frame, or when first needed.
    Ref<QuestionManager_V2_TRIV> API;
    Ref<Component> gm;    // the run controller
    Ref<Component> hudM;  // the HUD router

    void Awake() override;
    void Start() override;

    virtual void UpdateTheme();
    // The next question: a record of the question bank's stored list, or null when there is none.
    QA_V2* SetQuestion(bool bySkippingWithJoker);
    int GetmaxQuestion() const;
    void LevelUp() override;
    void PassNextWorld();

    ILevelRunController* RunController();
    ILevelHud* Hud();
    QuestionManager_V2_TRIV* QuestionBank();

private:
    QA_V2* OverriddenQuestion();
    void SendDesignAndProgression(const std::string& design, const std::string& progression) const;
};
