/*
 * Shows the running state of a versus series: which question is being asked and what each side has
 * scored. The markers and labels are scene objects held by reference, and each setter writes its
 * label or marker and lets a tween do the movement. The opponent's score counts up to its new
 * value, while the player's is written at once; both labels then pulse. currentMarker and
 * shownOpponentScore carry state between calls, so that the next call knows which marker to calm
 * and where the count starts.
 */
#include "versus/GamePlayPanel_TRIV_Multi.h"

#include <cmath>
#include <string>

#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "versus/LevelManager_TRIV_Multi.h"

void GamePlayPanel_TRIV_Multi::OnEnable() {
    GamePlayPanel_TRIV_V2::OnEnable();
    const LevelManager_TRIV_Multi* lvl = LevelManager_TRIV_Multi::instance.get();
    if (GameObject* markers = progressMarkers.get()) markers->SetActive(!(lvl && lvl->tutorial));
    // The label and the start of the next count go back to 0 together; otherwise the first count
    // would run from the previous series' total.
    if (Text* t = scoreOpponentText.get()) t->text = std::to_string(0);
    shownOpponentScore = 0;
    if (GameObject* items = parentItems.get()) items->transform.localPosition.x = parentItemPosXOFF;
}

void GamePlayPanel_TRIV_Multi::SetQuestionCount(int count) {
    const int n = static_cast<int>(listQuestionMarkers.size());
    for (int i = 0; i < n; ++i)
        if (GameObject* g = listQuestionMarkers[static_cast<size_t>(i)].get()) g->SetActive(i < count);
}

void GamePlayPanel_TRIV_Multi::SetCountQuestion(int index) {
    const int n = static_cast<int>(listQuestionMarkers.size());
    if (currentMarker >= 0 && currentMarker < n)
        if (GameObject* previous = listQuestionMarkers[static_cast<size_t>(currentMarker)].get()) {
            // The marker may still be in its looping pulse, which would fight the return to its
            // resting scale.
            Tween::Cancel(previous);
            Tween::Scale(previous, markerScale_, 0.2f);
        }
    // index counts from 1, so 1 lights marker 0. With 0, or an index past the row, the earlier
    // marker is still calmed and no marker is current.
    const int marker = index - 1;
    if (marker < 0 || marker >= n) {
        currentMarker = -1;
        return;
    }
    GameObject* g = listQuestionMarkers[static_cast<size_t>(marker)].get();
    currentMarker = marker;
    if (!g) return;
    if (Image* image = g->GetComponent<Image>()) image->color = passedQuestionColor;
    Tween::Cancel(g);
    g->transform.localScale = Vector3::zero();
    const Ref<GameObject> ref = g;
    const Vector3 base = markerScale_;
    Tween::Scale(g, base, 0.5f).setEase(Ease::OutBack).setOnComplete([ref, base] {
        if (ref) Tween::Scale(ref.get(), base * 1.15f, 0.4f).setLoopPingPong();
    });
}

void GamePlayPanel_TRIV_Multi::Pulse(Text* label) {
    if (!label) return;
    GameObject* g = label->gameObject();
    Tween::Cancel(g);
    // A pulse cut off midway leaves the label enlarged, so each pulse starts again from scale 1.
    g->transform.localScale = Vector3::one();
    Tween::Scale(g, Vector3::one() * 1.1f, 0.1f).setLoopPingPong(1);
}

void GamePlayPanel_TRIV_Multi::SetScorePlayers(int score) {
    Text* label = scorePlayerText.get();
    if (!label) return;
    label->text = std::to_string(score);
    Pulse(label);
}

void GamePlayPanel_TRIV_Multi::SetScoreOpponent(int score) {
    Text* label = scoreOpponentText.get();
    if (!label) return;
    // A score that arrives during a count replaces that count. shownOpponentScore already holds
    // the earlier target, so 7 followed at once by 12 counts from 7 to 12.
    if (opponentCountId_ != -1) Tween::Cancel(opponentCountId_);
    const Ref<Text> ref = label;
    opponentCountId_ =
        Tween::Value(gameObject(), static_cast<float>(shownOpponentScore), static_cast<float>(score), 1.0f)
            .setOnUpdate([ref](float v) {
                if (Text* t = ref.get()) t->text = std::to_string(static_cast<int>(std::lround(v)));
            })
            .setOnComplete([this, ref, score] {
                opponentCountId_ = -1;
                if (Text* t = ref.get()) t->text = std::to_string(score);
            })
            .id();
    shownOpponentScore = score;
    Pulse(label);
}
