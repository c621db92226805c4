// Content by folder and name: text files, pictures with their size, whole folders; nothing outside.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Resources.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// The header of a PNG picture of the given size (all the loader reads).
std::string PngHeader(uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is passed because the literal begins with zero bytes, at which a plain conversion
    // would stop. It holds the chunk length, 13, and the chunk name.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes with the high byte first: 320 is 0x140 and becomes 00 00 01 40.
    for (const uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xFF);
    // These five bytes complete the 13 announced above: 4 for the width, 4 for the height and 5
    // here.
    b += std::string("\x08\x06\0\0\0", 5);
    return b;
}

class ResourcesTest : public TestWorld {
public:
    // The content folder sits inside the data folder, with secret.txt beside it, so that the tests
    // have a real file just outside the root to ask for.
    ResourcesTest() : root_(dataDir() / "content") {
        Write("levels/game.json", R"({"questionCount": 12})");
        Write("ImageQuestions_Sprites/tower.png", PngHeader(320, 240));
        Write("ImageQuestions_Sprites/Anchor.PNG", PngHeader(16, 8));
        Write("ImageQuestions_Sprites/bridge.jpg", "\xFF\xD8\xFF\xE0 jpeg");
        Write("ImageQuestions_Sprites/notes.txt", "not a picture");
        Write("ImageQuestions_Sprites/wide.png", PngHeader(0x80000000u, 4));  // impossible size
        Write("Flags/fra.png", PngHeader(64, 48));
        std::ofstream(dataDir() / "secret.txt") << "player data";
        Resources::SetContentRoot(root_);
    }
    // The root is shared by the whole process, so it is put back for the tests that run
    // afterwards.
    ~ResourcesTest() override { Resources::SetContentRoot(QC_CONTENT_DIR); }

    // Creates the folders on the way, so a test can also add files after the root has been set.
    void Write(const std::string& rel, const std::string& bytes) {
        fs::create_directories((root_ / rel).parent_path());
        std::ofstream(root_ / rel, std::ios::binary) << bytes;
    }

    fs::path root_;
};

TEST_F(ResourcesTest, LoadTextReadsAFileBelowTheRoot) {
    EXPECT_EQ(Resources::LoadText("levels/game.json"), R"({"questionCount": 12})");
    EXPECT_EQ(Resources::LoadText("levels/missing.json"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("levels"), std::nullopt) << "a folder is not a text";
}

TEST_F(ResourcesTest, LoadSpriteFindsAPictureByFolderAndName) {
    // The name carries no extension; the loader finds the file type itself and reports the full
    // path it used.
    const auto tower = Resources::LoadSprite("ImageQuestions_Sprites/tower");
    ASSERT_TRUE(tower);
    EXPECT_EQ(tower->name, "tower");
    EXPECT_EQ(tower->width, 320);
    EXPECT_EQ(tower->height, 240);
    EXPECT_EQ(tower->path, root_ / "ImageQuestions_Sprites/tower.png");

    const auto bridge = Resources::LoadSprite("ImageQuestions_Sprites/bridge");
    ASSERT_TRUE(bridge) << "JPEG pictures load too";
    // Width 0 stands for a size that was not read. It does not stop the picture from loading.
    EXPECT_EQ(bridge->width, 0);

    const auto wide = Resources::LoadSprite("ImageQuestions_Sprites/wide");
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->width, 0) << "a size that cannot be is not read";

    // The folder does hold notes.txt, but it is not a picture, so it counts as not found.
    EXPECT_EQ(Resources::LoadSprite("ImageQuestions_Sprites/notes"), std::nullopt);
    EXPECT_EQ(Resources::LoadSprite("ImageQuestions_Sprites/none"), std::nullopt);
    EXPECT_EQ(Resources::LoadSprite(""), std::nullopt);
}

TEST_F(ResourcesTest, LoadAllSpritesListsAFolderSortedByName) {
    const std::vector<Sprite> all = Resources::LoadAllSprites("ImageQuestions_Sprites");
    std::vector<std::string> names;
    for (const Sprite& s : all) names.push_back(s.name);
    // "Anchor" is listed although its extension is in capitals, and "wide" although its size is
    // unusable; notes.txt is left out.
    EXPECT_EQ(names, (std::vector<std::string>{"Anchor", "bridge", "tower", "wide"}));
    EXPECT_EQ(all[0].width, 16);
    EXPECT_TRUE(Resources::LoadAllSprites("Missing").empty());
}

TEST_F(ResourcesTest, ListSpritesGivesTheSameListWithoutReadingSizes) {
    const std::vector<Sprite> all = Resources::LoadAllSprites("ImageQuestions_Sprites");
    const std::vector<Sprite> listed = Resources::ListSprites("ImageQuestions_Sprites");
    ASSERT_EQ(listed.size(), all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(listed[i].name, all[i].name);
        EXPECT_EQ(listed[i].path, all[i].path);
        // Zero even for pictures whose size LoadAllSprites does report, such as the 320 of
        // "tower".
        EXPECT_EQ(listed[i].width, 0);
    }
    EXPECT_TRUE(Resources::ListSprites("Missing").empty());
    EXPECT_TRUE(Resources::ListSprites("..").empty());
}

TEST_F(ResourcesTest, NothingOutsideTheContentRootIsReachable) {
    // The secret file exists, so a missing result below means the path was refused and not merely
    // that nothing was there. The extension is left off here and added for the text lookup.
    const std::string outside = (dataDir() / "secret").string();
    for (const std::string& name : {std::string("../secret.txt"), std::string("levels/../../secret.txt"),
                                    outside + ".txt", std::string("/etc/hostname")})
        EXPECT_EQ(Resources::LoadText(name), std::nullopt) << name;
    // A valid picture is placed outside the root for the same reason: a loader that followed these
    // names would return it.
    fs::copy_file(root_ / "Flags/fra.png", dataDir() / "outside.png");
    for (const std::string& name : {std::string("../outside"), (dataDir() / "outside").string()})
        EXPECT_EQ(Resources::LoadSprite(name), std::nullopt) << name;
    // This names the data folder, which now holds outside.png, so a listing that escaped the root
    // would not come back empty.
    EXPECT_TRUE(Resources::LoadAllSprites("..").empty());
    EXPECT_TRUE(Resources::LoadAllSprites("Flags/..").empty());
    EXPECT_TRUE(Resources::LoadAllSprites(dataDir().string()).empty());
    // Names that merely contain dots are fine.
    Write("levels/v1..2.json", "ok");
    EXPECT_EQ(Resources::LoadText("levels/v1..2.json"), "ok");
}

TEST_F(ResourcesTest, ReadFileAndDataFolder) {
    // ReadFile takes a path as it stands and is not bound to the content root, so it opens the
    // same file that LoadText refuses.
    EXPECT_EQ(Resources::ReadFile(dataDir() / "secret.txt"), "player data");
    EXPECT_EQ(Resources::ReadFile(dataDir() / "none.txt"), std::nullopt);
    EXPECT_EQ(Resources::DataFolder(), dataDir());
}

}  // namespace
