#pragma once
// A GNU gettext message catalog (.mo file) read whole: the translations data packages ship for their
// names (element names, city names) in every language.
#include <map>
#include <string>

class MessageCatalog {
public:
    // Reads the catalog; false (and an empty catalog) when the file is missing or not a catalog.
    bool Load(const std::string& file);
    // The translation of `id`, empty when the catalog has none.
    std::string Find(const std::string& id) const;
    std::size_t Size() const { return messages.size(); }

private:
    std::map<std::string, std::string> messages;
};
