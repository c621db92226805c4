/*
 * Holds the current interface language and puts the listed texts into it. Awake saves the authored
 * texts as lookup keys, Start restores a stored pick, and both forms of UpdateLanguage lead to
 * TranslateAll, which has the texts look themselves up through GetTranslation. The form that takes
 * a name marks the language as picked, after which the form that goes by country code does
 * nothing. The table is read at the first need, and a lookup that finds nothing gives an empty
 * string, so the caller chooses what to show.
 */
#include "questions/TraductionManager.h"

#include <utility>

#include "framework/Singleton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/core/Resources.h"
#include "platform/sdl/TextLayout.h"
#include "questions/GDPRManager.h"
#include "questions/ToggleLanguage.h"
#include "questions/Translatable.h"
#include "framework/LevelSeam.h"

namespace {
// Interface language by exact, case-sensitive country code; any other code is English.
constexpr std::pair<const char*, const char*> kInterfaceCountries[] = {
    {"FRA", "French"},     {"FR", "French"},     {"BEL", "French"},     {"BE", "French"},
    {"US", "English"},     {"USA", "English"},   {"UK", "English"},     {"GB", "English"},
    {"GBR", "English"},    {"IT", "Italian"},    {"ITA", "Italian"},    {"ES", "Spanish"},
    {"ESP", "Spanish"},    {"MX", "Spanish"},    {"MEX", "Spanish"},    {"PE", "Spanish"},
    {"PER", "Spanish"},    {"BO", "Spanish"},    {"BOL", "Spanish"},    {"CO", "Spanish"},
    {"COL", "Spanish"},    {"VE", "Spanish"},    {"VEN", "Spanish"},    {"CL", "Spanish"},
    {"CHL", "Spanish"},    {"PY", "Spanish"},    {"PRY", "Spanish"},    {"UY", "Spanish"},
    {"URY", "Spanish"},    {"CU", "Spanish"},    {"CUB", "Spanish"},    {"CR", "Spanish"},
    {"CRI", "Spanish"},    {"AR", "Spanish"},    {"ARG", "Spanish"},    {"DE", "German"},
    {"DEU", "German"},     {"AT", "German"},     {"AUT", "German"},     {"PT", "Portuguese"},
    {"PRT", "Portuguese"}, {"BR", "Portuguese"}, {"BRA", "Portuguese"}, {"RU", "Russian"},
    {"RUS", "Russian"},    {"BY", "Russian"},    {"BLR", "Russian"},    {"KZ", "Russian"},
    {"KAZ", "Russian"},    {"JP", "Japanese"},   {"JPN", "Japanese"},   {"KR", "Korean"},
    {"KOR", "Korean"},     {"CN", "Chinese"},    {"CHN", "Chinese"},
};

// The result points into `list`, so it holds only while the list is unchanged; callers here copy
// the entry at once.
const Langue* FirstNamed(const std::vector<Langue>& list, std::string_view name) {
    for (const Langue& l : list)
        if (l.langageName == name) return &l;
    return nullptr;
}

bool InTutorial() {
    return LevelSeam::InTutorial();
}
}  // namespace

// The remainder in C++ keeps the sign of `a`, so n is added and the remainder taken again: -1 with
// n = 10 gives -1, then 9, and 13 gives 3. For n = 0 the result is 0, which is no valid index into
// an empty list, so callers check for that first.
size_t TraductionManager::PositiveMod(int a, size_t n) {
    if (n == 0) return 0;
    const long long m = static_cast<long long>(n);
    return static_cast<size_t>(((static_cast<long long>(a) % m) + m) % m);
}

// The authored texts must be saved before the first translation overwrites them. Saved later, a
// translated text would become the key and find no row.
void TraductionManager::Awake() {
    SingleInstance::RegisterLast(Instance, this);
    for (const Ref<Translatable>& t : _translatables)
        if (t && t->_textToTranslate) t->_originalText = t->_textToTranslate->text;
    Log::Note(kInstanceFine);
}

// The stored number is read as a list position, the same way ToggleLanguage::Toggle used it, so a
// restart comes back to the language that the last press switched to.
void TraductionManager::Start() {
    EnsureTable();
    if (IsUsingCustomTranslation() && !_availableLanguage.empty())
        UpdateLanguage(
            _availableLanguage[PositiveMod(ToggleLanguage::CurrentLanguageIndex(), _availableLanguage.size())]
                .langageName);
}

// The flag is set before reading, so an unreadable file is logged once and not tried again at each
// lookup. In that case the table keeps what it held.
bool TraductionManager::LoadTable() {
    tableLoaded_ = true;
    const std::string file = _tradKeyPath + ".csv";
    const std::optional<std::string> text = Resources::LoadText(file);
    if (!text) {
        Log::Error(kTableUnreadable + (Resources::ContentRoot() / file).string());
        return false;
    }
    CSV_Input = *text;
    const std::string label = (Resources::ContentRoot() / file).string();
    TranslationTable::Report(TranslationTable::Build(CSV_Input, label, false, _tradDictionary), label);
    return true;
}

// The flag is set even when loading is off, so a table set by hand is not replaced if loading is
// switched on after the first lookup.
void TraductionManager::EnsureTable() {
    if (!tableLoaded_ && loadTableFromContent) LoadTable();
    tableLoaded_ = true;
}

// Unlike LoadTable, this traces the rows and hands the build result to the caller instead of
// reporting it. An unreadable file gives a default result with zero rows and leaves the table as
// it was.
TranslationTable::Result TraductionManager::PopulateTradKeys() {
    tableLoaded_ = true;
    const std::string file = _tradKeyPath + ".csv";
    const std::optional<std::string> text = Resources::LoadText(file);
    if (!text) {
        Log::Error(kTableUnreadable + (Resources::ContentRoot() / file).string());
        return {};
    }
    CSV_Input = *text;
    return TranslationTable::Build(CSV_Input, (Resources::ContentRoot() / file).string(), true,
                                   _tradDictionary);
}

void TraductionManager::PopulateTranslatables() {
    _translatables.clear();
    Engine* engine = Engine::Current();
    if (!engine) return;
    // A translatable without a text is logged but still listed; the later loops test for the
    // missing text themselves.
    for (Translatable* t : engine->FindObjectsOfType<Translatable>(true)) {
        _translatables.emplace_back(t);
        if (!t->_textToTranslate)
            Log::Error(kTextToTranslateNull + t->name());
        else
            t->_textToTranslate->enableAutoSizing = true;
    }
}

const Langue* TraductionManager::CurrentLanguage() {
    GetLanguageIndex();  // repairs a missing current language
    return _currentLanguage ? &*_currentLanguage : nullptr;
}

bool TraductionManager::IsUsingCustomTranslation() {
    return ToggleLanguage::IsLanguageSetInSettings();
}

std::string TraductionManager::CurrentCustomTranslation() const {
    if (_availableLanguage.empty()) return "";
    return _availableLanguage[PositiveMod(ToggleLanguage::CurrentLanguageIndex(), _availableLanguage.size())]
        .langageName;
}

std::string TraductionManager::PickedLanguageName() {
    if (const TraductionManager* manager = Instance.get()) return manager->CurrentCustomTranslation();
    const auto& names = Langue::Names();
    return names[PositiveMod(ToggleLanguage::CurrentLanguageIndex(), names.size())];
}

// Without a manager, a stored pick is looked up in the default names, and with no pick the first
// default name is used.
std::string TraductionManager::CurrentLanguageName() {
    if (TraductionManager* manager = Instance.get()) {
        const Langue* current = manager->CurrentLanguage();
        return current ? current->langageName : "";
    }
    return IsUsingCustomTranslation() ? PickedLanguageName() : Langue::Names().front();
}

// Fills a missing current language with the first available one, so a call can change the state.
// The result is -1 only if there is still no language or NumberOf gives that.
int TraductionManager::GetLanguageIndex() {
    if (!_currentLanguage) {
        Log::Error(kCurrentLanguageNull);
        if (!_availableLanguage.empty()) _currentLanguage = _availableLanguage.front();
    }
    return _currentLanguage ? Langue::NumberOf(_currentLanguage->langageName) : -1;
}

std::string TraductionManager::GetTranslation(const std::string& wordToTranslate) {
    EnsureTable();
    const auto row = _tradDictionary.find(wordToTranslate);
    if (row == _tradDictionary.end()) return "";
    const int number = GetLanguageIndex();
    // Number 1 and anything below it, including -1 for no language, use column 0, the key itself;
    // number 3 uses column 2.
    const size_t column = static_cast<size_t>(number > 1 ? number - 1 : 0);
    // A row too short for the language is a content fault the content tool reports; the text stays.
    return column < row->second.size() ? row->second[column] : "";
}

std::string TraductionManager::Translate(const std::string& key) {
    TraductionManager* manager = Instance.get();
    if (!manager) return key;
    std::string text = manager->GetTranslation(key);
    return text.empty() ? key : text;
}

std::string TraductionManager::FillNumber(const std::string& text, const std::string& number) {
    std::string filled = text;
    const size_t at = filled.find("{0}");
    if (at != std::string::npos) filled.replace(at, 3, number);
    return filled;
}

// With number "5", the key "Reach Level {0}" gives "Reach Level 5" whenever the translation has no
// "{0}" to fill.
std::string TraductionManager::TranslateWithNumber(const std::string& key, const std::string& number) {
    const std::string translated = Translate(key);
    return FillNumber(translated.find("{0}") != std::string::npos ? translated : key, number);
}

void TraductionManager::TranslateAll() {
    // Han characters take the form of the language being read.
    if (const Langue* language = CurrentLanguage()) {
        const std::string& name = language->langageName;
        // Japanese and Korean have their own forms; every other language, English included, sets
        // the Chinese one. This comes before the texts are translated.
        TextLayout::SetHanForm(name == "Japanese" ? TextFont::Japanese
                                                  : (name == "Korean" ? TextFont::Korean : TextFont::Chinese));
    }
    for (const Ref<Translatable>& t : _translatables)
        if (t) t->Translate();
}

void TraductionManager::UpdateToggleDisplay(bool tutorialToo) {
    if (ToggleLanguage* toggle = _toggleLanguage.get()) toggle->UpdateDisplay();
    if (tutorialToo)
        if (ToggleLanguage* toggle = _toggleLanguageTuto.get()) toggle->UpdateDisplay();
}

// The pick is marked before the name is checked, so even an unusable name ends the choice by
// country. Such a name keeps the current language, and the texts are translated again all the
// same.
void TraductionManager::UpdateLanguage(const std::string& language) {
    _didCustomTranslate = true;
    if (Langue::IsKnown(language)) {
        if (const Langue* found = FirstNamed(_availableLanguage, language))
            _currentLanguage = *found;
        else
            Log::Error(kLanguageNotAvailable + language);
    }
    TranslateAll();
    UpdateToggleDisplay(false);
}

void TraductionManager::UpdateLanguage() {
    if (_didCustomTranslate) return;
    // Without a GDPRManager there is no country code to go by, so the current language stays and
    // only the texts are refreshed.
    if (GDPRManager::Instance) {
        Log::Note("----- 1 -----");
        std::string trace;
        const std::string name = InterfaceLanguageForCountry(GDPRManager::CountryCodeAsString(), &trace);
        if (!trace.empty()) Log::Note(trace);
        if (const Langue* found = FirstNamed(_availableLanguage, name))
            _currentLanguage = *found;
        else
            Log::Error(kLanguageNotAvailable + name);
        UpdateToggleDisplay(InTutorial());
    }
    TranslateAll();
    UpdateToggleDisplay(false);
}

// The trace is cleared first and stays empty for a matching code other than "FRA" and "US", such
// as "DE". A lower-case "fr" matches no row and gives English with "1.3".
std::string TraductionManager::InterfaceLanguageForCountry(std::string_view countryCode, std::string* trace) {
    if (trace) trace->clear();
    for (const auto& [code, language] : kInterfaceCountries) {
        if (countryCode != code) continue;
        if (trace && countryCode == "FRA") *trace = "1.1";
        if (trace && countryCode == "US") *trace = "1.2";
        return language;
    }
    if (trace) *trace = "1.3";
    return "English";
}
