// The renderer's picture tests: the built game, run headless for a screenshot of each screen in five
// languages, compared with the pictures kept in tests/pictures (checked by eye when they were made)
// within a tolerance, so small changes of anti-aliasing pass and a lost text, a wrong colour or a
// missing piece does not. QC_UPDATE_PICTURES=1 writes the pictures anew instead of comparing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProcessRunner.h"
#include "platform/sdl/PixelImage.h"

namespace {
namespace fs = std::filesystem;

struct PictureCase {
    const char* screen;
    const char* language;
    int languageKey;  // the language button's stored number
    const char* bot;
    float seconds;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.screen << "_" << c.language;
}

struct Difference {
    double mean = 0;          // mean of the channels' absolute differences, 0..1
    double changedShare = 0;  // share of pixels where some channel differs by more than a quarter
};

Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    const size_t pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
    size_t changed = 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int most = 0;
        for (int c = 0; c < 3; ++c) {
            const int diff =
                std::abs(static_cast<int>(a.rgba[i * 4 + c]) - static_cast<int>(b.rgba[i * 4 + c]));
            sum += diff;
            most = std::max(most, diff);
        }
        if (most > 64) ++changed;
    }
    d.mean = sum / (3.0 * 255.0 * static_cast<double>(pixels));
    d.changedShare = static_cast<double>(changed) / static_cast<double>(pixels);
    return d;
}

class Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Pictures, TheScreenLooksAsItWasCheckedByEye) {
    const PictureCase& c = GetParam();
    const std::string name = std::string(c.screen) + "_" + c.language;
    const fs::path work =
        fs::temp_directory_path() / ("qc_picture_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work / "data");
    {
        // A player past the tutorial, in that language.
        std::ofstream prefs(work / "data" / "prefs.json");
        prefs << R"({"floats": {}, "format": "quizcrowd-prefs", "ints": {"LanguageKey": )" << c.languageKey
              << R"(, "IsSetInSettings": 1, "indexQuestion": 0}, )"
              // Today's daily reward taken already, so no popup lies over the title screen.
              << R"("strings": {"LastTimePlayerConnected": "2026-12-23 11:00:00"}, "version": 1})";
        // No advert over the level end (neither the interstitial nor the wheel's rewarded one).
        std::ofstream services(work / "data" / "services.json");
        services << R"({"ads": {"fillRate": 0}})";
    }
    const fs::path shot = work / "shot.png";
    std::vector<std::string> args = {"--data-dir",   (work / "data").string(),
                                     "--seed",       "7",
                                     "--width",      "360",
                                     "--height",     "640",
                                     "--screenshot", shot.string(),
                                     "--seconds",    std::to_string(c.seconds),
                                     // The clock runs with the game's time: the idle chest fills alike.
                                     "--now",        "2026-12-23T12:00:00"};
    if (c.bot[0]) args.insert(args.end(), {"--bot", c.bot});
    const ProcessResult run = RunProgram(QC_BINARY_DIR "/quizcrowd", args, work / "log.txt");
    ASSERT_EQ(run.status, 0) << run.output;
    const auto picture = PixelImage::Load(shot);
    ASSERT_TRUE(picture.has_value());

    const fs::path kept = fs::path(QC_SOURCE_DIR) / "tests" / "pictures" / (name + ".png");
    const char* update = std::getenv("QC_UPDATE_PICTURES");
    if (update && std::string(update) == "1") {
        fs::copy_file(shot, kept, fs::copy_options::overwrite_existing);
        GTEST_SKIP() << "written " << kept;
    }
    const auto reference = PixelImage::Load(kept);
    ASSERT_TRUE(reference.has_value()) << "no kept picture " << kept << " (QC_UPDATE_PICTURES=1 makes it)";
    ASSERT_EQ(picture->width, reference->width);
    ASSERT_EQ(picture->height, reference->height);
    const Difference d = Compare(*picture, *reference);
    EXPECT_LT(d.mean, 0.02) << name << ": the picture differs on the whole (kept: " << kept
                            << ", new: " << shot << ")";
    EXPECT_LT(d.changedShare, 0.03) << name << ": " << d.changedShare * 100 << "% of the pixels changed";
    if (!HasFailure()) fs::remove_all(work);
}

// The language button's numbers: English 0, Korean 4, Japanese 5, Russian 7, Chinese 9.
constexpr struct {
    const char* name;
    int key;
} kLanguages[] = {{"en", 0}, {"ru", 7}, {"ja", 5}, {"ko", 4}, {"zh", 9}};

std::vector<PictureCase> Cases() {
    std::vector<PictureCase> cases;
    for (const auto& l : kLanguages) {
        cases.push_back({"title", l.name, l.key, "", 1.0f});
        cases.push_back({"question", l.name, l.key, "perfect", 4.0f});
        cases.push_back({"falling", l.name, l.key, "wrong", 6.6f});
        cases.push_back({"levelend", l.name, l.key, "perfect", 50.0f});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, Pictures, ::testing::ValuesIn(Cases()), [](const auto& info) {
    return std::string(info.param.screen) + "_" + info.param.language;
});
}  // namespace
