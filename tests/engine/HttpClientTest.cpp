/*
 * Runs HttpClient against a small socket server inside the test process, so each answer, redirect,
 * delay and oversized body is under the test's control. A request goes to the server, which picks
 * its reply by path, and the completion runs only when the test calls dispatchCompletions, on the
 * thread that calls it. The fixture's fetch wraps that cycle for one URL, while the order and
 * shutdown tests drive it by hand. HttpClient is used through static calls, so the fixture sets
 * timeouts before each test and shuts the client down after it.
 */
#include "engine/services/HttpClient.hpp"
#include "engine/base/Log.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;

namespace {

// A tiny HTTP/1.1 server on 127.0.0.1, one thread per connection, answering by path.
class TinyServer {
public:
    // Port 0 in the zeroed address lets the kernel pick a free port, and getsockname reads back
    // which one. The socket already listens before the thread starts, so url() works as soon as
    // the constructor returns.
    TinyServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }
    // The order matters: raise the flag, wake any /slow handler, join the acceptor, then join the
    // connections. Once the acceptor has ended, nothing can add to connections_ while this loop
    // walks it.
    ~TinyServer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        release_.notify_all();
        acceptor_.join();
        for (std::thread& t : connections_) {
            t.join();
        }
        ::close(listener_);
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

private:
    void acceptLoop() {
        for (;;) {
            pollfd p{listener_, POLLIN, 0};
            // The 20 ms limit lets the loop look at stopping_ even when no client comes; a bare
            // accept would block and the destructor's join would hang.
            if (::poll(&p, 1, 20) > 0) {
                const int client = ::accept(listener_, nullptr, nullptr);
                if (client >= 0) {
                    connections_.emplace_back([this, client] { serve(client); });
                }
            }
            std::lock_guard lock(mutex_);
            if (stopping_) {
                return;
            }
        }
    }

    static void sendAll(int fd, const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up early, as one may on an oversized body, into an error return instead of
            // a SIGPIPE that would end the test process.
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) {
                return;
            }
            sent += static_cast<size_t>(n);
        }
    }

    // Each header line in extra must bring its own CRLF. Without a length, only the closing of the
    // connection marks the end of the body.
    static std::string response(int status, const std::string& reason, const std::string& body,
                                const std::string& extra = "", bool withLength = true) {
        std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\n" + extra;
        if (withLength) {
            head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        }
        return head + "Connection: close\r\n\r\n" + body;
    }

    void serve(int client) {
        std::string request;
        char buffer[4096];
        // The header may arrive in several pieces, so read until the blank line that ends it.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(client);
                return;
            }
            request.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /ok HTTP/1.1" the first space is at 3, so start is 4; the next is at 7, and
        // substr(4, 3) gives "/ok".
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        // Exactly the largest body allowed; adding "x" makes it one byte too long. Declared, the
        // excess can be seen from the header; streamed, only by counting what arrives.
        const std::string big(HttpClient::kMaxBodyBytes, 'b');
        if (path == "/ok") {
            sendAll(client, response(200, "OK", "hello kinquest"));
        } else if (path == "/missing") {
            sendAll(client, response(404, "Not Found", "not here"));
        } else if (path == "/slow") {
            std::unique_lock lock(mutex_);
            // Waiting gives up the mutex, so the acceptor and the destructor can still take it.
            // The wait ends after 5 s, or at once when the server stops.
            release_.wait_for(lock, 5s, [this] { return stopping_; });
            lock.unlock();
            sendAll(client, response(200, "OK", "late"));
        } else if (path == "/exactly-the-cap") {
            sendAll(client, response(200, "OK", big));
        } else if (path == "/declared-over-the-cap") {
            sendAll(client, response(200, "OK", big + "x"));
        } else if (path == "/streamed-over-the-cap") {
            sendAll(client, response(200, "OK", big + "x", "", false));
        } else if (path == "/to-file") {
            sendAll(client, response(302, "Found", "", "Location: file:///etc/passwd\r\n"));
        } else if (path == "/to-ok") {
            sendAll(client, response(302, "Found", "", "Location: /ok\r\n"));
        } else {
            sendAll(client, response(500, "Server Error", "unknown path"));
        }
        ::close(client);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread acceptor_;
    std::vector<std::thread> connections_; // touched by the acceptor thread only, joined after it
    std::mutex mutex_;
    std::condition_variable release_;
    // Guarded by mutex_.
    bool stopping_ = false;
};

struct Answer {
    // Stays -1 if no completion ran, which keeps that case apart from status 0, a failed request.
    int status = -1;
    std::string body;
    std::thread::id thread;
};

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        HttpClient::setTimeouts(2000ms, 10000ms);
    }
    // Runs before server_ is destroyed, so the client has been shut down by the time the server
    // stops.
    void TearDown() override {
        HttpClient::shutdown();
        setLogToStderr(true);
    }

    // Requests url and runs the frame loop's dispatch until the completion has run.
    Answer fetch(const std::string& url) {
        std::optional<Answer> answer;
        HttpClient::request(url, "test", [&](int status, std::string body) {
            answer = Answer{status, std::move(body), std::this_thread::get_id()};
        });
        // Longer than the 10 s timeout from SetUp, so a request that times out still arrives as a
        // completion and isn't reported as never completed.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!answer && std::chrono::steady_clock::now() < deadline) {
            HttpClient::dispatchCompletions();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(answer) << url << " never completed";
        return answer.value_or(Answer{});
    }

    TinyServer server_;
};

TEST_F(HttpClientTest, AnswersArriveWithStatusAndBodyOnTheMainThread) {
    struct Case {
        std::string path;
        int status;
        std::string body;
    };
    // /to-ok answers 302 with a relative Location; the expected 200 shows that the redirect is
    // followed and only the final answer is delivered.
    const Case cases[] = {
        {"/ok", 200, "hello kinquest"},
        {"/missing", 404, "not here"},
        {"/to-ok", 200, "hello kinquest"},
    };
    for (const Case& c : cases) {
        const Answer answer = fetch(server_.url(c.path));
        EXPECT_EQ(answer.status, c.status) << c.path;
        EXPECT_EQ(answer.body, c.body) << c.path;
        EXPECT_EQ(answer.thread, std::this_thread::get_id()) << c.path;
    }
    EXPECT_EQ(HttpClient::getPendingCount(), 0u);
}

TEST_F(HttpClientTest, ABodyOfExactlyTheCapIsKept) {
    const Answer answer = fetch(server_.url("/exactly-the-cap"));
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body.size(), HttpClient::kMaxBodyBytes);
}

TEST_F(HttpClientTest, FailuresGiveStatusZeroAndNoBody) {
    // A port that was just free: nothing listens there.
    const int closedPort = [] {
        // Binding port 0 yields a free port number, and closing the socket without listening
        // leaves it refusing connections.
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        ::close(fd);
        return ntohs(address.sin_port);
    }();
    // The ftp and gopher URLs use the live server's port, so a refused connection can't be what
    // makes them fail. /to-file shows that a redirect to a file URL gives status 0, not the 302
    // itself.
    const std::string cases[] = {
        server_.url("/declared-over-the-cap"),
        server_.url("/streamed-over-the-cap"),
        server_.url("/to-file"),
        "file:///etc/passwd",
        "ftp://127.0.0.1:" + std::to_string(server_.port()) + "/",
        "gopher://127.0.0.1:" + std::to_string(server_.port()) + "/",
        "http://127.0.0.1:" + std::to_string(closedPort) + "/ok",
        "not a url at all",
        "",
    };
    for (const std::string& url : cases) {
        const Answer answer = fetch(url);
        EXPECT_EQ(answer.status, 0) << url;
        EXPECT_TRUE(answer.body.empty()) << url;
    }
}

TEST_F(HttpClientTest, ASlowAnswerPastTheTimeOutFails) {
    // The server holds /slow for up to 5 s, far beyond these 300 ms.
    HttpClient::setTimeouts(2000ms, 300ms);
    const Answer slow = fetch(server_.url("/slow"));
    EXPECT_EQ(slow.status, 0);
    EXPECT_TRUE(slow.body.empty());
    // The worker goes on with the next request.
    HttpClient::setTimeouts(2000ms, 10000ms);
    EXPECT_EQ(fetch(server_.url("/ok")).status, 200);
}

TEST_F(HttpClientTest, CompletionsWaitForTheFrameLoopAndKeepTheirOrder) {
    std::vector<std::string> order;
    for (const char* path : {"/ok", "/missing", "/ok"}) {
        // order is captured by reference and must outlive the completions; path points to a string
        // literal, so copying the pointer is enough.
        HttpClient::request(server_.url(path), path, [&order, path](int status, std::string) {
            order.push_back(path + (":" + std::to_string(status)));
        });
    }
    // Local answers are back well within this time; without a dispatch nothing runs.
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(order.empty());
    // A request counts as pending until its completion has been dispatched, not just until its
    // answer is in.
    EXPECT_EQ(HttpClient::getPendingCount(), 3u);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (HttpClient::getPendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        HttpClient::dispatchCompletions();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"/ok:200", "/missing:404", "/ok:200"}));
}

TEST_F(HttpClientTest, ShutdownDropsPendingRequestsAndALaterRequestWorks) {
    int called = 0;
    HttpClient::request(server_.url("/slow"), "slow", [&](int, std::string) { ++called; });
    // Queued behind the slow request, so shutdown has to drop both one in progress and one
    // waiting.
    HttpClient::request(server_.url("/ok"), "queued", [&](int, std::string) { ++called; });
    std::this_thread::sleep_for(100ms); // the slow one is running by now
    HttpClient::shutdown();
    EXPECT_EQ(HttpClient::getPendingCount(), 0u);
    // Would run any completion that shutdown had left behind; called staying 0 proves there was
    // none.
    HttpClient::dispatchCompletions();
    EXPECT_EQ(called, 0);
    EXPECT_EQ(fetch(server_.url("/ok")).status, 200);
}

} // namespace
