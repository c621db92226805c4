/*
 * Sets the font once, on the first Update that finds a TraductionManager; until one exists, each
 * frame tries again.
 */
#include "questions/FontOverrider.h"

#include "questions/TraductionManager.h"

void FontOverrider::Awake() {
    _text = GetComponent<Text>();
}

void FontOverrider::Update() {
    if (hasTranslated) return;
    TraductionManager* manager = TraductionManager::Instance.get();
    if (!manager) return;
    hasTranslated = true;
    const Langue* current = manager->CurrentLanguage();
    if (!current) return;
    const std::string& name = current->langageName;
    // Texts in other languages keep the font they already have.
    const bool ownScript = name == "Russian" || name == "Korean" || name == "Japanese" || name == "Chinese";
    if (ownScript)
        if (Text* text = _text.get()) text->font = current->_TMPOverrideFont;
}
