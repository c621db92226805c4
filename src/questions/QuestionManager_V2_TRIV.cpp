#include "questions/QuestionManager_V2_TRIV.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "framework/Singleton.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "questions/GDPRManager.h"
#include "questions/QuestionContentCache.h"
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
    contentReady_ = true;
    if (!loadContentAtStart) return;
    LoadTutorials();
    loadLanguagesOnUse_ = true;
}

std::string QuestionManager_V2_TRIV::QuestionFile(QuestionLanguage language) const {
    return questionTexts_[QuestionLanguages::Slot(language)] + QuestionLanguages::Info(language).extension;
}

void QuestionManager_V2_TRIV::LoadLanguage(QuestionLanguage language) {
    const size_t slot = QuestionLanguages::Slot(language);
    languageLoaded_[slot] = true;  // a file that cannot be converted is reported once per bank
    const std::string file = QuestionFile(language);
    const std::filesystem::path path = Resources::ContentRoot() / file;
    // Only the names of the pictures matter here: the folder is listed, no picture is opened.
    const std::vector<Sprite> images = Resources::ListSprites(QuestionConversion::kImageFolder);
    QuestionContentCache::Key key;
    const bool keyed = QuestionContentCache::KeyOf(path, images, ShuffleQuestions, key);
    if (keyed) {
        if (const auto cached = QuestionContentCache::Find(key)) {
            lists_[slot] = *cached;
            return;
        }
    }
    // The unused-picture listing is for authors; the game would repeat it for every language.
    const QuestionConversion::Options options{ShuffleQuestions, false, true, false};
    std::vector<TriviaQuestion> staging;
    std::vector<QA_V2> list;
    // A file that stops its conversion leaves that language's list as it was.
    if (!QuestionConversion::Convert(path.string(), Resources::LoadText(file), images, options, staging, list))
        return;
    if (keyed) QuestionContentCache::Store(key, list);
    lists_[slot] = std::move(list);
}

void QuestionManager_V2_TRIV::LoadContent() {
    contentReady_ = true;
    loadLanguagesOnUse_ = false;
    const std::vector<Sprite> images = Resources::ListSprites(QuestionConversion::kImageFolder);
    // The unused-picture listing is for authors; the game would repeat it for every language at every load.
    const QuestionConversion::Options options{ShuffleQuestions, false, true};
    for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
        const std::string file = QuestionFile(info.language);
        const std::optional<std::string> text = Resources::LoadText(file);
        std::vector<QA_V2> list;
        // A file that stops its conversion leaves that language's list as it was.
        if (QuestionConversion::Convert((Resources::ContentRoot() / file).string(), text, images, options,
                                        Questions, list))
            lists_[QuestionLanguages::Slot(info.language)] = std::move(list);
        languageLoaded_[QuestionLanguages::Slot(info.language)] = true;
        CSV_Input = text.value_or("");
    }
    LoadTutorials();
}

void QuestionManager_V2_TRIV::LoadTutorials() {
    tutorials_ = {};
    const std::string tutorialLabel = (Resources::ContentRoot() / kTutorialFile).string();
    if (const std::optional<std::string> text = Resources::LoadText(kTutorialFile))
        ReadTutorials(*text, tutorialLabel, tutorials_);
    else
        Log::Error(kTutorialUnreadable + tutorialLabel);
}

bool QuestionManager_V2_TRIV::ReadTutorials(const std::string& text, const std::string& fileLabel,
                                            std::array<QA_V2, 10>& out) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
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
            QA_V2 record;
            record.index = entry->value("index", 0);
            record.question = entry->at("question").get<std::string>();
            record.goodAnswer = entry->at("goodAnswer").get<std::string>();
            record.wrongAnswer = entry->at("wrongAnswer").get<std::vector<std::string>>();
            record.questionImageName = entry->value("questionImageName", std::string());
            out[QuestionLanguages::Slot(info.language)] = std::move(record);
        } catch (const nlohmann::json::exception& e) {
            Log::Error(kTutorialDamaged + fileLabel + " : entry \"" + info.suffix + "\" : " + e.what());
            complete = false;
        }
    }
    return complete;
}

QuestionLanguage QuestionManager_V2_TRIV::ChosenListLanguage() const {
    if (_onlyEnglish) return QuestionLanguage::US;
    if (TraductionManager::IsUsingCustomTranslation())
        return QuestionLanguages::ForLanguageName(TraductionManager::PickedLanguageName());
    const std::string code = GDPRManager::CountryCodeAsString();
    Log::Error(kCountryCodeSelecting + code);
    return QuestionLanguages::ForCountryCode(code);
}

QuestionLanguage QuestionManager_V2_TRIV::ChosenTutorialLanguage() const {
    const std::string code = GDPRManager::CountryCodeAsString();
    Log::Error(kGdprCurrentCountryCode + code);
    if (TraductionManager::IsUsingCustomTranslation())
        return QuestionLanguages::ForLanguageName(TraductionManager::CurrentLanguageName());
    return QuestionLanguages::ForCountryCode(code);
}

std::vector<QA_V2>& QuestionManager_V2_TRIV::GetListQuestion() {
    EnsureContent();
    return ListQuestion(ChosenListLanguage());
}

QA_V2& QuestionManager_V2_TRIV::GetListQuestionTutorial() {
    EnsureContent();
    return QuestionTutorial(ChosenTutorialLanguage());
}

bool QuestionManager_V2_TRIV::ConvertCSVToDatabase(QuestionLanguage language) {
    contentReady_ = true;  // an author building lists by hand replaces the content load
    const std::string file = QuestionFile(language);
    const std::optional<std::string> text = Resources::LoadText(file);
    CSV_Input = text.value_or("");
    const std::vector<Sprite> images = Resources::ListSprites(QuestionConversion::kImageFolder);
    const QuestionConversion::Options options{ShuffleQuestions, true, false};
    return QuestionConversion::Convert((Resources::ContentRoot() / file).string(), text, images, options,
                                       Questions, ListQuestion(language));
}

void QuestionManager_V2_TRIV::CleanArray(QuestionLanguage language) {
    contentReady_ = true;
    Questions.clear();
    ListQuestion(language).clear();
}
