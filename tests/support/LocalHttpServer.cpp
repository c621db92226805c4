/*
 * Answers HTTP requests with canned replies from one worker thread. The constructor opens a
 * loopback socket and starts Run, which accepts a connection, hands it to Serve and closes it
 * before taking the next. The caller's threads and the worker share the routes and the recorded
 * requests under mutex_. Stopping uses a flag and a byte in a pipe; the byte is never read, so the
 * pipe stays readable and ends every later wait as well.
 */
#include "LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {
// Checked before each read, so the text can pass the limit by less than one buffer: 16383 bytes
// plus a read of 2048 gives 18431.
constexpr size_t kMaxRequestBytes = 16 * 1024;
constexpr int kMaxDelayMs = 10000;

// An unlisted status is still sent, with a neutral phrase after its number.
const char* Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 204:
            return "No Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        case 503:
            return "Service Unavailable";
        default:
            return "Status";
    }
}

// send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a vanished client into
// an error return instead of a SIGPIPE that would end the test program; the rest is then dropped.
void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}
}  // namespace

// Any failure returns before the thread starts and leaves listenFd_ at -1, which is what ok()
// reports.
LocalHttpServer::LocalHttpServer(int maxConnections) : maxConnections_(maxConnections) {
    if (::pipe(wakeFds_) != 0) return;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(fd);
        return;
    }
    // Both members are set before the thread starts, because Run reads the socket without taking
    // the lock.
    listenFd_ = fd;
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
}

// The order matters: flag, wake byte, join, and only then the closes. Closing earlier would leave
// the worker polling descriptors that the system may already have given to something else.
LocalHttpServer::~LocalHttpServer() {
    stopping_ = true;
    if (wakeFds_[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeFds_[1], &byte, 1);
    }
    if (thread_.joinable()) thread_.join();
    if (listenFd_ >= 0) ::close(listenFd_);
    for (const int fd : wakeFds_)
        if (fd >= 0) ::close(fd);
}

std::string LocalHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LocalHttpServer::Route(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = std::move(reply);
}

// Returns a copy, so the caller can walk through it while the worker records more.
std::vector<LocalHttpServer::Request> LocalHttpServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

size_t LocalHttpServer::requestCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_.size();
}

// Waits for fd or the stop signal; true only when fd is readable.
bool LocalHttpServer::WaitReadable(int fd, int timeoutMs) const {
    // A timeout of -1 waits without limit. The stop signal wins when both are ready, and a hang-up
    // counts as readable so that the following recv or accept reports it.
    pollfd fds[2] = {{fd, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
    const int n = ::poll(fds, 2, timeoutMs);
    if (n <= 0 || stopping_ || (fds[1].revents & POLLIN)) return false;
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// A failed accept also uses up one of the allowed connections, so the loop stays bounded. When
// they are used up the thread ends, while the socket stays open until destruction.
void LocalHttpServer::Run() {
    for (int served = 0; served < maxConnections_ && !stopping_; ++served) {
        if (!WaitReadable(listenFd_, -1)) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        Serve(fd);
        ::close(fd);
    }
}

// Reads up to the blank line after the headers, records the request and answers it; a request body
// is not waited for. An early return sends nothing, and Run then closes the connection.
void LocalHttpServer::Serve(int fd) {
    std::string raw;
    char buffer[2048];
    // The whole text is searched each time because the four end bytes may be split over two reads.
    // The two-second limit applies to each wait, not to the whole request.
    while (raw.find("\r\n\r\n") == std::string::npos && raw.size() < kMaxRequestBytes) {
        if (!WaitReadable(fd, 2000)) return;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        raw.append(buffer, static_cast<size_t>(n));
    }
    Request request;
    const size_t lineEnd = raw.find("\r\n");
    const std::string line = raw.substr(0, lineEnd);
    const size_t sp1 = line.find(' ');
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, which gives the path "/a". A query string
    // stays part of the path, so a route must include it to match.
    const size_t sp2 = line.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return;
    request.method = line.substr(0, sp1);
    request.path = line.substr(sp1 + 1, sp2 - sp1 - 1);
    for (size_t pos = lineEnd + 2; pos < raw.size();) {
        const size_t end = raw.find("\r\n", pos);
        if (end == std::string::npos || end == pos) break;
        const std::string header = raw.substr(pos, end - pos);
        const size_t colon = header.find(':');
        if (colon != std::string::npos) {
            std::string name = header.substr(0, colon);
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            const size_t valueStart = header.find_first_not_of(' ', colon + 1);
            // Names are lowered for lookup, and a repeated header keeps its last value.
            request.headers[name] = valueStart == std::string::npos ? "" : header.substr(valueStart);
        }
        pos = end + 2;
    }

    Reply reply;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the delay and for every kind of reply, so a test can see a request whose
        // answer is still held back. The reply is copied under the same lock, so a later Route
        // call does not alter it.
        requests_.push_back(request);
        const auto it = routes_.find(request.path);
        if (it != routes_.end())
            reply = it->second;
        else
            reply = Reply{404, "not found", 0, ReplyKind::Normal, {}};
    }
    if (reply.delayMs > 0) {
        // Sleeps on the stop signal, so a stopping server never holds its destructor back.
        pollfd wake{wakeFds_[0], POLLIN, 0};
        ::poll(&wake, 1, std::min(reply.delayMs, kMaxDelayMs));
        if (stopping_) return;
    }
    switch (reply.kind) {
        case ReplyKind::CloseWithoutReply:
            return;
        case ReplyKind::Garbage: {
            static const char kGarbage[] = "\x01\x02 not http at all \xff\xfe\r\n\r\n";
            // The explicit length leaves out only the terminating zero of the array.
            SendAll(fd, std::string(kGarbage, sizeof kGarbage - 1));
            return;
        }
        case ReplyKind::Normal:
            break;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n";
    bool hasType = false;
    for (const auto& [name, value] : reply.headers) {
        out += name + ": " + value + "\r\n";
        // The name is compared exactly, so a route has to spell it this way to replace the JSON
        // default.
        hasType = hasType || name == "Content-Type";
    }
    if (!hasType) out += "Content-Type: application/json\r\n";
    out += "\r\n" + reply.body;
    SendAll(fd, out);
}
