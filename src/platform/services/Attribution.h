#pragma once
// The attribution SDK: started once with the app token, the environment and the app secret, then
// tracks milestone events by their tokens.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

enum class AttributionEnvironment { Sandbox, Production };

// The app secret: an id and four parts, configured per app.
struct AttributionSecret {
    std::array<int32_t, 5> parts{};
    bool empty() const {
        for (const int32_t p : parts)
            if (p != 0) return false;
        return true;
    }
};

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void Start(const std::string& appToken, AttributionEnvironment environment,
                       const AttributionSecret& secret) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const std::string& eventToken) = 0;
};

// Local attribution: writes the start and each event into the analytics JSON-lines file.
// The app secret never reaches the file, only whether one was given.
class LocalAttribution : public AttributionService {
public:
    explicit LocalAttribution(std::filesystem::path eventsFile) : eventsFile_(std::move(eventsFile)) {}
    void Start(const std::string& appToken, AttributionEnvironment environment,
               const AttributionSecret& secret) override;
    bool IsStarted() const override { return started_; }
    void TrackEvent(const std::string& eventToken) override;

    static inline const char* kNotStarted = "ATTRIBUTION EVENT BEFORE START: ";
    static inline const char* kNotWritable = "ATTRIBUTION FILE NOT WRITABLE: ";

private:
    std::filesystem::path eventsFile_;
    bool started_ = false;
};

// Test fake.
class RecordingAttribution : public AttributionService {
public:
    void Start(const std::string& token, AttributionEnvironment env, const AttributionSecret& s) override {
        ++startCount;
        appToken = token;
        environment = env;
        secret = s;
    }
    bool IsStarted() const override { return startCount > 0; }
    void TrackEvent(const std::string& eventToken) override { trackedTokens.push_back(eventToken); }

    int startCount = 0;
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Sandbox;
    AttributionSecret secret;
    std::vector<std::string> trackedTokens;
};
