/*
 * Finds and reads content files below one root folder, which like the data folder is a
 * process-wide setting with a default that can be replaced. Names for sprites and texts pass
 * IsContentName before being joined to the root, and a rejected or absent name gives an empty
 * result. The sprites built here get a path and a pixel size, not the picture itself; the size
 * comes from the PNG header, so JPEG pictures keep 0 by 0.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {
fs::path& Root() {
    static fs::path root = QC_CONTENT_DIR;
    return root;
}
fs::path& Data() {
    static fs::path data = fs::temp_directory_path() / "quizcrowd-data";
    return data;
}
constexpr std::array<const char*, 3> kPictureExtensions{".png", ".jpg", ".jpeg"};

// Content names are relative paths that stay below the content root: no root, no "..".
bool IsContentName(const std::string& name) {
    if (name.empty()) return false;
    const fs::path p(name);
    // Joining a rooted path with / would discard the content root.
    if (p.has_root_path()) return false;
    for (const fs::path& part : p)
        if (part == "..") return false;
    return true;
}

uint32_t BigEndian32(const unsigned char* b) {
    return (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | uint32_t{b[3]};
}

bool ReadPngSize(const fs::path& p, int& w, int& h) {
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(p, std::ios::binary);
    unsigned char b[24];
    // 24 bytes cover the signature, the length and type of the first chunk, then the width at 16
    // and the height at 20; a shorter file is refused.
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    if (!std::equal(kSignature, kSignature + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
    const uint32_t width = BigEndian32(b + 16), height = BigEndian32(b + 20);
    if (width > INT32_MAX || height > INT32_MAX) return false;
    // Written only once the checks have passed, so a failed read leaves the caller's values alone.
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

Sprite MakeSprite(const fs::path& p) {
    Sprite s{p.stem().string(), p, 0, 0};
    ReadPngSize(p, s.width, s.height);
    return s;
}
}  // namespace

void Resources::SetContentRoot(const fs::path& root) { Root() = root; }
const fs::path& Resources::ContentRoot() { return Root(); }
void Resources::SetDataFolder(const fs::path& folder) { Data() = folder; }
const fs::path& Resources::DataFolder() { return Data(); }

std::optional<Sprite> Resources::LoadSprite(const std::string& folderAndName) {
    if (!IsContentName(folderAndName)) return std::nullopt;
    for (const char* ext : kPictureExtensions) {
        // The extension is appended, not replaced, so a dot within the name survives; with both
        // hero.png and hero.jpg present, the .png is returned.
        const fs::path p = Root() / (folderAndName + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return MakeSprite(p);
    }
    return std::nullopt;
}

std::vector<Sprite> Resources::LoadAllSprites(const std::string& folder) {
    std::vector<Sprite> out = ListSprites(folder);
    // Listing leaves the sizes at 0; here each file is opened to fill them.
    for (Sprite& s : out) ReadPngSize(s.path, s.width, s.height);
    return out;
}

std::vector<Sprite> Resources::ListSprites(const std::string& folder) {
    std::vector<Sprite> out;
    std::error_code ec;
    // An empty folder name stands for the content root itself.
    if (!folder.empty() && !IsContentName(folder)) return out;
    const fs::path dir = Root() / folder;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file(ec)) continue;
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find_if(kPictureExtensions.begin(), kPictureExtensions.end(),
                         [&](const char* e) { return ext == e; }) != kPictureExtensions.end())
            out.push_back(Sprite{entry.path().stem().string(), entry.path(), 0, 0});
    }
    // Directory iteration has no set order, so the names are sorted.
    std::sort(out.begin(), out.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    return out;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    // One read into a string of the file's size; a file still growing is read on to its end.
    std::string text;
    const uintmax_t size = fs::file_size(file, ec);
    if (!ec && size > 0) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        // Keeps just the bytes that arrived, in case the file shrank after its size was taken.
        text.resize(static_cast<size_t>(in.gcount()));
        if (in.bad()) return std::nullopt;
        if (!in.eof()) in.clear();
    }
    // Also does the whole read when the reported size is 0 or unknown; an empty file gives an
    // empty string, not nullopt.
    std::string rest(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) return std::nullopt;
    text += rest;
    return text;
}

std::optional<std::string> Resources::LoadText(const std::string& relativePath) {
    if (!IsContentName(relativePath)) return std::nullopt;
    return ReadFile(Root() / relativePath);
}
