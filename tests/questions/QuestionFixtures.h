#pragma once
// Small content folders for the question bank and localisation tests: question files, pictures,
// tutorial questions and a translation file written into a temporary content root.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "questions/QuestionLanguage.h"

namespace fixtures {

inline void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// A picture file the resource loader lists by name (only the PNG signature and size header are read).
inline void WritePicture(const std::filesystem::path& contentRoot, const std::string& fileName) {
    static const unsigned char png[24] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
                                          'I',  'H', 'D', 'R', 0,    0,    0,    4,    0, 0, 0, 4};
    WriteFile(contentRoot / "ImageQuestions_Sprites" / fileName,
              std::string(reinterpret_cast<const char*>(png), sizeof png));
}

// "n,Question <tag> n?,Right <tag> n,W1,W2,W3," lines joined by "\n", with no final break.
inline std::string QuestionLines(const std::string& tag, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += "\n";
        const std::string n = std::to_string(i);
        text += n + ",Question " + tag + " " + n + "?,Right " + tag + " " + n + ",W1,W2,W3,";
    }
    return text;
}

inline std::filesystem::path QuestionPath(const std::filesystem::path& root, QuestionLanguage language) {
    return root /
           (QuestionLanguages::DefaultQuestionText(language) + QuestionLanguages::Info(language).extension);
}

inline std::string TutorialsJson() {
    std::string json = "{";
    bool first = true;
    for (const QuestionLanguageInfo& info : QuestionLanguages::All()) {
        if (!first) json += ",\n";
        first = false;
        const std::string s = info.suffix;
        json += "\"" + s + "\": {\"question\": \"Tutorial " + s + "?\", \"goodAnswer\": \"Yes " + s +
                "\", \"wrongAnswer\": [\"a\", \"b\", \"c\"], \"questionImageName\": \"\"}";
    }
    return json + "}";
}

// Every language with `count` questions tagged by its suffix, and the ten tutorial questions.
inline void WriteAllLanguages(const std::filesystem::path& root, int count) {
    for (const QuestionLanguageInfo& info : QuestionLanguages::All())
        WriteFile(QuestionPath(root, info.language), QuestionLines(info.suffix, count));
    WriteFile(root / "questions" / "tutorials.json", TutorialsJson());
}

// Makes `root` the content root for the test.
inline std::filesystem::path UseContentRoot(const std::filesystem::path& root) {
    std::filesystem::create_directories(root);
    Resources::SetContentRoot(root);
    return root;
}

}  // namespace fixtures
