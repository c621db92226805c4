// Opening pages: only web and mail addresses reach the opener.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/services/Browser.h"

namespace {
class BrowserTest : public TestWorld {};

TEST_F(BrowserTest, OnlyWebAndMailAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/privacy", true},
        {"http://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/store", true},
        {"mailto:support@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=app", false},
        {"ftp://example.org/", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {"-https://example.org", false},
    };
    for (const auto& [url, allowed] : cases) {
        SCOPED_TRACE(url);
        // Both records are emptied for each case, so the size and the message below belong to this
        // address alone.
        browser().opened.clear();
        Log::ClearSink();
        EXPECT_EQ(Browser::Open(url), allowed);
        EXPECT_EQ(browser().opened.size(), allowed ? 1u : 0u);
        // The refusal is logged exactly when the address is not opened; an accepted one must not
        // log it.
        EXPECT_EQ(Log::Contains(Browser::kRefused), !allowed);
    }
}

TEST_F(BrowserTest, AFailedOpenIsLoggedAndReported) {
    // The address passes the check but the opener fails, which has its own message, apart from a
    // refusal.
    browser().succeed = false;
    EXPECT_FALSE(Browser::Open("https://example.org/"));
    EXPECT_TRUE(Log::Contains(Browser::kFailed));
}
}  // namespace
