// The HTTP client against a real local server: replies, error flags, delivery on the main thread at a
// step, refused schemes and headers, shutdown, and TLS verification.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>

#include "LocalHttpServer.h"
#include "TestWorld.h"
#include "platform/core/LazyLibraries.h"
#include "platform/services/Http.h"

// POSIX leaves the declaration of this variable to the program. Spawn passes it on so that child
// processes get the test's environment.
extern char** environ;

namespace {
using Reply = LocalHttpServer::Reply;
using Kind = LocalHttpServer::ReplyKind;
// An upper bound that matters just when something hangs. It is generous so that a slow machine
// does not fail the tests.
constexpr auto kWorkerLimit = std::chrono::seconds(20);

class HttpTest : public TestWorld {
protected:
    // One request, its worker finished, then one step to deliver it.
    std::optional<HttpResponse> Fetch(CurlHttpClient& client, const std::string& url,
                                      const HttpHeaders& headers = {}) {
        // Stays empty if the completion did not run in that one step, so callers assert
        // has_value() before reading the reply.
        std::optional<HttpResponse> got;
        client.Get(url, headers, [&got](const HttpResponse& r) { got = r; });
        EXPECT_TRUE(client.WaitUntilIdle(kWorkerLimit));
        Step();
        return got;
    }
    // A new server for each test, so routes and the request count start out empty and exact counts
    // can be expected.
    LocalHttpServer server_;
};

// The two flags exclude each other in the cases below: a network error means no usable reply came
// and leaves status 0, an HTTP error means the server did reply, but with a failing status.
struct ReplyCase {
    const char* name;
    Reply reply;
    long status;
    bool networkError;
    bool httpError;
    const char* bodyOrErrorPart;  // the body when ok, else a piece of the error text
};

TEST_F(HttpTest, RepliesAreFlaggedByKind) {
    ASSERT_TRUE(server_.ok());
    // The target of the "redirect" case, so it must be routed before the loop. A followed redirect
    // reports the final 200 and this body, not the 302.
    server_.Route("/target", Reply{200, "redirected here", 0, Kind::Normal, {}});
    const std::vector<ReplyCase> cases = {
        {"ok", {200, R"({"country_code_iso3":"FRA"})", 0, Kind::Normal, {}}, 200, false, false, "FRA"},
        {"not-found", {404, "nope", 0, Kind::Normal, {}}, 404, false, true, "404"},
        {"server-error", {500, "broken", 0, Kind::Normal, {}}, 500, false, true, "500"},
        {"garbage", {200, "", 0, Kind::Garbage, {}}, 0, true, false, ""},
        {"closed", {200, "", 0, Kind::CloseWithoutReply, {}}, 0, true, false, ""},
        {"redirect",
         {302, "", 0, Kind::Normal, {{"Location", server_.Url("/target")}}},
         200,
         false,
         false,
         "redirected here"},
        {"redirect-to-file",
         {302, "", 0, Kind::Normal, {{"Location", "file:///etc/passwd"}}},
         0,
         true,
         false,
         ""},
    };
    // One client serves the whole list, so a broken or closed connection in one case must not
    // spoil the requests after it.
    CurlHttpClient client;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name doubles as its path, so each case has a route of its own on the shared
        // server.
        server_.Route(std::string("/") + c.name, c.reply);
        const auto r = Fetch(client, server_.Url(std::string("/") + c.name));
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->status, c.status);
        EXPECT_EQ(r->error.isNetworkError, c.networkError);
        EXPECT_EQ(r->error.isHttpError, c.httpError);
        EXPECT_EQ(r->ok(), !c.networkError && !c.httpError);
        if (r->ok()) {
            EXPECT_NE(r->body.find(c.bodyOrErrorPart), std::string::npos) << r->body;
        } else {
            // For network errors the wording is left open; it just has to say something. HTTP
            // errors must also contain the status number, as checked below.
            EXPECT_FALSE(r->error.errorText.empty());
        }
        if (c.httpError) {
            EXPECT_NE(r->error.errorText.find(c.bodyOrErrorPart), std::string::npos);
        }
    }
}

TEST_F(HttpTest, CompletionRunsOnlyInsideAStepOnTheMainThread) {
    server_.Route("/ok", Reply{200, "hello", 0, Kind::Normal, {}});
    CurlHttpClient client;
    int calls = 0;
    // A default id stands for no thread, so the later comparison can succeed only if the callback
    // really ran and stored its own.
    std::thread::id where;
    client.Get(server_.Url("/ok"), [&](const HttpResponse& r) {
        ++calls;
        where = std::this_thread::get_id();
        EXPECT_EQ(r.body, "hello");
    });
    // Returns when the worker is done, not when the callback has run. That gap is what the next
    // check looks at.
    ASSERT_TRUE(client.WaitUntilIdle(kWorkerLimit));
    EXPECT_EQ(calls, 0) << "the reply is in, but no step has run";
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(where, std::this_thread::get_id());
    Step(3);
    EXPECT_EQ(calls, 1) << "each completion runs once";
}

TEST_F(HttpTest, RefusedConnectionIsANetworkError) {
    // The inner block starts a server just to learn its port and then destroys it. Nothing of this
    // test listens there any more, so the connection is refused instead of answered.
    uint16_t port = 0;
    {
        LocalHttpServer gone;
        port = gone.port();
    }
    CurlHttpClient client;
    const auto r = Fetch(client, "http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(r.has_value());
    EXPECT_TRUE(r->error.isNetworkError);
    EXPECT_FALSE(r->error.isHttpError);
    EXPECT_EQ(r->status, 0);
}

// An address in the reserved ".invalid" domain (an unconfigured service) fails at once as a network
// error, without a name lookup.
TEST_F(HttpTest, AReservedInvalidHostFailsWithoutALookup) {
    CurlHttpClient client;
    // The three forms are a name below the reserved domain, mixed case with the trailing dot of a
    // fully qualified name, and the bare domain itself.
    for (const std::string url : {"https://geolocation.invalid/json/", "http://Some.Host.INVALID./x",
                                  "https://invalid/"}) {
        SCOPED_TRACE(url);
        const auto r = Fetch(client, url);
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->error.isNetworkError);
        // Comparing with this exact text tells the client's own refusal apart from a failed
        // lookup, which would also be a network error.
        EXPECT_EQ(r->error.errorText, CurlHttpClient::kInvalidHost);
    }
    server_.Route("/ok", Reply{200, "fine", 0, Kind::Normal, {}});
    const auto near = Fetch(client, server_.Url("/ok"));  // other hosts still go through
    ASSERT_TRUE(near.has_value());
    EXPECT_TRUE(near->ok());
}

// An unconfigured address is answered without opening the network library; the first request that goes
// out opens it. An address whose host part is not plain (a user name here) is left to libcurl's parser,
// which finds the same reserved host.
TEST_F(HttpTest, TheNetworkLibraryOpensWithTheFirstRequestThatGoesOut) {
    // Whether the library is open can be observed only when it is loaded on demand, so a direct
    // link leaves nothing to test.
    if (!LazyLibraries::Enabled()) GTEST_SKIP() << "the network library is linked directly here";
    // ctest runs every test in a process of its own; in one run of the whole program, others open it first.
    if (LazyLibraries::IsOpen("libcurl.so.4")) GTEST_SKIP() << "an earlier test in this process opened it";
    ASSERT_TRUE(server_.ok());
    server_.Route("/ok", Reply{200, "fine", 0, Kind::Normal, {}});
    CurlHttpClient client;
    // The host has to be cut out correctly before a port, a query or a fragment, and with digits
    // and hyphens in its labels. In the third address no slash ends the host.
    for (const std::string url : {"https://geolocation.invalid/json/", "http://Some.Host.INVALID.:8080/x",
                                  "https://invalid?q=1", "https://a-b.c9.invalid#top"}) {
        SCOPED_TRACE(url);
        const auto r = Fetch(client, url);
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->error.errorText, CurlHttpClient::kInvalidHost);
    }
    // Must come before the real request, and before the two addresses that libcurl's parser has to
    // judge, since those need the library.
    EXPECT_FALSE(LazyLibraries::IsOpen("libcurl.so.4"));
    const auto near = Fetch(client, server_.Url("/ok"));
    ASSERT_TRUE(near.has_value());
    EXPECT_TRUE(near->ok());
    EXPECT_TRUE(LazyLibraries::IsOpen("libcurl.so.4"));
    // 99999 is above 65535, the highest port, so the address is malformed even though its host is
    // the reserved one. The check therefore asks for a network error and not for the fixed text.
    const auto badPort = Fetch(client, "https://geolocation.invalid:99999/");  // refused by libcurl's parser
    ASSERT_TRUE(badPort.has_value());
    EXPECT_TRUE(badPort->error.isNetworkError);
    const auto named = Fetch(client, "https://user@geolocation.invalid/");
    ASSERT_TRUE(named.has_value());
    EXPECT_EQ(named->error.errorText, CurlHttpClient::kInvalidHost);
}

// Its failure lands at the very next step even while the worker is busy with a slow reply, so a
// headless run sees it on the same frame every time.
TEST_F(HttpTest, AReservedInvalidHostFailsAtTheNextStepWhateverTheWorkerDoes) {
    server_.Route("/slow", Reply{200, "late", 1500, Kind::Normal, {}});
    CurlHttpClient client;
    std::optional<HttpResponse> slow, invalid;
    // Queued first, so the worker is occupied when the second request is made. If the refusal had
    // to wait its turn behind this one, the check after the Step would fail.
    client.Get(server_.Url("/slow"), {}, [&slow](const HttpResponse& r) { slow = r; });
    client.Get("https://geolocation.invalid/json/", {}, [&invalid](const HttpResponse& r) { invalid = r; });
    // No WaitUntilIdle before this Step, unlike in Fetch: the refusal has to be ready without any
    // help from the worker.
    Step();
    ASSERT_TRUE(invalid.has_value());
    EXPECT_EQ(invalid->error.errorText, CurlHttpClient::kInvalidHost);
    EXPECT_FALSE(slow.has_value()) << "the slow reply is still on its way";
    // Lets the slow reply finish, so its callback runs while the local variable it writes to still
    // exists.
    EXPECT_TRUE(client.WaitUntilIdle(kWorkerLimit));
    Step();
    ASSERT_TRUE(slow.has_value());
    EXPECT_TRUE(slow->ok());
}

TEST_F(HttpTest, OnlyWebSchemesAndSafeHeadersReachTheNetwork) {
    server_.Route("/ok", Reply{200, "fine", 0, Kind::Normal, {}});
    CurlHttpClient client;
    const std::string hostPort = "127.0.0.1:" + std::to_string(server_.port());
    // Refused are three schemes other than http and https, and a web address with a raw blank in
    // its path, which could break up the request line.
    for (const std::string& url :
         {"ftp://" + hostPort + "/ok", std::string("file:///etc/passwd"), "gopher://" + hostPort + "/ok",
          "http://" + hostPort + "/o k", std::string("")}) {
        SCOPED_TRACE(url);
        const auto r = Fetch(client, url);
        ASSERT_TRUE(r.has_value());
        EXPECT_TRUE(r->error.isNetworkError);
        EXPECT_EQ(r->error.errorText, CurlHttpClient::kUnsupportedUrl);
    }
    // CR LF ends a header line in HTTP, so this value would add a second header, X-Evil, if it
    // were sent as it is.
    const auto smuggled = Fetch(client, server_.Url("/ok"), {{"X-Quiz", "crowd\r\nX-Evil: 1"}});
    ASSERT_TRUE(smuggled.has_value());
    EXPECT_EQ(smuggled->error.errorText, CurlHttpClient::kUnsafeHeader);
    // The error texts alone would not prove that nothing was sent; the server's own count does,
    // for the refused addresses and the header alike.
    EXPECT_EQ(server_.requestCount(), 0u);

    // Schemes are compared without regard to case, so the upper-case form goes through.
    const auto good = Fetch(client, "HTTP://" + hostPort + "/ok", {{"X-Quiz", "crowd"}});
    ASSERT_TRUE(good.has_value());
    EXPECT_TRUE(good->ok());
    // Exactly one: the count still leaves out the refused requests, so the front entry below is
    // this one.
    ASSERT_EQ(server_.requestCount(), 1u);
    const auto seen = server_.requests().front();
    EXPECT_EQ(seen.method, "GET");
    // The server's record is looked up by lower-case name, although the header was sent as X-Quiz.
    EXPECT_EQ(seen.headers.at("x-quiz"), "crowd");
    EXPECT_EQ(seen.headers.count("expect"), 0u);
}

TEST_F(HttpTest, RepliesAboveTheLimitAreCutOff) {
    server_.Route("/big", Reply{200, std::string(5000, 'x'), 0, Kind::Normal, {}});
    server_.Route("/small", Reply{200, std::string(1000, 'y'), 0, Kind::Normal, {}});
    CurlHttpSettings settings;
    // The limit itself is allowed: 5000 bytes fail, while exactly 1000 pass.
    settings.maxReplyBytes = 1000;
    CurlHttpClient client(settings);
    const auto big = Fetch(client, server_.Url("/big"));
    ASSERT_TRUE(big.has_value());
    EXPECT_TRUE(big->error.isNetworkError);
    // An oversized reply comes back with no body at all, not with its first 1000 bytes, so a
    // caller cannot mistake a cut-off reply for a whole one.
    EXPECT_TRUE(big->body.empty());
    const auto small = Fetch(client, server_.Url("/small"));
    ASSERT_TRUE(small.has_value());
    EXPECT_TRUE(small->ok());
    EXPECT_EQ(small->body.size(), 1000u);
}

TEST_F(HttpTest, CompletionOfAGoneEngineIsDropped) {
    server_.Route("/ok", Reply{200, "late", 0, Kind::Normal, {}});
    CurlHttpClient client;
    // Declared outside the block, so the callback's reference stays valid after the short-lived
    // engine is gone.
    int calls = 0;
    {
        Engine shortLived;  // current while it lives
        client.Get(server_.Url("/ok"), [&](const HttpResponse&) { ++calls; });
        // The reply has arrived before the engine goes away, but no step has delivered it. The
        // completion is therefore pending at the moment its engine is destroyed.
        ASSERT_TRUE(client.WaitUntilIdle(kWorkerLimit));
    }
    // These steps run on the fixture's engine, which must not inherit a completion that was meant
    // for the other one.
    Step(3);
    EXPECT_EQ(calls, 0);
    // The client goes on working with the engine that is current now.
    const auto r = Fetch(client, server_.Url("/ok"));
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->body, "late");
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpTest, ShutdownCancelsATransferInFlightAndDropsItsCompletion) {
    // The reply is held back far longer than the test needs, so the client is destroyed in the
    // middle of the transfer.
    server_.Route("/slow", Reply{200, "too late", 10000, Kind::Normal, {}});
    int calls = 0;
    {
        CurlHttpClient client;
        // The callback refers to calls, which is declared before the block and so outlives the
        // client.
        client.Get(server_.Url("/slow"), [&](const HttpResponse&) { ++calls; });
        // Wait until the server holds the request, so the transfer is really in flight.
        for (int i = 0; i < 2000 && server_.requestCount() == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The loop above gives up after 2000 waits of 5 ms, about 10 seconds. This check then
        // separates a request that never arrived from one that was cancelled.
        ASSERT_EQ(server_.requestCount(), 1u);
    }  // the destructor cancels and joins
    Step(2);
    EXPECT_EQ(calls, 0);

    CurlHttpClient client;
    // After an explicit shutdown the client still answers: a new request fails with kShutDown at
    // the next step, so a caller waiting for its callback is not left hanging.
    client.Shutdown();
    std::optional<HttpResponse> after;
    client.Get(server_.Url("/slow"), [&](const HttpResponse& r) { after = r; });
    Step();
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(after->error.errorText, CurlHttpClient::kShutDown);
}

TEST_F(HttpTest, CallbackMayStartTheNextRequest) {
    server_.Route("/first", Reply{200, "1", 0, Kind::Normal, {}});
    server_.Route("/second", Reply{200, "2", 0, Kind::Normal, {}});
    CurlHttpClient client;
    std::vector<std::string> bodies;
    client.Get(server_.Url("/first"), [&](const HttpResponse& r) {
        bodies.push_back(r.body);
        // Called from inside a completion, so the client must accept a new request while it is
        // delivering another. The second reply needs a wait and a step of its own.
        client.Get(server_.Url("/second"), [&](const HttpResponse& r2) { bodies.push_back(r2.body); });
    });
    // The first round delivers "1" and starts the second request, the next round delivers "2". The
    // extra wait and step after the loop would reveal a callback that runs twice.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(client.WaitUntilIdle(kWorkerLimit));
        Step();
    }
    ASSERT_TRUE(client.WaitUntilIdle(kWorkerLimit));
    Step();
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

// Needs no server: prepared addresses answer with their reply, and an address without one fails as
// a network error. Even so, nothing is delivered before a Step, as with the real client.
TEST_F(HttpTest, RecordingClientAnswersAtTheNextStep) {
    RecordingHttpClient fake;
    fake.SetReply("https://geo.example/json/", 200, R"({"country_code_iso3":"DEU"})");
    fake.SetReply("https://geo.example/down", 503, "");
    std::vector<HttpResponse> got;
    fake.Get("https://geo.example/json/", {{"Accept", "application/json"}},
             [&](const HttpResponse& r) { got.push_back(r); });
    fake.Get("https://geo.example/down", [&](const HttpResponse& r) { got.push_back(r); });
    fake.Get("https://geo.example/unknown", [&](const HttpResponse& r) { got.push_back(r); });
    EXPECT_TRUE(got.empty());
    Step();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_TRUE(got[0].ok());
    EXPECT_TRUE(got[1].error.isHttpError);
    EXPECT_TRUE(got[2].error.isNetworkError);
    // The request to the unknown address is recorded as well.
    ASSERT_EQ(fake.requests().size(), 3u);
    EXPECT_EQ(fake.requests()[0].headers.front().second, "application/json");

    // While held, the request stays unanswered through five steps. ReleaseHeld does not deliver it
    // either; the Step after it does.
    fake.SetHold(true);
    fake.Get("https://geo.example/json/", [&](const HttpResponse& r) { got.push_back(r); });
    Step(5);
    EXPECT_EQ(got.size(), 3u);
    fake.ReleaseHeld();
    Step();
    EXPECT_EQ(got.size(), 4u);
}

// --- TLS: a server whose certificate nobody trusts -------------------------------------------------

pid_t Spawn(const std::vector<std::string>& args) {
    // These pointers refer to the strings in args, which must therefore stay alive until the child
    // has been started. The cast is needed because posix_spawnp takes pointers to non-const
    // characters.
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    // The argument list has no length, so a null pointer must mark its end.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Input comes from /dev/null and both outputs go there, so the child neither waits for the
    // terminal nor mixes its text into the test's output.
    for (const int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
    pid_t pid = -1;
    // A failure is reported through the return value, and the content of pid is then not to be
    // relied on, so it is set back to -1.
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// True only if the program started, ended by itself and returned 0. Being killed by a signal
// counts as failure.
bool RunToEnd(const std::vector<std::string>& args) {
    const pid_t pid = Spawn(args);
    int status = 0;
    // The test on pid has to come first: waitpid with -1 would wait for any child of the process.
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The port in addr is left at 0, which makes bind pick a free one, and getsockname reads the
// choice back. The socket is closed again so that the server started next can bind that port.
uint16_t FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // The address holds the port in network byte order, so it is converted for use as a plain
    // number.
    return ntohs(addr.sin_port);
}

// A connection that opens is proof enough. It is closed at once without a TLS handshake.
bool Listening(uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

TEST_F(HttpTest, HttpsWithAnUntrustedCertificateFailsVerification) {
    const std::string key = (dataDir() / "key.pem").string();
    const std::string cert = (dataDir() / "cert.pem").string();
    if (!RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                   "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                   "subjectAltName=IP:127.0.0.1"}))
        GTEST_SKIP() << "openssl is not available to make a test certificate";
    const uint16_t port = FreePort();
    // With -www the server answers a request with a status page, which gives the 200 expected at
    // the end. Spawn does not wait for it, so it runs beside the test.
    const pid_t tls = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(port), "-www",
                             "-cert", cert, "-key", key, "-quiet"});
    ASSERT_GT(tls, 0);
    // The server needs a moment to open its port. Up to 400 tries 10 ms apart allow about 4
    // seconds.
    for (int i = 0; i < 400 && !Listening(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string url = "https://127.0.0.1:" + std::to_string(port) + "/";

    CurlHttpClient strict;
    const auto refused = Fetch(strict, url);
    // The same server passes once its certificate is trusted: verification is what refused it.
    CurlHttpSettings trusting;
    // A self-signed certificate is its own issuer, so naming it as the CA file is enough to trust
    // this server.
    trusting.caFile = cert;
    CurlHttpClient trusted(trusting);
    const auto accepted = Fetch(trusted, url);

    ::kill(tls, SIGTERM);
    ::waitpid(tls, nullptr, 0);
    // The checks wait until the server has been stopped and reaped, because a failing ASSERT
    // leaves the test at once and would keep the child running.
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->error.isNetworkError);
    // The word in the text shows that verification failed and not, say, the connection itself.
    EXPECT_NE(refused->error.errorText.find("certificate"), std::string::npos) << refused->error.errorText;
    ASSERT_TRUE(accepted.has_value());
    EXPECT_TRUE(accepted->ok()) << accepted->error.errorText;
    EXPECT_EQ(accepted->status, 200);
}
}  // namespace
