/*
 * Finds pictures and text under a content root and reads whole files from disk. The content root
 * and the data folder are process-wide values that the setters replace, and a load by name uses
 * the root set at that moment. Nothing is cached: a repeated load goes to disk again. Absent files
 * give an empty result instead of an exception.
 */
#include "platform/Resources.h"

#include <algorithm>
#include <array>
#include <fstream>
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

bool ReadPngSize(const fs::path& p, int& w, int& h) {
    std::ifstream in(p, std::ios::binary);
    unsigned char b[24];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return false;
    // The size is stored high byte first: bytes 0, 0, 1, 0 give 256.
    w = (b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19];
    h = (b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23];
    return true;
}

Sprite MakeSprite(const fs::path& p) {
    Sprite s{p.stem().string(), p, 0, 0};
    // For a file that is not a PNG the reader returns before writing, so the size stays 0 by 0.
    ReadPngSize(p, s.width, s.height);
    return s;
}
}  // namespace

void Resources::SetContentRoot(const fs::path& root) { Root() = root; }
const fs::path& Resources::ContentRoot() { return Root(); }
void Resources::SetDataFolder(const fs::path& folder) { Data() = folder; }
const fs::path& Resources::DataFolder() { return Data(); }

std::optional<Sprite> Resources::LoadSprite(const std::string& folderAndName) {
    if (folderAndName.empty() || folderAndName.find("..") != std::string::npos) return std::nullopt;
    for (const char* ext : kPictureExtensions) {
        // The first extension found wins: with both a .png and a .jpg of one name, the .png is
        // used.
        const fs::path p = Root() / (folderAndName + ext);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return MakeSprite(p);
    }
    return std::nullopt;
}

std::vector<Sprite> Resources::LoadAllSprites(const std::string& folder) {
    std::vector<Sprite> out;
    std::error_code ec;
    const fs::path dir = Root() / folder;
    if (!fs::is_directory(dir, ec)) return out;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!entry.is_regular_file()) continue;
        std::string ext = entry.path().extension().string();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (std::find_if(kPictureExtensions.begin(), kPictureExtensions.end(),
                         [&](const char* e) { return ext == e; }) != kPictureExtensions.end())
            out.push_back(MakeSprite(entry.path()));
    }
    // Directory order is unspecified, hence the sort. Names compare as text, so "10" comes before
    // "2".
    std::sort(out.begin(), out.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    return out;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file passes this check and gives an empty string; nullopt is for a file that can't
    // be opened or read.
    if (in.bad()) return std::nullopt;
    return ss.str();
}

std::optional<std::string> Resources::LoadText(const std::string& relativePath) {
    if (relativePath.find("..") != std::string::npos) return std::nullopt;
    return ReadFile(Root() / relativePath);
}
