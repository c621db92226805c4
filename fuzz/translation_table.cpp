// The translation table, its damage report and the UTF-8 check, on any bytes.
#include "FuzzSupport.h"
#include "questions/TranslationTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = FuzzText(data, size);
    TranslationTable::Dictionary table;
    const TranslationTable::Result result = TranslationTable::Build(text, "Traduction.csv", false, table);
    TranslationTable::Report(result, "Traduction.csv");
    if (static_cast<size_t>(result.rows) != table.size()) __builtin_trap();
    for (const auto& [key, row] : table)
        if (row.empty() || row[0] != key || !TranslationTable::IsUtf8(key)) __builtin_trap();
    return 0;
}
