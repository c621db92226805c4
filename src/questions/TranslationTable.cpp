/*
 * Turns the translation file into a table from English text to its row of languages, and records
 * the lines that are damaged. Build works line by line and stops at the first repeated key; Report
 * then turns the collected line numbers into warnings. Short and long rows still enter the table,
 * while lines that are not UTF-8 are skipped.
 */
#include "questions/TranslationTable.h"

#include <cstdint>

#include "platform/core/Log.h"
#include "questions/QuestionFileReader.h"

TranslationTable::Result TranslationTable::Build(std::string_view text, const std::string& fileLabel,
                                                 bool traceRows, Dictionary& table) {
    Result result;
    table.clear();
    const std::vector<std::string_view> lines = QuestionFileReader::SplitLines(text);
    table.reserve(lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::vector<std::string_view> fields = QuestionFileReader::SplitFields(lines[i]);
        std::vector<std::string> row(fields.begin(), fields.end());
        const int line = static_cast<int>(i) + 1;
        // This test comes before the UTF-8 test, so a damaged line with a known key also stops the
        // build. A blank line takes the empty key, so a second one counts as a repeat. Reading
        // row[0] relies on SplitFields giving at least one field.
        if (table.count(row[0]) != 0) {
            result.stopped = true;
            result.stopLine = line;
            result.stopKey = row[0];
            Log::Error(kTableStopped + fileLabel + " line " + std::to_string(line) + " : key \"" + row[0] +
                       "\" is already in the table");
            return result;
        }
        if (!IsUtf8(lines[i])) {
            result.badBytesLines.push_back(line);
            continue;
        }
        if (lines[i].empty())
            result.blankLines.push_back(line);
        else if (row.size() < static_cast<size_t>(kColumns))
            result.shortLines.push_back(line);
        if (row.size() > static_cast<size_t>(kColumns)) result.longLines.push_back(line);
        // The key is copied because the row is moved in whole: its field 0 must remain for lookups
        // of column 0.
        std::string key = row[0];
        if (traceRows) Log::Error("DICO " + std::to_string(i) + " = " + std::string(lines[i]));
        table.emplace(std::move(key), std::move(row));
        ++result.rows;
    }
    return result;
}

// The lead byte tells how many bytes follow, and each of those adds six bits. C3 A9 gives 3, then
// 3 * 64 + 0x29 = 0xE9, which is accepted; C0 AF gives 0x2F, below the least value 0x80 for two
// bytes, and is refused.
bool TranslationTable::IsUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int more = 0;
        uint32_t code = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            more = 1;
            code = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            code = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        // i + more is the index of the sequence's last byte, so it must lie inside the text before
        // the loop reads it.
        if (i + static_cast<size_t>(more) >= text.size()) return false;  // cut in the middle
        for (int k = 1; k <= more; ++k) {
            const auto n = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((n & 0xC0) != 0x80) return false;
            code = (code << 6) | (n & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are no text.
        static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (code < kLeast[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

namespace {
// For 23 lines this writes the first 20 numbers and then " and 3 more", which keeps the warning
// short for a badly damaged file.
std::string LineList(const std::vector<int>& lines) {
    std::string out;
    constexpr size_t kShown = 20;
    for (size_t i = 0; i < lines.size() && i < kShown; ++i) out += (i ? ", " : "") + std::to_string(lines[i]);
    if (lines.size() > kShown) out += " and " + std::to_string(lines.size() - kShown) + " more";
    return out;
}
}  // namespace

// A repeated key is not reported here, since Build logs it when it stops.
void TranslationTable::Report(const Result& result, const std::string& fileLabel) {
    const auto report = [&](const std::vector<int>& lines, const std::string& what) {
        if (!lines.empty())
            Log::Warning(kTableDamaged + fileLabel + ": line(s) " + LineList(lines) + " " + what);
    };
    report(result.shortLines, "have fewer than " + std::to_string(kColumns) +
                                  " columns; their missing languages show nothing");
    report(result.longLines, "have more than " + std::to_string(kColumns) +
                                 " columns (a comma inside a text); their later languages are shifted");
    report(result.badBytesLines, "are not UTF-8 text and are left out");
}
