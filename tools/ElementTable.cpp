/*
 * Reads the chemical elements from an XML file by searching the text for known markers instead of
 * parsing it. Load cuts out one atom block at a time, takes number, symbol and English name from
 * it, and leaves the complete elements sorted by number.
 */
#include "ElementTable.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace {

// The value of `attribute="..."` in `tag`, empty when it has none.
std::string Attribute(const std::string& tag, const std::string& attribute) {
    // The quote is part of the key, so the value starts right behind it: for "value", the tag
    // <label value="H" gives H.
    const std::string key = attribute + "=\"";
    const std::size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const std::size_t end = tag.find('"', at + key.size());
    return end == std::string::npos ? std::string() : tag.substr(at + key.size(), end - at - key.size());
}

}  // namespace

bool ElementTable::Load(const std::string& file) {
    elements.clear();
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string xml = ss.str();
    // The space after "atom" keeps longer tag names such as <atomArray> from matching.
    for (std::size_t at = xml.find("<atom "); at != std::string::npos; at = xml.find("<atom ", at + 1)) {
        const std::size_t end = xml.find("</atom>", at);
        if (end == std::string::npos) break;
        const std::string atom = xml.substr(at, end - at);
        ChemicalElement e;
        const std::string numberKey = "dictRef=\"bo:atomicNumber\">";
        const std::size_t n = atom.find(numberKey);
        // atoi stops at the first character that is no digit, so "8</scalar>" gives 8. Without the
        // key the number stays 0 and the element is dropped below.
        if (n != std::string::npos) e.number = std::atoi(atom.c_str() + n + numberKey.size());
        for (std::size_t l = atom.find("<label "); l != std::string::npos; l = atom.find("<label ", l + 1)) {
            // Cutting the tag at its '>' keeps Attribute from finding a value that belongs to a
            // later label.
            const std::string tag = atom.substr(l, atom.find('>', l) - l);
            const std::string ref = Attribute(tag, "dictRef");
            if (ref == "bo:symbol") e.symbol = Attribute(tag, "value");
            if (ref == "bo:name" && Attribute(tag, "xml:lang") == "en") e.englishName = Attribute(tag, "value");
        }
        if (e.number > 0 && !e.symbol.empty() && !e.englishName.empty()) elements.push_back(e);
    }
    std::sort(elements.begin(), elements.end(),
              [](const ChemicalElement& a, const ChemicalElement& b) { return a.number < b.number; });
    // A file that cannot be opened leaves the text empty and so ends here too, like a file without
    // elements.
    if (elements.empty()) {
        Log::Error("ELEMENT TABLE: NO ELEMENTS IN " + file + " (install kalzium-data)");
        return false;
    }
    return true;
}

std::string ElementTable::CatalogFile(const std::string& catalogLocale) {
    return "/usr/share/locale/" + catalogLocale + "/LC_MESSAGES/kalzium.mo";
}
