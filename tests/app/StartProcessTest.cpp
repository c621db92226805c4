// The built game's start: a headless run loads none of the window, text, picture, GPU or network
// libraries (they open on their first call), as the dynamic loader itself reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProcessRunner.h"
#include "TestWorld.h"
#include "platform/core/LazyLibraries.h"

namespace {
class StartProcess : public TestWorld {};

TEST_F(StartProcess, AHeadlessRunLoadsNoWindowTextPictureGpuOrNetworkLibrary) {
    if (!LazyLibraries::Enabled()) GTEST_SKIP() << "those libraries are linked directly here";
    // The loader lists every library it maps; the child inherits the setting.
    setenv("LD_DEBUG", "files", 1);
    const ProcessResult r = RunProgram(QC_BINARY_DIR "/quizcrowd",
                                       {"--headless", "--seconds", "2", "--data-dir", (dataDir() / "data").string()},
                                       dataDir() / "log.txt");
    unsetenv("LD_DEBUG");
    ASSERT_EQ(r.status, 0) << r.output;
    ASSERT_NE(r.output.find("libicuuc.so"), std::string::npos) << "the loader's list is missing:\n" << r.output;
    for (const char* lib : {"libSDL2-2.0.so", "libSDL2_ttf", "libSDL2_image", "libfontconfig", "libEGL",
                            "libGLESv2", "libcurl"}) {
        SCOPED_TRACE(lib);
        EXPECT_EQ(r.output.find(lib), std::string::npos);
    }
}
}  // namespace
