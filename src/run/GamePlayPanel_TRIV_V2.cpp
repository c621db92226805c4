/*
 * Moves the question title and the question through world X, runs the picture zoom and answer
 * timer, and draws the level's progress. A question begins with SetTextInfo, which loads the
 * picture and brings the title in, and goes on with SetTextQuestion, which swaps title for
 * question and then has the run controller show the answers. All slides and zooms start from
 * places taken once by MeasureRest, so the methods that need them call it first. Tweens that can
 * be interrupted are cancelled before being replaced, by object for the slides and by stored id
 * for the rest. Perfect marks live in PlayerPrefs, from where SetPassProgress restores them for a
 * resumed run.
 */
#include "run/GamePlayPanel_TRIV_V2.h"

#include <algorithm>

#include "framework/VibrationManager.h"
#include "platform/ui/Image.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/HUDManager_TRIV.h"
#include "run/LevelManager_TRIV_V2.h"

namespace {
GameManager_TRIV_V2* Run() {
    return GameManager_TRIV_V2::instance.get();
}

// A reference that is unset or whose object is gone is skipped, so callers need no check of their
// own.
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}

bool InTutorial() {
    const LevelManager_TRIV_V2* lvl = LevelManager_TRIV_V2::Instance.get();
    return lvl && lvl->tutorial;
}

// The whole position is read back first so that y and z stay as they are.
void SetWorldX(GameObject* g, float x) {
    Vector3 p = g->transform.position();
    p.x = x;
    g->transform.SetPosition(p);
}

// The id is taken by reference and reset to -1, the mark for no tween, so a finished or cancelled
// id is not cancelled again later.
void CancelTween(int& id) {
    if (id != -1) Tween::Cancel(id);
    id = -1;
}
}  // namespace

bool GamePlayPanel_TRIV_V2::DeveloperMode() {
    const GameManager_TRIV_V2* gm = Run();
    return gm && gm->debug;
}

std::string GamePlayPanel_TRIV_V2::TwoDigits(int n) {
    return (n <= 9 ? "0" : "") + std::to_string(n);
}

// ---------------------------------------------------------------- lifecycle

void GamePlayPanel_TRIV_V2::MeasureRest() {
    // A second pass would measure places already shifted. With a title laid out at x 0, the first
    // pass stores 0 as the display place and 4 as the waiting place; another would store 4 and 8.
    if (measured_) return;
    measured_ = true;
    if (GameObject* g = infoParent.get()) {
        posXDisplayInfo = g->transform.position().x;
        SetWorldX(g, posXDisplayInfo + kWaitingOffsetX);
        posXStartInfo = g->transform.position().x;
    }
    if (GameObject* g = questionParent.get()) {
        posXDisplayQuestion = g->transform.position().x;
        SetWorldX(g, posXDisplayQuestion + kWaitingOffsetX);
        posXStartQuestion = g->transform.position().x;
    }
    parentItemPosXOFF = 800.0f;
    // The drawer starts closed, shifted by the offset. DisplayItems later tweens to local x 0 when
    // open and to the offset itself when closed, so the two agree for a drawer laid out at local x
    // 0.
    if (GameObject* g = parentItems.get()) g->transform.localPosition.x += parentItemPosXOFF;
    itemDisplay = false;
    SetShown(arrowLeftDirection, true);
    SetShown(arrowRightDirection, false);
    // These must be taken before InitQuestionText or a zoom changes the picture, since ZoomOut
    // returns to them.
    if (GameObject* g = ZoomImage.get()) {
        zoomRestScale = g->transform.localScale;
        zoomRestPosition = g->transform.localPosition;
    }
    if (GameObject* g = buttonZoom.get()) buttonZoomRestScale = g->transform.localScale;
}

void GamePlayPanel_TRIV_V2::Start() {
    MeasureRest();
    SetShown(DebugParent, DeveloperMode());
    if (InTutorial())
        for (const Ref<GameObject>& g : listDiseable) SetShown(g, false);
}

void GamePlayPanel_TRIV_V2::OnEnable() {
    // Shown (at once or with a fade): a bonus level has no progress to show.
    const GameManager_TRIV_V2* gm = Run();
    if (!gm || !gm->IsBonusLevel() || InTutorial()) return;
    SetShown(progressParentQ5, false);
    SetShown(progressParentQPlus, false);
    SetShown(_bonusLevelDisplay, true);
}

// ---------------------------------------------------------------- title and question

void GamePlayPanel_TRIV_V2::SetTextInfo(const std::string& infoText, const std::string& imageName) {
    // Texts may arrive before Start has run, so the places are measured here if need be.
    MeasureRest();
    const std::string path = kPictureFolder + imageName;
    // The result is kept for SetTextQuestion, which chooses its layout by it; this call therefore
    // has to come first for each question. An empty name skips the load, and a picture that fails
    // to load counts as none.
    hasImage = !imageName.empty() && Resources::LoadSprite(path).has_value();
    // Without a picture the path is cleared, or the previous question's sprite would remain.
    for (const Ref<Image>& place : listImagePlace)
        if (Image* image = place.get()) image->sprite = hasImage ? path : std::string();
    if (Text* t = info.get()) t->text = infoText;
    SetShown(parentImageInfo, hasImage);
    // While the title is already in, only its content changes. InitQuestionText clears the flag,
    // and the next title slides in again.
    if (!infoDisplay) InitInfoText();
}

void GamePlayPanel_TRIV_V2::InitInfoText() {
    infoDisplay = true;
    GameObject* g = infoParent.get();
    if (!g) return;
    // A slide still running on the title would otherwise fight over the same x.
    Tween::Cancel(g);
    Tween::MoveX(g, posXDisplayInfo, timerDisplaying).setEase(easeDisplaying);
}

void GamePlayPanel_TRIV_V2::SetTextQuestion(const std::string& textQuestion) {
    MeasureRest();
    InitQuestionText();
    SetShown(parentImageQuestion, hasImage);
    if (Text* t = questionText.get()) t->gameObject()->SetActive(!hasImage);
    // Only the text that belongs to the chosen layout is written; the other keeps its old content
    // unseen.
    if (Text* t = hasImage ? questionImage.get() : questionText.get()) t->text = textQuestion;
}

void GamePlayPanel_TRIV_V2::InitQuestionText() {
    infoDisplay = false;
    if (Image* fill = imageFill.get()) fill->fillAmount = 1.0f;
    GameObject* title = infoParent.get();
    GameObject* question = questionParent.get();
    // Developer mode skips the slide: the question stands in place and the answers come in the
    // same call.
    if (DeveloperMode()) {
        if (question) {
            Tween::Cancel(question);
            SetWorldX(question, posXDisplayQuestion);
        }
        if (GameManager_TRIV_V2* gm = Run()) gm->DisplayAnswer();
    } else {
        if (title) {
            Tween::Cancel(title);
            // The title leaves to the mirror of the question's current x, so this is read before
            // the question starts to move. A question waiting at 4 sends the title to -4.
            const float away = question ? -question->transform.position().x : -posXStartQuestion;
            Ref<GameObject> titleRef = title;
            const float startX = posXStartInfo;
            Tween::MoveX(title, away, timerDisplaying).setOnComplete([titleRef, startX] {
                // Once out on the left, the title jumps back to its waiting place on the right,
                // ready to enter from there next time.
                if (GameObject* t = titleRef.get()) SetWorldX(t, startX);
            });
        }
        if (question) {
            Tween::Cancel(question);
            // The answers wait for the end of the slide, so they do not appear before the question
            // is in place.
            Tween::MoveX(question, posXDisplayQuestion, timerDisplaying)
                .setEase(easeDisplaying)
                .setOnComplete([] {
                    if (GameManager_TRIV_V2* gm = Run()) gm->DisplayAnswer();
                });
        } else if (GameManager_TRIV_V2* gm = Run()) {
            gm->DisplayAnswer();  // nothing to slide: the answers come at once
        }
    }
    // A new picture shows enlarged for a moment, then shrinks to its place.
    CancelTween(idZoomScale_);
    CancelTween(idZoomMove_);
    CancelTween(idZoomButton_);
    if (GameObject* z = ZoomImage.get()) {
        // Set outright, not tweened; the zoom tweens had to be cancelled above or they would
        // overwrite these values on their next step.
        z->transform.localScale = Vector3::one();
        z->transform.localPosition = zoomRestPosition + Vector3{0, distanceYZoom, 0};
    }
    // The zoom button is shrunk away while the picture is large, and ZoomOut brings it back.
    if (GameObject* b = buttonZoom.get()) b->transform.localScale = Vector3::zero();
    // A call still pending from the previous question would shrink the new picture too early.
    CancelInvoke("CloseZoomAuto");
    Invoke("CloseZoomAuto", timerZoomDisplayStart, [this] { CloseZoomAuto(); });
}

void GamePlayPanel_TRIV_V2::HideQuestion() {
    MeasureRest();
    GameObject* question = questionParent.get();
    if (!question) return;
    Tween::Cancel(question);
    if (DeveloperMode()) {
        SetWorldX(question, posXStartQuestion);
        return;
    }
    const GameObject* title = infoParent.get();
    // As with the title, the exit is the mirror of the other holder's x: with a title waiting at 4
    // the question leaves to -4, then jumps to its own waiting place.
    const float away = title ? -title->transform.position().x : -posXStartInfo;
    Ref<GameObject> questionRef = question;
    const float startX = posXStartQuestion;
    Tween::MoveX(question, away, timerDisplaying).setEase(Ease::OutBack).setOnComplete([questionRef, startX] {
        if (GameObject* q = questionRef.get()) SetWorldX(q, startX);
    });
}

// ---------------------------------------------------------------- zoom

void GamePlayPanel_TRIV_V2::DisplayZoomPanel(bool display) {
    VibrationManager::VibrateLight();
    if (display)
        ZoomIn();
    else
        ZoomOut();
}

// Goes to ZoomOut directly, so the automatic shrink does not vibrate as DisplayZoomPanel does.
void GamePlayPanel_TRIV_V2::CloseZoomAuto() {
    ZoomOut();
}

void GamePlayPanel_TRIV_V2::ReplaceZoomButtonTween(const Vector3& to) {
    CancelTween(idZoomButton_);
    if (GameObject* b = buttonZoom.get()) idZoomButton_ = Tween::Scale(b, to, 0.1f).id();
}

void GamePlayPanel_TRIV_V2::ZoomIn() {
    MeasureRest();
    GameObject* z = ZoomImage.get();
    if (z) {
        CancelTween(idZoomScale_);
        // The exit control appears only when the enlarging has finished, and the callback looks it
        // up again because it may be gone by then.
        Ref<GameObject> exitRef = imageExitZoom;
        idZoomScale_ = Tween::Scale(z, Vector3::one(), speedZoom)
                           .setEase(Ease::OutBack)
                           .setOnComplete([exitRef] { SetShown(exitRef, true); })
                           .id();
        CancelTween(idZoomMove_);
        idZoomMove_ =
            Tween::MoveLocalY(z, zoomRestPosition.y + distanceYZoom, speedZoom).setEase(Ease::OutBack).id();
    }
    ReplaceZoomButtonTween(Vector3::zero());
}

void GamePlayPanel_TRIV_V2::ZoomOut() {
    MeasureRest();
    // Closing by hand also drops the pending automatic close, which would otherwise run the shrink
    // a second time.
    CancelInvoke();
    SetShown(imageExitZoom, false);
    if (GameObject* z = ZoomImage.get()) {
        CancelTween(idZoomScale_);
        // The targets are the measured rest values, not an offset from the present ones, so
        // interrupting a zoom halfway causes no drift.
        idZoomScale_ = Tween::Scale(z, zoomRestScale, speedZoom).setEase(Ease::OutBack).id();
        CancelTween(idZoomMove_);
        idZoomMove_ = Tween::MoveLocalY(z, zoomRestPosition.y, speedZoom).setEase(Ease::OutBack).id();
    }
    ReplaceZoomButtonTween(buttonZoomRestScale);
}

// ---------------------------------------------------------------- answer timer

void GamePlayPanel_TRIV_V2::DisplayTimer(bool display) {
    SetShown(parentTimer, display);
}

void GamePlayPanel_TRIV_V2::StartTimer(float timer) {
    SetShown(parentTimer, true);
    // A restart replaces the countdown, so two never drive the fill together.
    CancelTween(idtimer);
    idtimer = Tween::Value(gameObject(), 1.0f, 0.0f, timer)
                  .setOnUpdate([this](float t) { FunctionFill(t); })
                  .setOnComplete([this] {
                      // Cleared before EndTimer is called: should that start a new countdown, its
                      // id must not be overwritten afterwards.
                      idtimer = -1;
                      if (GameManager_TRIV_V2* gm = Run()) gm->EndTimer();
                  })
                  .id();
}

void GamePlayPanel_TRIV_V2::StopTimer() {
    SetShown(parentTimer, false);
    // The fill is put back to full so the next timed question does not open with a drained one.
    FunctionFill(1.0f);
    CancelTween(idtimer);
}

void GamePlayPanel_TRIV_V2::FunctionFill(float t) {
    if (Image* fill = imageFill.get()) fill->fillAmount = t;
}

// ---------------------------------------------------------------- progress

void GamePlayPanel_TRIV_V2::DisplayProgressBar(bool display, int countQuestion) {
    Log::Note(kCountQuestionLog + std::to_string(countQuestion));
    Q5 = countQuestion == 5;
    // The two layouts get opposite states. With display true, 5 questions show the dots and hide
    // the count, while 12 do the reverse.
    SetShown(progressParentQ5, Q5 ? display : !display);
    SetShown(progressParentQPlus, Q5 ? !display : display);
    SetShown(questInfosGO, !display);
}

void GamePlayPanel_TRIV_V2::SetCountQuestion(int index, int indexMax) {
    Log::Note(kCountQuestionMaxLog + std::to_string(indexMax));
    // The run draws a level's first question before it sets the layout, so the count itself tells it.
    Q5 = indexMax == 5;
    if (Q5) {
        // Checked while still signed, since a negative index cast to size_t would become a huge
        // one.
        if (index < 0 || index >= static_cast<int>(listProgressQ5.size())) return;
        if (GameObject* dot = listProgressQ5[static_cast<size_t>(index)].get())
            Tween::Scale(dot, Vector3::one(), 0.2f).setEase(Ease::OutBack);
        return;
    }
    if (Text* t = progressCount.get()) t->text = TwoDigits(index + 1) + "/" + TwoDigits(indexMax);
}

void GamePlayPanel_TRIV_V2::SetPerfect(int index) {
    // The index is one ahead of the question it marks: 3 writes "Save_Perfect2" and lights flame
    // 2. Zero has no earlier question to mark.
    if (index <= 0) return;
    // Every question's mark is kept, so a resumed level of any length can still end flawless.
    PlayerPrefs::SetInt(SAVE_Perfect + std::to_string(index - 1), 1);
    // Q5 comes from SetCountQuestion or DisplayProgressBar, one of which must have run for this
    // level before a flame can light.
    if (!Q5) return;
    if (index - 1 >= static_cast<int>(listFirePerfectQ5.size())) return;
    if (GameObject* flame = listFirePerfectQ5[static_cast<size_t>(index - 1)].get()) {
        flame->SetActive(true);
        Tween::Scale(flame, Vector3::one(), 0.2f).setEase(Ease::OutBack);
    }
}

void GamePlayPanel_TRIV_V2::CleanPerfectPref(int maxLevel) {
    // Has to cover all questions of the level, because a 1 left from an earlier run would be
    // counted by SetPassProgress.
    for (int i = 0; i < maxLevel; ++i) PlayerPrefs::SetInt(SAVE_Perfect + std::to_string(i), 0);
}

void GamePlayPanel_TRIV_V2::SetPassProgress(int indexCurrent, int maxQuestion) {
    Log::Note(kPassProgressLog);
    GameManager_TRIV_V2* gm = Run();
    // A quest calls this at every question: its flames are lit as they happen, so only a resumed run
    // relights them and counts them again toward a flawless level.
    const bool resumedRun = !(gm && gm->QuestOn());
    if (maxQuestion != 5) {
        // The same two-digit form as the per-question count, so the text does not change style on resume.
        if (Text* t = progressCount.get())
            t->text = TwoDigits(indexCurrent + 1) + "/" + TwoDigits(maxQuestion);
        if (!resumedRun || !gm) return;
        // Adds to countPerfect without resetting it, so a resume must call this once. Resuming at
        // index 3 with marks 1, 0, 1 adds 2.
        for (int i = 0; i < indexCurrent; ++i)
            if (PlayerPrefs::GetInt(SAVE_Perfect + std::to_string(i), 0) == 1) ++gm->countPerfect;
        return;
    }
    // Bounds the loop by the dots the scene has, so a larger index cannot run past the list.
    const int count = std::min(indexCurrent, static_cast<int>(listProgressQ5.size()));
    for (int i = 0; i < count; ++i) {
        if (GameObject* dot = listProgressQ5[static_cast<size_t>(i)].get())
            dot->transform.localScale = Vector3::one();
        if (!resumedRun || PlayerPrefs::GetInt(SAVE_Perfect + std::to_string(i), 0) != 1) continue;
        // A missing flame affects only the display; the mark is still counted below.
        if (i < static_cast<int>(listFirePerfectQ5.size()))
            if (GameObject* flame = listFirePerfectQ5[static_cast<size_t>(i)].get()) {
                flame->SetActive(true);
                flame->transform.localScale = Vector3::one();
            }
        if (gm) ++gm->countPerfect;
    }
}

void GamePlayPanel_TRIV_V2::DisableChestUI() {
    SetShown(chestInfo, false);
}

// ---------------------------------------------------------------- drawer and developer controls

void GamePlayPanel_TRIV_V2::DisplayItems() {
    MeasureRest();
    // Flipped first, since the target and both arrows below follow the new state.
    itemDisplay = !itemDisplay;
    CancelTween(idItems_);
    if (GameObject* g = parentItems.get())
        idItems_ = Tween::MoveLocalX(g, itemDisplay ? 0.0f : parentItemPosXOFF, timeOpenningItems)
                       .setEase(typeOpenningItems)
                       .id();
    SetShown(arrowLeftDirection, !itemDisplay);
    SetShown(arrowRightDirection, itemDisplay);
}

void GamePlayPanel_TRIV_V2::ResetCharacter() {
    if (GameManager_TRIV_V2* gm = Run()) gm->BringBackCharacters(false);
}

void GamePlayPanel_TRIV_V2::PassQuestion() {
    // HideQuestion mirrors the title's x at the moment of the call, so it comes before the next
    // title is set moving.
    if (HUDManager_TRIV* hud = HUDManager_TRIV::instance.get()) hud->HideQuestion();
    if (GameManager_TRIV_V2* gm = Run()) {
        gm->ChooseQuestion(false);
        gm->DisplayQuestionTitle();
    }
}

void GamePlayPanel_TRIV_V2::EndGame() {
    if (GameManager_TRIV_V2* gm = Run()) gm->Success();
}
