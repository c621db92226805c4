/*
 * Conversion runs in three steps: parse the text into the staging rows, map picture names to their
 * positions, then build one record per row and link its picture. The checks that can stop it come
 * before the first change to the output list, so a stop leaves that list alone. The random
 * generator is seeded for the shuffle, and a guard made beforehand gives the old state back if the
 * caller asked for that.
 */
#include "questions/QuestionConversion.h"

#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "questions/IListExtensions.h"
#include "questions/QuestionFileReader.h"

namespace {
// Puts the game's random generator back when the conversion ran inside the game.
class RandomStateGuard {
public:
    explicit RandomStateGuard(bool active) : active_(active), saved_(Random::GetState()) {}
    ~RandomStateGuard() {
        if (active_) Random::SetState(saved_);
    }
    RandomStateGuard(const RandomStateGuard&) = delete;
    RandomStateGuard& operator=(const RandomStateGuard&) = delete;

private:
    const bool active_;
    const Random::State saved_;
};
// Logs why a file stops its conversion and keeps the reason for the screens that tell the player.
void Stopped(const std::string& reason) {
    QuestionConversion::lastStop = reason;
    Log::Error(QuestionConversion::kConversionStopped + reason);
}
}  // namespace

bool QuestionConversion::Convert(const std::string& fileLabel, const std::optional<std::string>& text,
                                 const std::vector<Sprite>& images, const Options& options,
                                 std::vector<TriviaQuestion>& staging, std::vector<QA_V2>& list) {
    // Must be made before InitState, or it would save the seeded state. As a local it also covers
    // the early returns.
    const RandomStateGuard guard(options.keepGlobalRandom);
    lastStop.clear();
    staging.clear();
    Random::InitState(kShuffleSeed);

    if (!text) {
        Stopped(fileLabel + " cannot be read");
        return false;
    }
    QuestionFileReader::Result parsed = QuestionFileReader::Read(*text);
    // Taken over before the stop check, so after a short line the staging list still shows the
    // rows parsed ahead of it.
    staging = std::move(parsed.rows);
    if (parsed.stopped) {
        Stopped(fileLabel + " line " + std::to_string(parsed.stopLine) + " has " +
                   std::to_string(parsed.stopFieldCount) + " field(s), at least " +
                   std::to_string(QuestionFileReader::kMinFields) + " are needed");
        return false;
    }

    std::unordered_map<std::string, size_t> byName;
    byName.reserve(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        if (!byName.emplace(images[i].name, i).second) {
            Stopped(fileLabel + " : two images named \"" + images[i].name + "\" in " +
                       kImageFolder);
            return false;
        }
    }
    std::vector<bool> used(images.size(), false);

    list.reserve(list.size() + staging.size());
    for (size_t i = 0; i < staging.size(); ++i) {
        const TriviaQuestion& row = staging[i];
        QA_V2 record;
        // Set before the shuffle, so it keeps telling the row in the file: the third row has index
        // 2 wherever it ends up, and also when the list already held records.
        record.index = static_cast<int>(i);
        record.question = row.Question;
        record.goodAnswer = row.GoodAnswer;
        record.wrongAnswer = row.AlternateAnswer;
        if (!row.nameImageQuestion.empty()) {
            const auto found = byName.find(row.nameImageQuestion);
            if (found != byName.end()) {
                record.questionImageName = images[found->second].name;
                used[found->second] = true;
            } else {
                // A missing picture does not stop the conversion; the question is still added,
                // with no picture name set.
                Log::Error(kCouldntFindSprite + row.nameImageQuestion);
            }
        }
        list.push_back(std::move(record));
    }

    if (options.listUnusedImages) {
        Log::Error(kImageWithNoQuestion);
        for (size_t i = 0; i < images.size(); ++i)
            if (!used[i]) Log::Error(images[i].name);
    }
    // Shuffles the whole list, including records that were there before this call.
    if (options.shuffle) IListExtensions::Shuffle(list);
    return true;
}
