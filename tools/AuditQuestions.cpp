// audit: reads question files as the game does and reports, per file and category, the counts and every
// fault a player would meet: answers the question gives away, repeated or empty answers, answers the trap
// sign cannot show at its smallest text size, Latin letters in Cyrillic or CJK text, English left in other
// languages, and categories bunched together (two in a row, or a level of five with fewer than three).
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Command.h"
#include "QuestionTemplates.h"
#include "TextChecks.h"
#include "platform/core/Resources.h"
#include "questions/QuestionFileReader.h"

namespace fs = std::filesystem;

namespace {

// Size of the window that the bunching check in AuditFile slides over the questions, and with the
// next constant its limit: five in a row from only one or two categories are a fault, three are
// enough.
constexpr int kLevelLength = 5;
constexpr int kLeastCategoriesInALevel = 3;

struct Fault {
    int line;
    std::string what;
};

std::string ToUtf8(const icu::UnicodeString& u) {
    std::string out;
    u.toUTF8String(out);
    return out;
}

// Both sides of a comparison go through here, so "PARIS" and "Paris" count as the same text. ICU
// folds case beyond ASCII too, but accents stay: "é" and "e" remain different.
std::string Folded(const std::string& text) {
    icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
    u.foldCase();
    return ToUtf8(u);
}

// Four digits are the least width, not the most: 0x416 prints as U+0416 and 0x1F400 as U+1F400,
// both well within the 16 bytes.
std::string Hex(UChar32 c) {
    char text[16];
    std::snprintf(text, sizeof(text), "U+%04X", static_cast<unsigned>(c));
    return text;
}

// Audits one file; prints its counts and faults; the number of faults, or -1 when it cannot be read.
int AuditFile(const std::string& file, const QuestionLanguage& language, const SignFonts& fonts, float signWidth) {
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return -1;
    }
    const QuestionFileReader::Result read = QuestionFileReader::Read(*text);
    std::vector<Fault> faults;
    // An early stop is recorded as one fault and does not end the audit: the rows in read.rows
    // still go through the checks below.
    if (read.stopped)
        faults.push_back({read.stopLine, "the game's reader stops here (" + std::to_string(read.stopFieldCount) +
                                             " fields)"});
    std::vector<std::string> categories;
    std::map<std::string, int> counts;
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        const TriviaQuestion& row = read.rows[i];
        const int line = static_cast<int>(i) + 1;
        Category category = Category::Flag;
        // Questions that match no category share the name "other", which then counts like a
        // category of its own: two of them in a row are reported as bunched.
        const std::string name = CategoryOfQuestion(language, row.Question, category) ? CategoryName(category) : "other";
        categories.push_back(name);
        ++counts[name];

        std::vector<std::string> answers = {row.GoodAnswer};
        answers.insert(answers.end(), row.AlternateAnswer.begin(), row.AlternateAnswer.end());
        // The good answer and its alternates must make four. Another count is reported in the same
        // words as an empty text, and a row gets this fault once however many answers are empty.
        if (answers.size() != 4 || std::any_of(answers.begin(), answers.end(), [](const std::string& a) { return a.empty(); }))
            faults.push_back({line, "empty answer"});
        std::set<std::string> distinct;
        // insert() reports false when the folded text is already there, so "Paris", "paris",
        // "PARIS" give two faults, one for each repeat. Empty answers are left out because the
        // check above has covered them.
        for (const std::string& a : answers)
            if (!a.empty() && !distinct.insert(Folded(a)).second) faults.push_back({line, "answer '" + a + "' twice"});
        // This is a plain substring test, not one of whole words: a question that mentions Romania
        // with the answer Oman is reported. The test for an empty answer is needed because
        // find("") succeeds in every text.
        if (!row.GoodAnswer.empty() && Folded(row.Question).find(Folded(row.GoodAnswer)) != std::string::npos)
            faults.push_back({line, "the question gives its answer away: '" + row.GoodAnswer + "'"});
        for (const std::string& a : answers) {
            if (a.empty()) continue;
            // Zero means that no glyph is missing. A missing glyph does not skip the size check
            // below, so one answer can get both faults.
            if (const UChar32 missing = fonts.MissingGlyph(a))
                faults.push_back({line, "'" + a + "': the sign's font has no " + Hex(missing)});
            // The fit is judged by the line height the answer gets within the sign's width. A
            // height equal to kMinLineHeight still passes.
            const float height = fonts.LineHeight(a, signWidth);
            if (height < kMinLineHeight) {
                char detail[64];
                std::snprintf(detail, sizeof(detail), " (%.2f, at least %.2f)", static_cast<double>(height),
                              static_cast<double>(kMinLineHeight));
                faults.push_back({line, "'" + a + "' does not fit the trap sign" + detail});
            }
        }
        for (const std::string& f : ScriptFaults(language, row.Question)) faults.push_back({line, f});
        for (const std::string& a : answers)
            for (const std::string& f : ScriptFaults(language, a)) faults.push_back({line, f});
    }
    for (std::size_t i = 0; i + 1 < categories.size(); ++i)
        if (categories[i] == categories[i + 1])
            faults.push_back({static_cast<int>(i) + 2, "two " + categories[i] + " questions in a row"});
    // The window starts at every question, not only at multiples of five: seven questions are
    // checked from 0, 1 and 2, and fewer than five not at all. The categories A A B A B make a set
    // of two, which is a fault on the window's first line.
    for (std::size_t i = 0; i + kLevelLength <= categories.size(); ++i) {
        const std::set<std::string> level(categories.begin() + static_cast<long>(i),
                                          categories.begin() + static_cast<long>(i + kLevelLength));
        if (static_cast<int>(level.size()) < kLeastCategoriesInALevel)
            faults.push_back({static_cast<int>(i) + 1, "five questions in a row from " + std::to_string(level.size()) +
                                                           " categories"});
    }

    std::printf("%s: %zu questions\n", file.c_str(), read.rows.size());
    for (const auto& [name, count] : counts) std::printf("  %-26s %d\n", name.c_str(), count);
    // The checks on neighbouring questions were added after those on single rows, so sorting by
    // line brings them together. Faults on the same line may come out in any order.
    std::sort(faults.begin(), faults.end(), [](const Fault& a, const Fault& b) { return a.line < b.line; });
    for (const Fault& f : faults) std::printf("%s:%d: %s\n", file.c_str(), f.line, f.what.c_str());
    std::printf("  %zu fault(s)\n", faults.size());
    return static_cast<int>(faults.size());
}

// The language of a question file from its name, "Questions<SUFFIX>.<ext>".
const QuestionLanguage* LanguageOfFile(const std::string& file) {
    // Folder and extension are dropped first: "content/QuestionsFR.txt" has the stem "QuestionsFR"
    // and leaves the suffix "FR".
    const std::string stem = fs::path(file).stem().string();
    const std::string prefix = "Questions";
    // rfind with position 0 only matches at the start of the stem. The null result makes Run ask
    // for --language.
    if (stem.rfind(prefix, 0) != 0) return nullptr;
    return FindQuestionLanguage(stem.substr(prefix.size()));
}

// Returns 2 when the command cannot start (bad option, no files, unknown language, no fonts), 1
// when a fault was found or a file could not be read, and 0 otherwise.
int Run(const std::vector<std::string>& input) {
    std::vector<std::string> args = input;
    const QuestionLanguage* forced = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--language") continue;
        // The bound is tested first so that args[i + 1] is not read past the end. The same
        // condition sets `forced`, which stays null for an unknown suffix.
        if (i + 1 >= args.size() || (forced = FindQuestionLanguage(args[i + 1])) == nullptr) {
            std::fprintf(stderr, "audit: --language needs one of US FR DE ESP POR RUS ITA KOR JAP CHIN\n");
            return 2;
        }
        // Option and value are both removed so that only file names remain, wherever the option
        // stood. The loop ends here, so only the first --language is taken as an option.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        break;
    }
    if (args.empty()) {
        std::fprintf(stderr, "usage: quizcrowd-content audit [--language SUFFIX] FILE...\n");
        return 2;
    }
    // Runs parallel to args: languages[i] belongs to args[i]. It is filled for all files before
    // the first audit, so a file of unknown language ends the command before any report is
    // printed.
    std::vector<const QuestionLanguage*> languages;
    for (const std::string& file : args) {
        const QuestionLanguage* language = forced != nullptr ? forced : LanguageOfFile(file);
        if (language == nullptr) {
            std::fprintf(stderr, "%s: cannot tell its language: name it Questions<SUFFIX>.<ext> or give --language\n",
                         file.c_str());
            return 2;
        }
        languages.push_back(language);
    }
    const SignFonts fonts;
    if (!fonts.Ready()) {
        std::fprintf(stderr, "audit: the sign fonts (DejaVu Sans Bold, WenQuanYi Micro Hei) are not installed\n");
        return 2;
    }
    // Answers are measured against the narrowest trap, less the margin.
    const float signWidth = NarrowestTrapWidth() - kSignMargin;
    int total = 0;
    bool unreadable = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const int faults = AuditFile(args[i], *languages[i], fonts, signWidth);
        // The -1 of an unreadable file must stay out of the sum: added to a file with one fault it
        // would give 0 and hide both.
        if (faults < 0)
            unreadable = true;
        else
            total += faults;
    }
    std::printf("%d fault(s) in %zu file(s)\n", total, args.size());
    return total > 0 || unreadable ? 1 : 0;
}

// The constructor of this object adds the command to ContentCommands() during static
// initialization, so Run is reached through that list and not by a direct call.
const RegisterCommand reg{"audit",
                          "audit [--language SUFFIX] FILE...: per file and category, the question counts and "
                          "the faults (answer given away, repeated or empty answers, answers too long for the trap "
                          "sign, Latin letters in Cyrillic or CJK text, English left in other languages, "
                          "categories bunched together); exit 1 when any is found",
                          &Run};

}  // namespace
