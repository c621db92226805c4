/*
 * Turns a GNU gettext .mo file into a map from message id to translated text and answers lookups
 * from it. Load takes the whole file into memory, settles the byte order from the magic number,
 * then walks two parallel tables of length and offset pairs. Each Load first empties the map, so
 * Find answers from the latest one alone.
 */
#include "MessageCatalog.h"

#include <cstdint>
#include <fstream>
#include <sstream>

namespace {

// Builds the value by shifts, so the byte order of the host plays no part. A word that would run
// past the end reads as 0.
std::uint32_t Word(const std::string& data, std::size_t at, bool swapped) {
    if (at + 4 > data.size()) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(data[at + static_cast<std::size_t>(i)]));
        v |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return v;
}

}  // namespace

bool MessageCatalog::Load(const std::string& file) {
    messages.clear();
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string data = ss.str();
    if (data.size() < 28) return false;
    bool swapped = false;
    // Bytes DE 12 04 95 match unswapped, 95 04 12 DE match swapped.
    if (Word(data, 0, false) != 0x950412DEu) {
        if (Word(data, 0, true) != 0x950412DEu) return false;
        swapped = true;
    }
    const std::uint32_t count = Word(data, 8, swapped);
    const std::uint32_t originals = Word(data, 12, swapped);
    const std::uint32_t translations = Word(data, 16, swapped);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t idLength = Word(data, originals + 8 * i, swapped);
        const std::uint32_t idAt = Word(data, originals + 8 * i + 4, swapped);
        const std::uint32_t textLength = Word(data, translations + 8 * i, swapped);
        const std::uint32_t textAt = Word(data, translations + 8 * i + 4, swapped);
        // One entry pointing outside the file discards those already stored, so a failed Load
        // leaves no partial catalog.
        if (static_cast<std::size_t>(idAt) + idLength > data.size() ||
            static_cast<std::size_t>(textAt) + textLength > data.size()) {
            messages.clear();
            return false;
        }
        std::string id = data.substr(idAt, idLength);
        // A message with a context is stored as "context\x04id"; a plural keeps its singular first.
        const std::size_t context = id.find('\x04');
        if (context != std::string::npos) id = id.substr(context + 1);
        std::string text = data.substr(textAt, textLength);
        const std::size_t plural = text.find('\0');
        if (plural != std::string::npos) text.resize(plural);
        // The catalog header has an empty id and is skipped, as is an untranslated message. An id
        // "file\0files" is keyed as "file"; when two contexts share an id, emplace keeps the first
        // text.
        if (!id.empty() && !text.empty()) messages.emplace(id.substr(0, id.find('\0')), text);
    }
    return true;
}

std::string MessageCatalog::Find(const std::string& id) const {
    const auto it = messages.find(id);
    return it == messages.end() ? std::string() : it->second;
}
