#pragma once
// Turns one language's question file and the question pictures into that language's question records.
// The authoring commands and the game's content load both run this, so their lists are the same.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "questions/QA_V2.h"
#include "questions/TriviaQuestion.h"

class QuestionConversion {
public:
    static inline const std::string kImageFolder = "ImageQuestions_Sprites";
    static inline const std::string kCouldntFindSprite = "Couldn't find Sprite :: ";
    static inline const std::string kImageWithNoQuestion = "Image with no Question : ";
    static inline const std::string kConversionStopped = "QUESTION CONVERSION STOPPED : ";
    // Same seed every time, so a shuffled list comes out in the same order for the same file.
    static constexpr uint32_t kShuffleSeed = 351;

    struct Options {
        bool shuffle = false;           // ShuffleQuestions of the bank
        bool listUnusedImages = true;   // log the pictures no question uses
        bool keepGlobalRandom = false;  // give the game's random generator its state back afterwards
    };

    // Why the last Convert stopped ("<file> line 3 has 1 field(s), ..."), empty when it did not.
    static inline std::string lastStop;

    // Empties `staging`, parses `text` (nullopt: the file could not be read) into it and appends one record
    // per row to `list`. On a short line, a duplicate picture name or an unreadable file it logs which file
    // and line, returns false and leaves `list` as it was.
    static bool Convert(const std::string& fileLabel, const std::optional<std::string>& text,
                        const std::vector<Sprite>& images, const Options& options,
                        std::vector<TriviaQuestion>& staging, std::vector<QA_V2>& list);
};
