#pragma once
// Shows the interface texts in one of ten languages: the player's pick once there is one, otherwise the
// language of the country code. The table is built from the translation file when first needed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "questions/Langue.h"
#include "questions/TranslationTable.h"

class Translatable;
class ToggleLanguage;

class TraductionManager : public Component {
public:
    static inline Ref<TraductionManager> Instance;
    static inline const std::string kInstanceFine = "TRADUCTION MANAGER INSTANCE IS FINE";
    static inline const std::string kCurrentLanguageNull = "Current language was null";
    static inline const std::string kTextToTranslateNull = "Text to translate is null on ";
    static inline const std::string kTableUnreadable = "TRANSLATION FILE UNREADABLE : ";
    static inline const std::string kLanguageNotAvailable = "LANGUAGE NOT IN THE AVAILABLE LIST : ";

    std::string _tradKeyPath = "Traduction";
    std::vector<Langue> _availableLanguage = Langue::DefaultList();
    Ref<ToggleLanguage> _toggleLanguage;
    Ref<ToggleLanguage> _toggleLanguageTuto;
    std::vector<Ref<Translatable>> _translatables;
    TranslationTable::Dictionary _tradDictionary;
    bool _didCustomTranslate = false;
    std::optional<Langue> _currentLanguage = Langue::DefaultList().front();
    std::string CSV_Input;
    // The table comes from the translation file when first needed; off for a table set by hand.
    bool loadTableFromContent = true;

    void Awake() override;
    void Start() override;

    const std::vector<Langue>& AvailableLanguages() const { return _availableLanguage; }
    // The language in use; null when none is set and the list is empty.
    const Langue* CurrentLanguage();
    static bool IsUsingCustomTranslation();
    std::string CurrentCustomTranslation() const;

    std::string GetTranslation(const std::string& wordToTranslate);
    // The text of `key` in the current language through the manager; the key itself when there is no
    // manager or no translation (for texts the game puts together, like "World 2").
    static std::string Translate(const std::string& key);
    // A text holding a number: the key is the English with "{0}" where the number goes ("Reach Level
    // {0}"). A translation without its "{0}" is not used: the English keeps the number.
    static std::string TranslateWithNumber(const std::string& key, const std::string& number);
    // `text` with its first "{0}" replaced by `number`.
    static std::string FillNumber(const std::string& text, const std::string& number);
    int GetLanguageIndex();
    void UpdateLanguage(const std::string& language);
    void UpdateLanguage();

    // Authoring commands: the table from the file (with its "DICO" trace), the translatables of the scene.
    TranslationTable::Result PopulateTradKeys();
    void PopulateTranslatables();

    // Reads the translation file into the table (no trace); false when the file cannot be read.
    bool LoadTable();

    // The interface language of a country code; `trace` gets "1.1" (FRA), "1.2" (US), "1.3" (no row).
    static std::string InterfaceLanguageForCountry(std::string_view countryCode,
                                                   std::string* trace = nullptr);
    // For readers that may run without a manager: the picked language's name and the current one's,
    // from the manager when there is one, else from the stored pick over the default language list.
    static std::string PickedLanguageName();
    static std::string CurrentLanguageName();
    // a mod n in [0, n), for stored numbers that may be negative.
    static size_t PositiveMod(int a, size_t n);

private:
    void EnsureTable();
    void TranslateAll();
    void UpdateToggleDisplay(bool tutorialToo);
    bool tableLoaded_ = false;
};
