/*
 * Switches off interface graphics and 3D texts by walking through the objects the engine finds.
 * Awake and Start follow the configured flags, Update follows a key. Nothing here switches
 * anything back on.
 */
#include "services/UAManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

void UAManager::Awake() {
    Instance = this;
    Log::Error(kWarning);
    if (hideTextElements) HideText();
}

void UAManager::Start() {
    for (const Ref<GameObject>& frame : framesImages)
        if (GameObject* g = frame.get()) g->SetActive(false);
    if (hideUiOnStart) HideUI();
    // The second pass also reaches texts created since Awake.
    if (hideTextElements) HideText();
}

void UAManager::Update() {
    if (Input::GetKeyDown("h")) HideUI();
}

void UAManager::HideUI() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (Graphic* graphic : engine->FindObjectsOfType<Graphic>(true)) {
        GameObject* g = graphic->gameObject();
        // Graphics that share an object with a TextMesh are left to HideText.
        if (g->name == kKeepName || g->GetComponent<TextMesh>()) continue;
        graphic->SetEnabled(false);
    }
}

void UAManager::HideText() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (TextMesh* text : engine->FindObjectsOfType<TextMesh>(true)) text->SetEnabled(false);
}
