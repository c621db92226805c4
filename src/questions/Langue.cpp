/*
 * Holds the fixed table of interface languages. A language's position in Names() fixes its number
 * and its default flag, so the order must not change on its own.
 */
#include "questions/Langue.h"

const std::array<std::string, 10>& Langue::Names() {
    static const std::array<std::string, 10> names{"English",  "German",     "Spanish", "Italian", "Korean",
                                                   "Japanese", "Portuguese", "Russian", "French",  "Chinese"};
    return names;
}

int Langue::NumberOf(std::string_view name) {
    // "French" sits at index 8 and gives 9.
    const auto& names = Names();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i) + 1;
    return -1;
}

std::vector<Langue> Langue::DefaultList() {
    // Runs parallel to Names(): index 8 pairs "French" with "flags/fr". A new language needs an
    // entry in both.
    static const std::array<const char*, 10> flags{"flags/us", "flags/de", "flags/es", "flags/it",
                                                   "flags/kr", "flags/jp", "flags/pt", "flags/ru",
                                                   "flags/fr", "flags/cn"};
    std::vector<Langue> list;
    for (size_t i = 0; i < Names().size(); ++i) {
        const std::string& name = Names()[i];
        const bool cjk = name == "Korean" || name == "Japanese" || name == "Chinese";
        list.push_back(Langue{name, flags[i], cjk ? "cjk" : "latin"});
    }
    return list;
}
