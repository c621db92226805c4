/*
 * Keeps a question list and a tutorial question for each language and picks the one to play.
 * Content loads once, on Start or on the first request, whichever comes first: LoadContent
 * converts the language files, then lays the tutorial file over the built-in tutorials. Failures
 * are kept per language, so that GetListQuestion can fall back to English and UnplayableReason can
 * say why nothing is playable. The authoring commands mark the content as ready, so a later
 * request does not load over lists built by hand.
 */
#include "questions/QuestionManager_V2_TRIV.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "questions/BuiltInTutorials.h"
#include "questions/GDPRManager.h"
#include "questions/QuestionConversion.h"
#include "questions/TraductionManager.h"

std::array<std::string, QuestionLanguages::kCount> QuestionManager_V2_TRIV::DefaultQuestionTexts() {
    std::array<std::string, QuestionLanguages::kCount> texts;
    for (const QuestionLanguageInfo& info : QuestionLanguages::All())
        texts[QuestionLanguages::Slot(info.language)] = QuestionLanguages::DefaultQuestionText(info.language);
    return texts;
}

void QuestionManager_V2_TRIV::Awake() {
    SingleInstance::RegisterLast(instance, this);
}

void QuestionManager_V2_TRIV::Start() {
    EnsureContent();
}

void QuestionManager_V2_TRIV::EnsureContent() {
    if (contentReady_) return;
    // Set before the load and whatever its outcome, so a failed load is not tried again on each
    // request. With loadContentAtStart off, the lists stay as they are.
    contentReady_ = true;
    if (loadContentAtStart) LoadContent();
}

std::string QuestionManager_V2_TRIV::QuestionFile(QuestionLanguage language) const {
    return questionTexts_[QuestionLanguages::Slot(language)] + QuestionLanguages::Info(language).extension;
}

void QuestionManager_V2_TRIV::LoadContent() {
    // Set here too, so that a direct call is not followed by a second load from EnsureContent.
    contentReady_ = true;
    // Loaded once and shared by the conversions of all languages.
    const std::vector<Sprite> images = Resources::LoadAllSprites(QuestionConversion::kImageFolder);
    // The unused-picture listing is for authors; the game would repeat it for every language at every load.
    const QuestionConversion::Options options{ShuffleQuestions, false, true};
    for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
        const std::string file = QuestionFile(info.language);
        const std::optional<std::string> text = Resources::LoadText(file);
        // Convert appends, so each language starts from a new list; loading again then replaces
        // the old questions instead of doubling them.
        std::vector<QA_V2> list;
        const std::string label = (Resources::ContentRoot() / file).string();
        std::string& problem = loadProblems_[QuestionLanguages::Slot(info.language)];
        // A file that stops its conversion leaves that language's list as it was.
        if (QuestionConversion::Convert(label, text, images, options, Questions, list)) {
            ListQuestion(info.language) = std::move(list);
            // Reads the stored list, because the local one has just been moved from. An empty
            // problem means the language loaded.
            problem = ListQuestion(info.language).empty() ? label + " holds no question" : "";
        } else {
            // Copied at once, since the next language's Convert clears lastStop.
            problem = QuestionConversion::lastStop;
        }
        // Overwritten on every turn, so after the load it holds the text of the last language in
        // the table, or nothing if that file could not be read.
        CSV_Input = text.value_or("");
    }
    // Every language starts on its built-in tutorial question; the file's good entries replace them.
    for (const QuestionLanguageInfo& info : QuestionLanguages::All())
        tutorials_[QuestionLanguages::Slot(info.language)] = BuiltInTutorials::For(info.language);
    const std::string tutorialLabel = (Resources::ContentRoot() / kTutorialFile).string();
    bool complete = false;
    if (const std::optional<std::string> text = Resources::LoadText(kTutorialFile))
        complete = ReadTutorials(*text, tutorialLabel, tutorials_);
    else
        Log::Error(kTutorialUnreadable + tutorialLabel);
    if (!complete) Log::Warning(kTutorialBuiltIn + tutorialLabel);
}

// Returns true only if every language had a good entry. A false result does not undo anything:
// good entries are already in out, and the others keep what the caller put there, which for
// LoadContent is the built-in tutorial.
bool QuestionManager_V2_TRIV::ReadTutorials(const std::string& text, const std::string& fileLabel,
                                            std::array<QA_V2, 10>& out) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, or a number too large to hold
        Log::Error(kTutorialDamaged + fileLabel + " : " + e.what());
        return false;
    }
    if (!root.is_object()) {
        Log::Error(kTutorialDamaged + fileLabel + " : not an object keyed by language suffix");
        return false;
    }
    bool complete = true;
    for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
        const auto entry = root.find(info.suffix);
        if (entry == root.end()) {
            Log::Error(kTutorialDamaged + fileLabel + " : no entry \"" + info.suffix + "\"");
            complete = false;
            continue;
        }
        try {
            // Filled apart from out, so an entry that fails halfway does not leave a mix of two
            // tutorials.
            QA_V2 record;
            // The index is only a label here: a value that is no whole number in range counts as 0.
            const auto index = entry->find("index");
            if (index != entry->end() && index->is_number_integer()) {
                // Large unsigned values are caught first, because one beyond the int64_t range
                // would turn negative and be clamped to 0. So 5000000000 becomes 2147483647 and -3
                // becomes 0.
                const int64_t wide = index->is_number_unsigned() && index->get<uint64_t>() > uint64_t(INT32_MAX)
                                         ? INT32_MAX
                                         : index->get<int64_t>();
                record.index = static_cast<int>(std::clamp<int64_t>(wide, 0, INT32_MAX));
            }
            // at and get throw on a missing key or a wrong type, also when the entry is no object,
            // and the catch below then drops this language only.
            record.question = entry->at("question").get<std::string>();
            record.goodAnswer = entry->at("goodAnswer").get<std::string>();
            record.wrongAnswer = entry->at("wrongAnswer").get<std::vector<std::string>>();
            // May be missing, which gives an empty name, but a value that is not a string still
            // throws and drops the entry.
            record.questionImageName = entry->value("questionImageName", std::string());
            out[QuestionLanguages::Slot(info.language)] = std::move(record);
        } catch (const nlohmann::json::exception& e) {
            Log::Error(kTutorialDamaged + fileLabel + " : entry \"" + info.suffix + "\" : " + e.what());
            complete = false;
        }
    }
    return complete;
}

// The order decides: _onlyEnglish wins over a picked translation, and the country code counts only
// when neither applies.
QuestionLanguage QuestionManager_V2_TRIV::ChosenListLanguage() const {
    if (_onlyEnglish) return QuestionLanguage::US;
    if (TraductionManager::IsUsingCustomTranslation())
        return QuestionLanguages::ForLanguageName(TraductionManager::PickedLanguageName());
    const std::string code = GDPRManager::CountryCodeAsString();
    Log::Note(kCountryCodeSelecting + code);
    return QuestionLanguages::ForCountryCode(code);
}

// Works apart from ChosenListLanguage: it does not look at _onlyEnglish and asks for the current
// language name, not the picked one, so the two can give different languages.
QuestionLanguage QuestionManager_V2_TRIV::ChosenTutorialLanguage() const {
    const std::string code = GDPRManager::CountryCodeAsString();
    Log::Note(kGdprCurrentCountryCode + code);
    if (TraductionManager::IsUsingCustomTranslation())
        return QuestionLanguages::ForLanguageName(TraductionManager::CurrentLanguageName());
    return QuestionLanguages::ForCountryCode(code);
}

std::vector<QA_V2>& QuestionManager_V2_TRIV::GetListQuestion() {
    EnsureContent();
    const QuestionLanguage chosen = ChosenListLanguage();
    std::vector<QA_V2>& list = ListQuestion(chosen);
    // English is returned even when empty, as there is nothing further to fall back to; callers
    // must check for that.
    if (!list.empty() || chosen == QuestionLanguage::US) return list;
    // A language whose file gives nothing plays the English questions rather than an empty card.
    bool& told = fallbackLogged_[QuestionLanguages::Slot(chosen)];
    // This getter can be called often, so the warning is given once per language.
    if (!told) {
        told = true;
        const std::string& why = loadProblems_[QuestionLanguages::Slot(chosen)];
        Log::Warning(kFallbackToEnglish + QuestionFile(chosen) + (why.empty() ? "" : " (" + why + ")"));
    }
    return ListQuestion(QuestionLanguage::US);
}

std::string QuestionManager_V2_TRIV::UnplayableReason() {
    // An empty result means that the chosen list and the English one are both empty. The call may
    // also load the content, so it must come before the reasons are read.
    if (!GetListQuestion().empty()) return "";
    const QuestionLanguage chosen = ChosenListLanguage();
    const std::string& english = loadProblems_[QuestionLanguages::Slot(QuestionLanguage::US)];
    const std::string& own = loadProblems_[QuestionLanguages::Slot(chosen)];
    // English goes first because it is the last resort: with it working, there would be something
    // to play.
    if (!english.empty()) return english;
    if (!own.empty()) return own;
    // Reached when no reason was recorded, for example when the content load was switched off or
    // the lists were cleaned.
    return QuestionFile(QuestionLanguage::US) + " holds no question";
}

QA_V2& QuestionManager_V2_TRIV::GetListQuestionTutorial() {
    EnsureContent();
    // A reference to the stored tutorial, so a change by the caller stays.
    return QuestionTutorial(ChosenTutorialLanguage());
}

bool QuestionManager_V2_TRIV::ConvertCSVToDatabase(QuestionLanguage language) {
    contentReady_ = true;  // an author building lists by hand replaces the content load
    const std::string file = QuestionFile(language);
    const std::optional<std::string> text = Resources::LoadText(file);
    // Convert gets the optional itself and not this copy, because here an unreadable file and an
    // empty one look the same.
    CSV_Input = text.value_or("");
    const std::vector<Sprite> images = Resources::LoadAllSprites(QuestionConversion::kImageFolder);
    const QuestionConversion::Options options{ShuffleQuestions, true, false};
    // Appends to the language's list, so CleanArray comes first for a fresh build. A shuffle also
    // mixes in the records already there.
    return QuestionConversion::Convert((Resources::ContentRoot() / file).string(), text, images, options,
                                       Questions, ListQuestion(language));
}

void QuestionManager_V2_TRIV::CleanArray(QuestionLanguage language) {
    // Without this, the next request could load the content and fill the cleaned list again.
    contentReady_ = true;
    Questions.clear();
    ListQuestion(language).clear();
}
