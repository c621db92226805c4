#pragma once
// Builds the translation table from the translation file: one row a line, cut at every comma with no
// quoting; field 0 is the key (the English text), fields 1 to 9 the other languages in number order.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TranslationTable {
public:
    using Dictionary = std::unordered_map<std::string, std::vector<std::string>>;
    static constexpr int kColumns = 10;
    static inline const std::string kTableStopped = "TRANSLATION TABLE STOPPED : ";

    struct Result {
        int rows = 0;          // rows added
        bool stopped = false;  // a key was already in the table
        int stopLine = 0;      // that line, from 1
        std::string stopKey;
        std::vector<int> blankLines;  // lines (from 1) that are empty: the row of the empty key
        std::vector<int> shortLines;  // other lines with fewer than kColumns fields
        std::vector<int> longLines;   // lines with more: a comma inside a text
        std::vector<int> badBytesLines;  // lines that are not UTF-8 text: left out of the table
    };

    // Empties `table`, then adds every row under its key in file order (the whole row is the value).
    // A repeated key stops the build and the rows before it stay. With `traceRows`, logs
    // "DICO " + row + " = " + the row after each one, as the authoring command does.
    static Result Build(std::string_view text, const std::string& fileLabel, bool traceRows,
                        Dictionary& table);

    // Logs one warning per kind of damage the build found, naming the file and its lines (the good rows
    // are in the table all the same).
    static void Report(const Result& result, const std::string& fileLabel);
    static inline const std::string kTableDamaged = "Translation table ";
    static bool IsUtf8(std::string_view text);
};
