#include "questions/Translatable.h"

#include "questions/TraductionManager.h"

void Translatable::Translate() {
    Text* text = _textToTranslate.get();
    if (!text || text->text.empty() || _originalText.empty()) return;
    TraductionManager* manager = TraductionManager::Instance.get();
    if (!manager) return;
    const std::string translated = manager->GetTranslation(_originalText);
    // A key with no row, or an empty field, leaves the text as it stands.
    if (!translated.empty()) text->text = translated;
}
