#include "questions/TranslationTable.h"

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
        if (table.count(row[0]) != 0) {
            result.stopped = true;
            result.stopLine = line;
            result.stopKey = row[0];
            Log::Error(kTableStopped + fileLabel + " line " + std::to_string(line) + " : key \"" + row[0] +
                       "\" is already in the table");
            return result;
        }
        if (lines[i].empty())
            result.blankLines.push_back(line);
        else if (row.size() < static_cast<size_t>(kColumns))
            result.shortLines.push_back(line);
        if (row.size() > static_cast<size_t>(kColumns)) result.longLines.push_back(line);
        std::string key = row[0];
        if (traceRows) Log::Error("DICO " + std::to_string(i) + " = " + std::string(lines[i]));
        table.emplace(std::move(key), std::move(row));
        ++result.rows;
    }
    return result;
}
