#pragma once
// HTTP GET for the game's outside requests (geolocation, question feed). Replies always arrive on the
// main thread, at an Engine::Step after the request was made, never inside Get itself.
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpError {
    bool isNetworkError = false;  // no HTTP reply: refused, timed out, TLS failure, garbage, too large
    bool isHttpError = false;     // a reply with status 400 or more
    std::string errorText;
};

struct HttpResponse {
    long status = 0;  // 0 when no reply came
    std::string body;
    HttpError error;
    bool ok() const { return !error.isNetworkError && !error.isHttpError; }
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;
using HttpDone = std::function<void(const HttpResponse&)>;

struct HttpRequest {
    std::string url;
    HttpHeaders headers;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    // done runs exactly once on the main thread, unless the client or the engine goes away first.
    virtual void Get(const std::string& url, const HttpHeaders& headers, HttpDone done) = 0;
    void Get(const std::string& url, HttpDone done) { Get(url, {}, std::move(done)); }

    // Only http and https addresses are fetched.
    static bool IsAllowedUrl(const std::string& url);
    // Header names and values that cannot smuggle extra header lines.
    static bool IsSafeHeader(const std::pair<std::string, std::string>& header);
};

struct CurlHttpSettings {
    long connectTimeoutSeconds = 10;
    long timeoutSeconds = 30;
    size_t maxReplyBytes = 4 * 1024 * 1024;
    size_t maxQueuedRequests = 64;
    long maxRedirects = 5;
    // An extra certificate bundle to trust instead of the system's (empty: the system's store).
    std::string caFile;
};

// libcurl on one worker thread. TLS peers and host names are always verified (VERIFYPEER on,
// VERIFYHOST 2) against the system's certificate store; only http and https are allowed, redirects
// included; replies above maxReplyBytes are cut off as network errors.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    using HttpClient::Get;
    void Get(const std::string& url, const HttpHeaders& headers, HttpDone done) override;

    // Cancels transfers, joins the worker and drops every completion not yet delivered.
    void Shutdown();
    // Tests: blocks until the worker has finished every queued request (replies still wait for a step).
    bool WaitUntilIdle(std::chrono::milliseconds limit);

    static inline const char* kNoEngine = "HTTP REPLY (no engine is running)";
    static inline const char* kUnsupportedUrl = "unsupported URL (only http and https are fetched)";
    static inline const char* kInvalidHost = "the host is in the reserved .invalid domain, which never resolves";
    static inline const char* kUnsafeHeader = "unsafe request header (line breaks are not allowed)";
    static inline const char* kTooManyRequests = "too many HTTP requests waiting";
    static inline const char* kShutDown = "HTTP client is shut down";

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
};

// Test fake: records each request and answers with the reply set for its URL at the next step.
class RecordingHttpClient : public HttpClient {
public:
    RecordingHttpClient();
    using HttpClient::Get;
    void Get(const std::string& url, const HttpHeaders& headers, HttpDone done) override;

    void SetReply(const std::string& url, HttpResponse reply) { replies_[url] = std::move(reply); }
    void SetReply(const std::string& url, long status, std::string body);
    // The reply for URLs without one of their own (default: a network error, as offline).
    void SetDefaultReply(HttpResponse reply) { defaultReply_ = std::move(reply); }
    // While held, replies wait until ReleaseHeld (a request in flight).
    void SetHold(bool hold) { hold_ = hold; }
    void ReleaseHeld();

    const std::vector<HttpRequest>& requests() const { return requests_; }
    size_t heldCount() const { return held_.size(); }
    void Clear();

    static inline const char* kNoReply = "no reply set for this URL";

private:
    void Deliver(HttpResponse reply, HttpDone done);

    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::map<std::string, HttpResponse> replies_;
    HttpResponse defaultReply_;
    std::vector<HttpRequest> requests_;
    std::vector<std::pair<HttpResponse, HttpDone>> held_;
    bool hold_ = false;
};
