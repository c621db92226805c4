#pragma once
// The GAMEPLAY panel: the question title and question sliding in and out, the zoomable question picture,
// the answer timer of timed quests, the level's progress (five dots with perfect flames, or a count),
// the chest indicator and the run-item drawer.
#include <string>
#include <vector>

#include "framework/UIPanel.h"
#include "platform/tween/Easing.h"
#include "platform/core/Engine.h"

class Text;
class Image;

class GamePlayPanel_TRIV_V2 : public UIPanel {
public:
    static inline const std::string SAVE_Perfect = "Save_Perfect";
    static inline const std::string kPictureFolder = "ImageQuestions_Sprites/";
    static inline const std::string kCountQuestionLog = "COUNT QUESTION : ";
    static inline const std::string kCountQuestionMaxLog = "ZZZZZZ ";
    static inline const std::string kPassProgressLog = "Updating display progress";
    // How far right of its on-screen place a holder waits (world X).
    static constexpr float kWaitingOffsetX = 4.0f;

    // ---- Question title and question ----
    Ref<Text> info;
    Ref<GameObject> infoParent;
    float posXDisplayInfo = 0;
    float posXStartInfo = 0;
    Ref<Text> questionText;   // question without picture
    Ref<Text> questionImage;  // question shown with a picture
    Ref<GameObject> questionParent;
    float posXDisplayQuestion = 0;
    float posXStartQuestion = 0;
    bool infoDisplay = false;
    float timerDisplaying = 2.0f;
    Ease easeDisplaying = Ease::OutBack;  // slide-ins

    // ---- Picture and zoom ----
    Ref<GameObject> parentImageInfo;
    Ref<GameObject> parentImageQuestion;
    std::vector<Ref<Image>> listImagePlace;
    bool hasImage = false;
    Ref<GameObject> ZoomImage;
    Ref<GameObject> imageExitZoom;
    Ref<GameObject> buttonZoom;
    Vector3 zoomRestScale = Vector3::one();
    Vector3 zoomRestPosition{};
    Vector3 buttonZoomRestScale = Vector3::one();
    float distanceYZoom = 1.0f;
    float speedZoom = 0.5f;
    float timerZoomDisplayStart = 2.0f;

    // ---- Answer timer ----
    Ref<GameObject> parentTimer;
    Ref<Image> imageFill;
    int idtimer = -1;

    // ---- Chest and progress ----
    Ref<GameObject> chestInfo;
    Ref<GameObject> progressParentQ5;
    std::vector<Ref<GameObject>> listProgressQ5;
    std::vector<Ref<GameObject>> listFirePerfectQ5;
    Ref<GameObject> progressParentQPlus;
    Ref<Text> progressCount;
    Ref<GameObject> questInfosGO;
    bool Q5 = false;
    Ref<GameObject> _bonusLevelDisplay;
    std::vector<Ref<GameObject>> listDiseable;
    Ref<GameObject> DebugParent;

    // ---- Run-item drawer ----
    Ref<GameObject> parentItems;
    float timeOpenningItems = 0.3f;
    Ease typeOpenningItems = Ease::OutQuad;
    Ref<GameObject> arrowRightDirection;
    Ref<GameObject> arrowLeftDirection;
    float parentItemPosXOFF = 800.0f;
    bool itemDisplay = false;
    Prefab caseItemTemplate;
    Ref<GameObject> parentCaseItems;

    void Start() override;
    void OnEnable() override;

    void SetTextInfo(const std::string& infoText, const std::string& imageName);
    void InitInfoText();
    void SetTextQuestion(const std::string& textQuestion);
    void InitQuestionText();
    void HideQuestion();

    void DisplayZoomPanel(bool display);
    void CloseZoomAuto();

    void DisplayTimer(bool display);
    void StartTimer(float timer);
    void StopTimer();
    void FunctionFill(float t);

    void DisplayProgressBar(bool display, int countQuestion);
    void SetCountQuestion(int index, int indexMax);
    void SetPerfect(int index);
    void CleanPerfectPref(int maxLevel);
    void SetPassProgress(int indexCurrent, int maxQuestion);
    void DisableChestUI();

    // The drawer's arrow control. Its cases are made by the run items when they are part of the game.
    void DisplayItems();

    // Developer group and recall control.
    void ResetCharacter();
    void PassQuestion();
    void EndGame();

    // Two digits: 9 or less gets a leading "0" (question 3 of 12 reads 03/12).
    static std::string TwoDigits(int n);

private:
    // Rest places are measured once, before the first frame or at the first call that needs them.
    void MeasureRest();
    void ZoomIn();
    void ZoomOut();
    void ReplaceZoomButtonTween(const Vector3& to);
    static bool DeveloperMode();

    bool measured_ = false;
    int idZoomScale_ = -1;
    int idZoomMove_ = -1;
    int idZoomButton_ = -1;
    int idItems_ = -1;
};
