/*
 * Fetches URLs with libcurl on one worker thread and gives the replies back on the main thread. A
 * request gets an id, its callback stays in pending, and the job goes through jobs to the worker,
 * whose result returns through finished; a frame pump then matches ids to callbacks. Requests
 * refused up front skip the worker but take the same way back. The mutex guards the queues and
 * flags the two threads share, while pending belongs to the main thread alone. A recording fake
 * answers from preset replies instead.
 */
#include "platform/services/Http.h"

#include <algorithm>
#include <cctype>

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

namespace {
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

HttpResponse NetworkError(std::string text) {
    HttpResponse r;
    r.error.isNetworkError = true;
    r.error.errorText = std::move(text);
    return r;
}

struct ReplySink {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* cancel = nullptr;
};

size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<ReplySink*>(user);
    const size_t bytes = size * count;
    // A reply of exactly maxBytes still fits. With the default limit of 4194304 and 4194300 bytes
    // held, a chunk of 8 makes 4194308 and ends the transfer without being stored.
    if (sink->body.size() + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    sink->body.append(data, bytes);
    return bytes;
}

// Nonzero makes libcurl abort with CURLE_ABORTED_BY_CALLBACK, which is how Shutdown gets a running
// transfer to end before its timeout.
int CheckCancel(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<ReplySink*>(user)->cancel->load() ? 1 : 0;
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

bool HttpClient::IsAllowedUrl(const std::string& url) {
    size_t prefix = 0;
    if (StartsWithNoCase(url, "https://"))
        prefix = 8;
    else if (StartsWithNoCase(url, "http://"))
        prefix = 7;
    else
        return false;
    if (url.size() <= prefix) return false;
    // Without the cast, bytes from 0x80 up would be negative where char is signed and be refused
    // as control characters; with it they pass.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

// The name may not hold a colon, since Perform joins name and value with ": " and an earlier colon
// would move the split. The value may be empty and may hold spaces and tabs.
bool HttpClient::IsSafeHeader(const std::pair<std::string, std::string>& header) {
    if (header.first.empty()) return false;
    for (const char c : header.first)
        if (static_cast<unsigned char>(c) <= 0x20 || c == ':' || c == 0x7f) return false;
    for (const char c : header.second)
        if (c == '\r' || c == '\n' || c == '\0') return false;
    return true;
}

// ---------------------------------------------------------------------------------------------------

struct CurlHttpClient::Impl {
    struct Job {
        uint64_t id = 0;
        HttpRequest request;
    };
    struct Finished {
        uint64_t id = 0;
        HttpResponse response;
    };

    explicit Impl(CurlHttpSettings s) : settings(std::move(s)) {}

    HttpResponse Perform(const HttpRequest& request);
    void WorkerLoop();
    bool DeliverFinished();

    const CurlHttpSettings settings;

    // Shared with the worker, under mutex.
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    std::vector<Finished> finished;
    // True from the moment a job leaves jobs until its result is stored, with both changes made
    // under the mutex, so an empty queue alone does not mean idle.
    bool busy = false;
    bool stopping = false;
    // Atomic because the transfer reads it while the worker does not hold the mutex.
    std::atomic<bool> cancel{false};
    std::thread worker;

    // Main thread only.
    std::map<uint64_t, HttpDone> pending;
    uint64_t nextId = 1;
    bool shutDown = false;
    std::unique_ptr<FramePump> pump;
};

namespace {
// Trailing dots are dropped first, so "Foo.Invalid." becomes "foo.invalid" and matches on its last
// 8 characters. The dot in the compared suffix keeps "notinvalid" out.
bool IsInvalidDomain(std::string h) {
    std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return std::tolower(c); });
    while (!h.empty() && h.back() == '.') h.pop_back();
    return h == "invalid" || (h.size() > 8 && h.compare(h.size() - 8, 8, ".invalid") == 0);
}

enum class PlainHost { Invalid, Other, Unsure };

// The host of an allowed address made only of letters, digits, dots and dashes, with at most a port
// number: read here, so checking it does not open the network library. Anything else (user names,
// brackets, escapes, odd ports) is Unsure and left to libcurl's parser.
PlainHost ReadPlainHost(const std::string& url) {
    const size_t start = url.find("://");
    if (start == std::string::npos) return PlainHost::Unsure;
    const size_t hostStart = start + 3;
    const size_t end = std::min(url.find_first_of("/?#", hostStart), url.size());
    const std::string authority = url.substr(hostStart, end - hostStart);
    const size_t colon = authority.find(':');
    const std::string host = authority.substr(0, colon);
    if (host.empty()) return PlainHost::Unsure;
    for (const char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return PlainHost::Unsure;
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        // At most five digits keep std::stoi below within range, so it cannot throw. This also
        // stops "me:pw@host", whose "port" is "pw@host" with 7 characters, from passing "me" off
        // as the host.
        if (port.empty() || port.size() > 5) return PlainHost::Unsure;
        for (const char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c))) return PlainHost::Unsure;
        if (std::stoi(port) > 65535) return PlainHost::Unsure;
    }
    return IsInvalidDomain(host) ? PlainHost::Invalid : PlainHost::Other;
}

// True for a host in the reserved ".invalid" domain, which never resolves: such a request fails at
// once, without asking the name server (an unconfigured service address uses it).
bool IsReservedInvalidHost(const std::string& url) {
    if (const PlainHost plain = ReadPlainHost(url); plain != PlainHost::Unsure) return plain == PlainHost::Invalid;
    CURLU* const parsed = curl_url();
    if (!parsed) return false;
    bool invalid = false;
    char* host = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK && host) {
        invalid = IsInvalidDomain(host);
    }
    curl_free(host);
    curl_url_cleanup(parsed);
    return invalid;
}
}  // namespace

HttpResponse CurlHttpClient::Impl::Perform(const HttpRequest& request) {
    if (IsReservedInvalidHost(request.url)) return NetworkError(CurlHttpClient::kInvalidHost);
    InitCurlOnce();  // the network library is opened by the first request that goes out
    CURL* const curl = curl_easy_init();
    if (!curl) return NetworkError("could not start a transfer");
    ReplySink sink;
    sink.maxBytes = settings.maxReplyBytes;
    sink.cancel = &cancel;
    // libcurl writes into it during the transfer; starting empty lets a failure without text fall
    // back to curl_easy_strerror.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    curl_slist* headers = nullptr;
    for (const auto& [name, value] : request.headers)
        headers = curl_slist_append(headers, (name + ": " + value).c_str());
    // No 100-continue handshake: a GET has no body to hold back.
    headers = curl_slist_append(headers, "Expect:");

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // IsAllowedUrl saw only the first address; this holds redirect targets to the same two
    // schemes.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, settings.maxRedirects);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, settings.connectTimeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, settings.timeoutSeconds);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "QuizCrowd/1.0");
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &WriteReply);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Progress calls are off by default; without this CheckCancel would not run and Shutdown would
    // have to wait the transfer out.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &CheckCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &sink);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);

    const CURLcode rc = curl_easy_perform(curl);
    HttpResponse response;
    if (rc != CURLE_OK) {
        // Tested before rc, because the stop in WriteReply arrives here as a plain write error
        // whose text would not tell the cause.
        if (sink.tooLarge)
            response = NetworkError("reply larger than " + std::to_string(settings.maxReplyBytes) + " bytes");
        else if (rc == CURLE_ABORTED_BY_CALLBACK)
            response = NetworkError("request cancelled");
        else
            response = NetworkError(errorBuffer[0] ? errorBuffer : curl_easy_strerror(rc));
    } else {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        response.status = status;
        response.body = std::move(sink.body);
        if (status >= 400) {
            response.error.isHttpError = true;
            response.error.errorText = "HTTP error " + std::to_string(status);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

void CurlHttpClient::Impl::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
        }
        HttpResponse response = Perform(job.request);
        {
            std::lock_guard<std::mutex> lock(mutex);
            busy = false;
            if (!stopping) finished.push_back({job.id, std::move(response)});
        }
        idle.notify_all();
    }
}

// Main thread, once per step while requests wait: hands finished replies to their callbacks.
bool CurlHttpClient::Impl::DeliverFinished() {
    std::vector<Finished> ready;
    {
        // Swapping under the lock and calling back outside it lets a callback call Get, which
        // takes the same mutex. A reply added meanwhile waits for the next delivery.
        std::lock_guard<std::mutex> lock(mutex);
        ready.swap(finished);
    }
    for (auto& f : ready) {
        const auto it = pending.find(f.id);
        if (it == pending.end()) continue;  // dropped: its engine went away, or shut down
        const HttpDone done = std::move(it->second);
        // Erased before the call, so the id cannot be delivered twice and the callback may itself
        // change pending through Get or Shutdown.
        pending.erase(it);
        if (done) done(f.response);
    }
    return !pending.empty();
}

CurlHttpClient::CurlHttpClient(CurlHttpSettings settings)
    : impl_(std::make_shared<Impl>(std::move(settings))) {
    // Impl owns the pump, so a shared_ptr captured by the pump's lambdas would form a cycle.
    // Locking weak also keeps Impl alive while a callback destroys the client.
    const std::weak_ptr<Impl> weak = impl_;
    impl_->pump = std::make_unique<FramePump>(
        [weak] {
            const auto self = weak.lock();
            return self && self->DeliverFinished();
        },
        [weak] {
            // The engine that would have run these callbacks is gone: they are dropped, not run later.
            if (const auto self = weak.lock()) self->pending.clear();
        });
    // The raw pointer stays valid because the destructor's Shutdown joins the thread before impl_
    // is released.
    Impl* const raw = impl_.get();
    impl_->worker = std::thread([raw] { raw->WorkerLoop(); });
}

CurlHttpClient::~CurlHttpClient() {
    Shutdown();
}

void CurlHttpClient::Get(const std::string& url, const HttpHeaders& headers, HttpDone done) {
    Impl& impl = *impl_;
    if (!Engine::Current()) {
        Log::Error(std::string("NO ENGINE TO DELIVER ") + kNoEngine);
        return;
    }
    const uint64_t id = impl.nextId++;
    impl.pending[id] = std::move(done);
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        bool safeHeaders = true;
        for (const auto& h : headers) safeHeaders = safeHeaders && IsSafeHeader(h);
        // A refusal is queued like a reply, so done is not called from inside Get. The shut-down
        // test comes first, since no worker is left to serve even a good request.
        if (impl.shutDown)
            impl.finished.push_back({id, NetworkError(kShutDown)});
        else if (!IsAllowedUrl(url))
            impl.finished.push_back({id, NetworkError(kUnsupportedUrl)});
        else if (!safeHeaders)
            impl.finished.push_back({id, NetworkError(kUnsafeHeader)});
        else if (IsReservedInvalidHost(url))
            // Answered here rather than by the worker, so the failure lands at the next step whatever
            // the worker is doing (a headless run's trace does not depend on thread timing).
            impl.finished.push_back({id, NetworkError(kInvalidHost)});
        else if (impl.jobs.size() >= impl.settings.maxQueuedRequests)
            impl.finished.push_back({id, NetworkError(kTooManyRequests)});
        else {
            // The limit counts waiting jobs, not the running one: with the default of 64 waiting,
            // the next is refused even though one more is in transfer.
            impl.jobs.push_back({id, HttpRequest{url, headers}});
            queued = true;
        }
    }
    if (queued) impl.wake.notify_one();
    // Needed for refusals too, as they wait in finished for the same pump.
    impl.pump->Wake();
}

// May be called twice: the worker is then no longer joinable and the rest only clears. Get can
// still be called afterwards and answers with kShutDown.
void CurlHttpClient::Shutdown() {
    Impl& impl = *impl_;
    {
        std::lock_guard<std::mutex> lock(impl.mutex);
        impl.stopping = true;
        impl.jobs.clear();
    }
    // Set before the join; otherwise the join would wait for the running transfer to end by
    // itself.
    impl.cancel = true;
    impl.wake.notify_all();
    if (impl.worker.joinable()) impl.worker.join();
    impl.idle.notify_all();
    impl.shutDown = true;
    impl.pending.clear();
    std::lock_guard<std::mutex> lock(impl.mutex);
    impl.finished.clear();
}

// Returns false if limit runs out first. A stopped client counts as idle, so a waiter does not
// hang on through a shutdown.
bool CurlHttpClient::WaitUntilIdle(std::chrono::milliseconds limit) {
    Impl& impl = *impl_;
    std::unique_lock<std::mutex> lock(impl.mutex);
    return impl.idle.wait_for(lock, limit,
                              [&impl] { return impl.stopping || (impl.jobs.empty() && !impl.busy); });
}

// ---------------------------------------------------------------------------------------------------

RecordingHttpClient::RecordingHttpClient() {
    defaultReply_ = NetworkError(kNoReply);
}

void RecordingHttpClient::SetReply(const std::string& url, long status, std::string body) {
    HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    if (status >= 400) {
        r.error.isHttpError = true;
        r.error.errorText = "HTTP error " + std::to_string(status);
    }
    replies_[url] = std::move(r);
}

// The reply is chosen now, so a SetReply made while the request is held does not change it. A
// refused address overrides any reply set for it, and the request is recorded all the same.
void RecordingHttpClient::Get(const std::string& url, const HttpHeaders& headers, HttpDone done) {
    requests_.push_back({url, headers});
    const auto it = replies_.find(url);
    HttpResponse reply = it != replies_.end() ? it->second : defaultReply_;
    if (!IsAllowedUrl(url)) reply = NetworkError(CurlHttpClient::kUnsupportedUrl);
    if (hold_)
        held_.emplace_back(std::move(reply), std::move(done));
    else
        Deliver(std::move(reply), std::move(done));
}

void RecordingHttpClient::ReleaseHeld() {
    auto held = std::move(held_);
    held_.clear();
    for (auto& [reply, done] : held) Deliver(std::move(reply), std::move(done));
}

void RecordingHttpClient::Clear() {
    requests_.clear();
    held_.clear();
}

void RecordingHttpClient::Deliver(HttpResponse reply, HttpDone done) {
    // Posting even an immediate answer keeps done from running inside Get, as with the curl
    // client. The closure owns reply and done and uses nothing of this object.
    MainThread::Post(
        alive_,
        [reply = std::move(reply), done = std::move(done)] {
            if (done) done(reply);
        },
        "HTTP REPLY");
}
