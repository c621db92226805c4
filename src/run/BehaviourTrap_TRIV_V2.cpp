/*
 * Keeps the list of characters on a trap and runs its opening cycle. OpenTrap drops everyone
 * listed and swings the flaps, Opened holds them open and schedules the way back, and Closed
 * reports to the platform and clears the flags. Each stage is started by the end of the one
 * before, through tweens or equally long delays. openingTrap stays true for the whole cycle, and
 * AnswerSignGlow reads it to colour the signs.
 */
#include "run/BehaviourTrap_TRIV_V2.h"

#include <algorithm>

#include "framework/ValueConvertor.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/ui/Text.h"
#include "platform/tween/Tween.h"
#include "run/CharactereScript_TRIV_V2.h"
#include "run/GameManager_TRIV_V2.h"
#include "run/PlatformScript_TRIV_V2.h"

namespace {
void Show(const Ref<GameObject>& g, bool shown) {
    if (GameObject* o = g.get()) o->SetActive(shown);
}
void ShowText(const Ref<TextMesh>& t, bool shown) {
    if (TextMesh* text = t.get()) text->gameObject()->SetActive(shown);
}
}  // namespace

void BehaviourTrap_TRIV_V2::Start() {
    MeasureStandingArea();
}

const BoxCollider* BehaviourTrap_TRIV_V2::StandingBox() const {
    if (const BoxCollider* own = GetComponent<BoxCollider>()) return own;
    return gameObject()->GetComponentInChildren<BoxCollider>(true);
}

// Turns the box size into scaled half extents: a width of 4 under a scale of 2 gives 4 * 2 * 0.5 =
// 4, so positions range from -4 to 4 around the centre. Without a box sizeBox keeps its earlier
// value.
void BehaviourTrap_TRIV_V2::MeasureStandingArea() {
    if (const BoxCollider* box = StandingBox())
        sizeBox = Vector3::Scale(box->size, box->transform().lossyScale()) * 0.5f;
}

int BehaviourTrap_TRIV_V2::CharacterValue() {
    const GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    return gm ? gm->priceCharacter : 1;
}

void BehaviourTrap_TRIV_V2::RefreshCountPlayer() {
    // Characters destroyed while listed leave empty Refs, which would otherwise count towards the
    // value shown.
    std::erase_if(listPlayerOnTrap, [](const auto& r) { return !r; });
    TextMesh* count = CountPlayer.get();
    if (!count) return;
    const bool anyone = !listPlayerOnTrap.empty();
    count->gameObject()->SetActive(anyone);
    if (anyone) {
        // The product is made in double, so a large crowd at a high price cannot overflow an int;
        // 3 characters at 5 each give 15.
        const double value = static_cast<double>(listPlayerOnTrap.size()) * CharacterValue();
        count->text = ValueConvertor::ConvertDoubleToString(value) + " $";
    }
}

// Does not look for duplicates: a character added twice counts twice, so callers pair each call
// with RemovePlayer.
void BehaviourTrap_TRIV_V2::AddPlayer(CharactereScript_TRIV_V2* c) {
    if (!c) return;
    listPlayerOnTrap.emplace_back(c);
    RefreshCountPlayer();
}

void BehaviourTrap_TRIV_V2::RemovePlayer(CharactereScript_TRIV_V2* c) {
    const auto it = std::find_if(listPlayerOnTrap.begin(), listPlayerOnTrap.end(),
                                 [c](const auto& r) { return r.get() == c; });
    if (it != listPlayerOnTrap.end()) listPlayerOnTrap.erase(it);
    RefreshCountPlayer();
}

// Only forgets the characters; it neither moves them nor makes them fall.
void BehaviourTrap_TRIV_V2::EmptyPlayerList() {
    listPlayerOnTrap.clear();
    if (TextMesh* count = CountPlayer.get()) {
        count->gameObject()->SetActive(false);
        count->text = "0";
    }
}

void BehaviourTrap_TRIV_V2::SetAnswer(const std::string& answer) {
    if (TextMesh* text = TextAnswer.get()) text->text = answer;
}

// Picks a point at the height of the box centre, offset along the world axes, so the trap's
// rotation is not applied. It needs the extents measured in Start; until then they are zero and
// the result is the centre itself. A trap that is not a box yields the world origin.
Vector3 BehaviourTrap_TRIV_V2::GetRandomPosOnTrap() const {
    if (!IsABox) return Vector3::zero();
    Vector3 centre = Vector3::zero();
    if (const BoxCollider* box = StandingBox())
        centre = Vector3::Scale(box->center, box->transform().lossyScale());
    return transform().position() + centre +
           Vector3{Random::Range(-sizeBox.x, sizeBox.x), 0, Random::Range(-sizeBox.z, sizeBox.z)};
}

void BehaviourTrap_TRIV_V2::OpenTrap() {
    // Only box traps report their closing, which the question cycle waits for; other forms open as boxes.
    if (!IsABox) Log::Error(kOnlyBoxTraps);
    DisabledByHint = false;
    Show(colliderTrap, false);
    openingTrap = true;
    if (TextMesh* count = CountPlayer.get()) count->gameObject()->SetActive(false);
    ShowText(TextAnswer, false);

    // Everyone standing here drops through, first to last.
    std::vector<Ref<CharactereScript_TRIV_V2>> falling;
    // The list is emptied before anyone falls, because Fall calls into the game manager and a
    // change to listPlayerOnTrap during the loop would invalidate its iterators.
    falling.swap(listPlayerOnTrap);
    for (const auto& r : falling)
        if (CharactereScript_TRIV_V2* c = r.get()) c->Fall();

    if (GameObject* left = leftTrap.get()) Tween::RotateZ(left, -90.0f, timeOpen).setEase(Ease::OutBounce);
    Ref<BehaviourTrap_TRIV_V2> self = this;
    const auto opened = [self] {
        if (BehaviourTrap_TRIV_V2* t = self.get()) t->Opened();
    };
    // The right flap carries the callback for both; without it a delay of the same length keeps
    // the cycle going, so Closed is still reached.
    if (GameObject* right = rightTrap.get())
        Tween::RotateZ(right, 90.0f, timeOpen).setEase(Ease::OutBounce).setOnComplete(opened);
    else
        Tween::Delayed(gameObject(), timeOpen, opened);
}

// With the default times the floor returns 0.5 + 1 - 0.25 = 1.25 s after this point and Closed
// follows at 1.5 s, which makes 2.5 s for the whole cycle.
void BehaviourTrap_TRIV_V2::Opened() {
    for (const auto& r : colTrap)
        if (Collider* c = r.get()) c->SetEnabled(false);
    // The floor is solid again a quarter second before the flaps are shut.
    Invoke("ColliderActivate", stayOpen + timeClose - 0.25f, [this] { ColliderActivate(); });
    if (GameObject* left = leftTrap.get()) Tween::RotateZ(left, 0.0f, timeClose).setDelay(stayOpen);
    Ref<BehaviourTrap_TRIV_V2> self = this;
    const auto closed = [self] {
        if (BehaviourTrap_TRIV_V2* t = self.get()) t->Closed();
    };
    if (GameObject* right = rightTrap.get())
        Tween::RotateZ(right, 0.0f, timeClose).setDelay(stayOpen).setOnComplete(closed);
    else
        Tween::Delayed(gameObject(), stayOpen + timeClose, closed);
}

void BehaviourTrap_TRIV_V2::Closed() {
    GameManager_TRIV_V2* gm = GameManager_TRIV_V2::instance.get();
    // Once the level has ended no return sequence may start on the level-end screen.
    const bool levelEnded = gm && gm->Menu && gm->successGame;
    if (!levelEnded)
        if (PlatformScript_TRIV_V2* platform = scriptParent.get()) platform->ClosedTrap(this);
    // Cleared after the platform has been told, so during ClosedTrap this trap still counts as
    // opening. Both flags are cleared even when the level has ended.
    openingTrap = false;
    if (gm) gm->trapOpenning = false;
}

// Marks the trap and blanks its texts, leaving colliders and listed characters alone; the mark
// lasts until the next OpenTrap.
void BehaviourTrap_TRIV_V2::DisableTrap() {
    DisabledByHint = true;
    SetAnswer("");
    if (TextMesh* count = CountPlayer.get()) count->text = "";
}

void BehaviourTrap_TRIV_V2::ColliderActivate() {
    Show(colliderTrap, true);
    for (const auto& r : colTrap)
        if (Collider* c = r.get()) c->SetEnabled(true);
}
