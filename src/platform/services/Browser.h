#pragma once
// Opening a page in the system browser (store page, privacy policy). Only web and mail addresses are
// opened, and never through a shell.
#include <string>
#include <string_view>
#include <vector>

class BrowserOpener {
public:
    virtual ~BrowserOpener() = default;
    // The address is already checked; true when the system took it.
    virtual bool OpenUrl(const std::string& url) = 0;
};

// SDL_OpenURL: hands the address to the desktop's opener.
class SdlBrowser : public BrowserOpener {
public:
    bool OpenUrl(const std::string& url) override;
};

// Test fake: keeps every address it was asked to open.
class RecordingBrowser : public BrowserOpener {
public:
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return succeed;
    }
    std::vector<std::string> opened;
    bool succeed = true;
};

struct Browser {
    static inline const char* kRefused = "BROWSER REFUSED URL: ";
    static inline const char* kFailed = "BROWSER COULD NOT OPEN URL: ";

    // http, https and mailto addresses with no spaces or control characters.
    static bool IsAllowedUrl(std::string_view url);
    // Opens the page with the active opener (Services::Browser()); false and a log line when refused.
    static bool Open(const std::string& url);
};
