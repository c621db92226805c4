/*
 * Fills the result table and plays the rating change. The score setters share SetRow, which writes
 * one label of a column, while SetTotal picks crowns and banner from the two totals. SetCote
 * chains two tweens, first the change label growing in, then the rating counting to its new value.
 * Continue hands over to the game manager's Restart.
 */
#include "versus/SuccessPanel_TRIV_Multi.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "versus/GameManager_TRIV_Multi.h"

namespace {
void SetShown(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
}  // namespace

void SuccessPanel_TRIV_Multi::SetRow(const std::vector<Ref<Text>>& column, int index, int value) {
    // Indexes count from zero; one beyond the column's labels is ignored, so a series longer than
    // the table is harmless here.
    if (index < 0 || index >= static_cast<int>(column.size())) return;
    if (Text* t = column[static_cast<size_t>(index)].get()) t->text = std::to_string(value);
}

void SuccessPanel_TRIV_Multi::SetScoreQuestion(int indexQuestion, int scorePlayer) {
    SetRow(listScorePlayer, indexQuestion, scorePlayer);
}

void SuccessPanel_TRIV_Multi::SetScoreQuestionOpponent(int indexQuestion, int value) {
    SetRow(listScoreOpponent, indexQuestion, value);
}

void SuccessPanel_TRIV_Multi::SetTotal(int playerTotal, int opponentTotal) {
    if (Text* t = totalPlayer.get()) t->text = std::to_string(playerTotal);
    if (Text* t = totalOpponent.get()) t->text = std::to_string(opponentTotal);
    // Both crown tests include equality, but the banners exclude each other: 500 to 500 shows two
    // crowns and the win banner.
    SetShown(crownPlayer, playerTotal >= opponentTotal);
    SetShown(crownOpponent, opponentTotal >= playerTotal);
    SetShown(winBanner, playerTotal >= opponentTotal);
    SetShown(looseBanner, playerTotal < opponentTotal);
}

void SuccessPanel_TRIV_Multi::SetCote(int previousCote, int coteToAdd) {
    Text* cote = coteText.get();
    if (cote) cote->text = std::to_string(previousCote);
    Text* change = coteChangeText.get();
    if (change) change->gameObject()->transform.localScale = Vector3::zero();
    // With no change the label stays at scale zero and the rating keeps its previous value.
    if (coteToAdd == 0 || !change) return;
    if (coteToAdd < 0) {
        change->text = std::to_string(coteToAdd);
        change->color = kLossColor;
    } else {
        change->text = "+" + std::to_string(coteToAdd);
        change->color = kWinColor;
    }
    const Ref<Text> coteRef = coteText;
    const Ref<GameObject> owner = gameObject();
    Tween::Scale(change->gameObject(), Vector3::one(), 0.75f)
        .setEase(Ease::OutBack)
        .setOnComplete([coteRef, owner, previousCote, coteToAdd] {
            // Checked again because this runs 0.75 seconds later, when the label or the panel may
            // no longer exist.
            if (!coteRef || !owner) return;
            // The count goes up or down by the sign: 1200 with -15 runs from 1200 to 1185.
            Tween::Value(owner.get(), static_cast<float>(previousCote),
                         static_cast<float>(previousCote + coteToAdd), 0.5f)
                .setOnUpdate([coteRef](float v) {
                    if (Text* t = coteRef.get()) t->text = std::to_string(static_cast<int>(std::lround(v)));
                });
        });
}

void SuccessPanel_TRIV_Multi::SetQuestionCount(int count) {
    for (const std::vector<Ref<Text>>* column : {&listScorePlayer, &listScoreOpponent, &listRowNumber})
        for (size_t i = 0; i < column->size(); ++i)
            if (Text* t = (*column)[i].get()) t->gameObject()->SetActive(static_cast<int>(i) < count);
    // Capped at the labels that exist: a count of 12 with 10 labels sizes the table for 10 rows.
    const int shown = std::min(count, static_cast<int>(listScorePlayer.size()));
    // A rowHeight left at 0 means the table keeps the size it already has.
    if (RectTransform* rect = table.get(); rect && rowHeight > 0)
        rect->sizeDelta.y = tableBaseHeight + rowHeight * static_cast<float>(shown);
}

void SuccessPanel_TRIV_Multi::Continue() {
    if (GameManager_TRIV_Multi* gm = GameManager_TRIV_Multi::instance.get()) gm->Restart();
}
