#pragma once
// The answers on their signs as the player sees them: their rectangles on screen, laid out with the
// game's fonts, and the heads of the crowd standing on the traps kept out of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameSceneWorld.h"
#include "platform/core/Camera.h"
#include "platform/core/MeshRenderer.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/ui/Text.h"

namespace AnswerSigns {
inline Vector2 OnScreen(const Vector3& world) {
    const Vector3 p = Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

inline float Distance(Vector2 a, Vector2 b) {
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The screen rectangle a centred 3D text of that layout covers.
inline Rect ScreenBox(const TextMesh& tm, const TextMeshLayout& laid) {
    const Transform& t = tm.transform();
    const Vector3 across = t.right() * (0.5f * laid.width), up = t.up() * (0.5f * laid.height);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vector3& corner : {t.position() - across - up, t.position() + across - up,
                                  t.position() - across + up, t.position() + across + up}) {
        const Vector2 at = OnScreen(corner);
        x0 = std::min(x0, at.x);
        y0 = std::min(y0, at.y);
        x1 = std::max(x1, at.x);
        y1 = std::max(y1, at.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct CrowdSeen {
    int questions = 0, frames = 0, heads = 0;
};

// Steps through `questions` questions the run controller plays: whenever characters stand on the
// traps before the floors drop, no head of one, drawn as a disc, may reach into the screen rectangle
// of an answer (each one that does is a failure).
inline CrowdSeen ExpectTheCrowdNeverCoversTheAnswers(GameSceneWorld& w, const GameManager_TRIV_V2& gm,
                                                     OffscreenRenderer& ruler, int questions, float seconds) {
    CrowdSeen seen;
    bool wasStanding = false;
    const int64_t last = Time::frameCount + static_cast<int64_t>(seconds * 60);
    while (seen.questions < questions && Time::frameCount < last && !::testing::Test::HasFailure()) {
        w.Step();
        const PlatformScript_TRIV_V2* platform = gm.currentPlatform.get();
        const bool standing = platform && gm.startCounterEnd && !gm.trapOpenning;
        if (wasStanding && !standing) ++seen.questions;
        wasStanding = standing;
        if (!standing) continue;
        std::vector<Rect> answers;
        for (const Ref<BehaviourTrap_TRIV_V2>& trap : platform->listTrap) {
            const TextMesh* answer = trap->TextAnswer.get();
            if (!answer || answer->text.empty() || !answer->gameObject()->activeInHierarchy()) continue;
            answers.push_back(ScreenBox(*answer, ruler.LayOut(*answer)));
        }
        EXPECT_FALSE(answers.empty()) << "answers on the traps at frame " << Time::frameCount;
        const Vector3 cameraUp = Camera::main()->transform().up();
        bool any = false;
        for (const MeshRenderer* mesh : w.engine().FindObjectsOfType<MeshRenderer>()) {
            const GameObject* head = mesh->gameObject();
            if (head->name != "Head" || !head->activeInHierarchy()) continue;
            const Transform& t = head->transform;
            const Vector2 centre = OnScreen(t.position());
            const float r = Distance(centre, OnScreen(t.position() + cameraUp * (0.5f * t.lossyScale().y)));
            for (const Rect& a : answers) {
                const Vector2 nearest{std::clamp(centre.x, a.x, a.x + a.width),
                                      std::clamp(centre.y, a.y, a.y + a.height)};
                EXPECT_GT(Distance(centre, nearest), r)
                    << "a head at (" << centre.x << ", " << centre.y << ") over an answer at frame "
                    << Time::frameCount;
            }
            ++seen.heads;
            any = true;
        }
        if (any) ++seen.frames;
    }
    return seen;
}
}  // namespace AnswerSigns
