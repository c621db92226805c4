#pragma once
// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 at a port the OS picks, serves canned replies
// per path from one thread, one request per connection. It serves a bounded number of connections
// and stops by itself when destroyed (waking any reply it is holding back).
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class LocalHttpServer {
public:
    enum class ReplyKind {
        Normal,            // a well-formed HTTP/1.1 reply
        Garbage,           // bytes that are not HTTP, then the connection closes
        CloseWithoutReply  // the connection closes before any byte is sent
    };

    struct Reply {
        int status = 200;
        std::string body;
        int delayMs = 0;  // held back this long (bounded to 10 s), cut short when the server stops
        ReplyKind kind = ReplyKind::Normal;
        std::vector<std::pair<std::string, std::string>> headers;
    };

    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
    };

    explicit LocalHttpServer(int maxConnections = 200);
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    bool ok() const { return listenFd_ >= 0; }
    uint16_t port() const { return port_; }
    std::string Url(const std::string& path) const;

    // Paths without a reply get 404.
    void Route(const std::string& path, Reply reply);
    std::vector<Request> requests() const;
    size_t requestCount() const;

private:
    void Run();
    void Serve(int fd);
    bool WaitReadable(int fd, int timeoutMs) const;

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    uint16_t port_ = 0;
    const int maxConnections_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<Request> requests_;
    std::thread thread_;
};
