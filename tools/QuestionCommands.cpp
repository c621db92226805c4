// Authoring commands for the question files and the translation table. The game converts the question
// files itself when its content loads, so these commands check and show what it will hold; there is no
// stored list to clear.
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "Command.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "questions/QuestionConversion.h"
#include "questions/QuestionFileReader.h"
#include "questions/QuestionLanguage.h"
#include "questions/TranslationTable.h"

namespace {
using Json = nlohmann::ordered_json;

// Invalid UTF-8 in a text is written as the replacement character; the default handler would
// throw. An indent of -1 puts the whole value on one line.
std::string Dump(const Json& j, int indent = -1) {
    return j.dump(indent, ' ', false, Json::error_handler_t::replace);
}

// Writes to `out` when given, else to stdout; false (with a message) when the file cannot be written.
bool Emit(const std::string& text, const std::optional<std::string>& out) {
    if (!out) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return true;
    }
    std::ofstream file(*out, std::ios::binary | std::ios::trunc);
    file << text;
    // Closed before the test, because buffered text may reach the disk only here and a failure
    // then shows in the stream state. A failed open also ends up in the message below.
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot be written\n", out->c_str());
        return false;
    }
    return true;
}

// Takes "--name VALUE" out of args; false when the option has no value.
bool TakeOption(std::vector<std::string>& args, const std::string& name, std::optional<std::string>& value) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        if (i + 1 >= args.size()) return false;
        value = args[i + 1];
        // The end of the range is exclusive: i + 2 removes the name and its value.
        args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
        return true;
    }
    return true;
}

// True when the flag was there; it is removed so that only positional arguments remain to be
// counted.
bool TakeFlag(std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name) continue;
        args.erase(args.begin() + static_cast<long>(i));
        return true;
    }
    return false;
}

// Exit codes are shared by the commands here: 2 for wrong usage, 1 for a failure or a fault in the
// content, 0 otherwise. Rows go to stdout and messages to stderr, so the JSON can be piped on.
int RunCheck(const std::vector<std::string>& args) {
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: quizcrowd-content check FILE\n");
        return 2;
    }
    const std::string& file = args[0];
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 1;
    }
    const QuestionFileReader::Result result = QuestionFileReader::Read(*text);
    // Rows are printed before the stop is looked at, so those parsed ahead of a faulty line are
    // still shown.
    for (const TriviaQuestion& row : result.rows) {
        Json j;
        j["Question"] = row.Question;
        j["GoodAnswer"] = row.GoodAnswer;
        j["AlternateAnswer"] = row.AlternateAnswer;
        j["nameImageQuestion"] = row.nameImageQuestion;
        std::printf("%s\n", Dump(j).c_str());
    }
    if (result.stopped) {
        std::fprintf(stderr, "%s:%d: %d field(s), at least %d are needed; the conversion stops here\n",
                     file.c_str(), result.stopLine, result.stopFieldCount, QuestionFileReader::kMinFields);
        return 1;
    }
    return 0;
}

// Resolves the suffix to a language, converts that language's question file and emits the list
// only when the conversion succeeds.
int RunConvert(const std::vector<std::string>& input) {
    // A copy, since taking options out shortens the list.
    std::vector<std::string> args = input;
    std::optional<std::string> content, out;
    const bool shuffle = TakeFlag(args, "--shuffle");
    // The count is tested last, once the flag and both options are gone and only SUFFIX should be
    // left. In "US --out --shuffle" the flag is taken first, so --out has no value and the usage
    // is shown.
    if (!TakeOption(args, "--content", content) || !TakeOption(args, "--out", out) || args.size() != 1) {
        std::fprintf(stderr,
                     "usage: quizcrowd-content convert SUFFIX [--content DIR] [--out FILE] [--shuffle]\n");
        return 2;
    }
    const std::optional<QuestionLanguage> language = QuestionLanguages::FromSuffix(args[0]);
    if (!language) {
        std::fprintf(stderr, "unknown language suffix '%s' (US FR DE ESP POR RUS ITA KOR JAP CHIN)\n",
                     args[0].c_str());
        return 2;
    }
    // Has to come before the loads and the ContentRoot call below, which should work from the
    // directory given.
    if (content) Resources::SetContentRoot(*content);
    const std::string file =
        QuestionLanguages::DefaultQuestionText(*language) + QuestionLanguages::Info(*language).extension;
    std::vector<TriviaQuestion> staging;
    std::vector<QA_V2> list;
    const QuestionConversion::Options options{shuffle, true, false};
    if (!QuestionConversion::Convert((Resources::ContentRoot() / file).string(), Resources::LoadText(file),
                                     Resources::LoadAllSprites(QuestionConversion::kImageFolder), options,
                                     staging, list))
        return 1;
    // Made an array explicitly, so an empty list is written as [] and not as null.
    Json records = Json::array();
    for (const QA_V2& q : list) {
        Json j;
        j["index"] = q.index;
        j["question"] = q.question;
        j["goodAnswer"] = q.goodAnswer;
        j["wrongAnswer"] = q.wrongAnswer;
        j["questionImageName"] = q.questionImageName;
        records.push_back(std::move(j));
    }
    return Emit(Dump(records, 1) + "\n", out) ? 0 : 1;
}

void PrintLines(const char* what, const std::vector<int>& lines) {
    if (lines.empty()) return;
    std::fprintf(stderr, "%s:", what);
    for (const int line : lines) std::fprintf(stderr, " %d", line);
    std::fprintf(stderr, "\n");
}

// Builds the table, writes it as JSON, then reports on stderr. The table is written even when rows
// are faulty; the exit code tells the caller about them.
int RunPopulateTradKeys(const std::vector<std::string>& input) {
    std::vector<std::string> args = input;
    std::optional<std::string> out;
    const bool trace = TakeFlag(args, "--trace");
    if (!TakeOption(args, "--out", out) || args.size() > 1) {
        std::fprintf(stderr, "usage: quizcrowd-content populate-trad-keys [FILE] [--out FILE] [--trace]\n");
        return 2;
    }
    const std::string file = args.empty() ? (Resources::ContentRoot() / "Traduction.csv").string() : args[0];
    const std::optional<std::string> text = Resources::ReadFile(file);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 1;
    }
    TranslationTable::Dictionary table;
    const TranslationTable::Result result = TranslationTable::Build(*text, file, trace, table);

    // Rows in file order, as the table was filled.
    Json dump = Json::object();
    // The text is split a second time because the order comes from the file, while the values come
    // from the table. A key missing from the table is passed over, and a repeated key keeps its
    // first place: if keys a, b, a, c stop the build at the second a, the output holds a and b.
    for (const std::string_view line : QuestionFileReader::SplitLines(*text)) {
        const std::string key(QuestionFileReader::SplitFields(line).front());
        const auto row = table.find(key);
        if (row != table.end() && !dump.contains(key)) dump[key] = row->second;
    }
    // A failed write ends the command here, before the row count and the line reports.
    if (!Emit(Dump(dump, 1) + "\n", out)) return 1;

    std::fprintf(stderr, "%s: %d row(s) in the table\n", file.c_str(), result.rows);
    PrintLines("blank line(s), the row of the empty key", result.blankLines);
    PrintLines("line(s) with fewer than 10 fields", result.shortLines);
    PrintLines("line(s) with more than 10 fields (a comma inside a text)", result.longLines);
    if (result.stopped)
        std::fprintf(stderr, "%s:%d: key \"%s\" is already in the table; the rows after it are not added\n",
                     file.c_str(), result.stopLine, result.stopKey.c_str());
    // Blank lines are reported but do not count as a fault; a stop, a short line or a long line
    // gives 1.
    return result.stopped || !result.shortLines.empty() || !result.longLines.empty() ? 1 : 0;
}

// Nothing else here refers to RunCheck: constructing this object is what hands over its name, help
// text and function. The two objects below do the same for their commands.
const RegisterCommand regCheck{
    "check",
    "check FILE: parse a question file as the game does; one JSON row a line on stdout; "
    "exit 1 and the line number when a line stops the conversion",
    &RunCheck};
const RegisterCommand regConvert{
    "convert",
    "convert SUFFIX [--content DIR] [--out FILE] [--shuffle]: convert questions/Questions<SUFFIX> with the "
    "question pictures and write the list the game will hold as JSON (stdout by default); the game converts "
    "at load, so there is no stored list and no clear command",
    &RunConvert};
const RegisterCommand regPopulate{
    "populate-trad-keys",
    "populate-trad-keys [FILE] [--out FILE] [--trace]: build the translation table from FILE (default "
    "<content>/Traduction.csv), write it as JSON, report rows and faulty lines on stderr; exit 1 on a fault",
    &RunPopulateTradKeys};
}  // namespace
