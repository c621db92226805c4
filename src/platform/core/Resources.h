#pragma once
// Content by folder and name (pictures, text files), and the persistent data folder.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct Sprite {
    std::string name;            // the file name without extension
    std::filesystem::path path;  // the picture on disk
    int width = 0, height = 0;   // read from the PNG header
};

struct Resources {
    static void SetContentRoot(const std::filesystem::path& root);
    static const std::filesystem::path& ContentRoot();
    // The folder of saved data (preference store, analytics file, cloud saves).
    static void SetDataFolder(const std::filesystem::path& folder);
    static const std::filesystem::path& DataFolder();

    // A picture by "folder/name" (PNG or JPEG); empty when there is none.
    static std::optional<Sprite> LoadSprite(const std::string& folderAndName);
    // Every picture of a folder, sorted by name.
    static std::vector<Sprite> LoadAllSprites(const std::string& folder);
    // The same list from the folder alone, without opening the pictures (sizes left at 0).
    static std::vector<Sprite> ListSprites(const std::string& folder);
    // A text file by its path below the content root ("levels/game.json"); empty when unreadable.
    static std::optional<std::string> LoadText(const std::string& relativePath);
    // Any file whole (for files outside the content root).
    static std::optional<std::string> ReadFile(const std::filesystem::path& file);
};
