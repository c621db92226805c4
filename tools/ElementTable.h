#pragma once
// The chemical elements with their symbols and atomic numbers, from the Blue Obelisk element repository
// that Debian's kalzium-data ships; their names in every language come from Kalzium's translations.
#include <string>
#include <vector>

struct ChemicalElement {
    int number = 0;
    std::string symbol;
    std::string englishName;
};

class ElementTable {
public:
    bool Load(const std::string& file = kDefaultFile);
    const std::vector<ChemicalElement>& Elements() const { return elements; }
    static std::string CatalogFile(const std::string& catalogLocale);
    static constexpr const char* kDefaultFile = "/usr/share/libkdeedu/data/elements.xml";

private:
    std::vector<ChemicalElement> elements;
};
