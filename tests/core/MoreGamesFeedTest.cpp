// The more-games feed against a small HTTP server on 127.0.0.1: the document, the icon download and
// every way a run can end.
#include "core/SettingsKeys.hpp"
#include "engine/scene/Director.hpp"
#include "engine/services/HttpClient.hpp"
#include "tests/core/CoreFixture.hpp"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Serves fixed answers by path, one request per connection, and counts the requests.
class TinyHttpServer {
public:
    // When the constructor returns, url() gives a reachable address. The port is known before the
    // thread exists, and a client that connects before the first accept waits in the listen
    // backlog.
    TinyHttpServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port, so parallel test runs do not collide.
        // getsockname below reads back which one it was, which is why it has to follow bind.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        listen(listener_, 8);
        // Started last, in the constructor body: serve() uses the listener, and also mutex_,
        // answers_ and counts_, which are declared after thread_ but are initialised by now.
        thread_ = std::thread([this] { serve(); });
    }
    ~TinyHttpServer() {
        // Set before the shutdown, so that when the blocked accept returns with an error the loop
        // condition already ends serve(). The join must come before the members go, since
        // destroying a joinable std::thread terminates the process.
        stopping_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Replaces an earlier answer for the same path. A path without an answer gets a 404, which
    // tests use for a missing icon.
    void answer(const std::string& path, int status, const std::string& body) {
        std::lock_guard lock(mutex_);
        answers_[path] = {status, body};
    }
    // Requests that ended in a 404 are counted too. Asking for an unknown path inserts a zero
    // entry, which leaves totalRequests() unchanged.
    int requests(const std::string& path) {
        std::lock_guard lock(mutex_);
        return counts_[path];
    }
    int totalRequests() {
        std::lock_guard lock(mutex_);
        int total = 0;
        for (const auto& [path, n] : counts_) {
            total += n;
        }
        return total;
    }

private:
    void serve() {
        while (!stopping_) {
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) {
                continue;
            }
            std::string request;
            char buffer[2048];
            // The headers may arrive in several pieces, so reading goes on until the blank line
            // that ends them. A body would not be waited for, which suits GET requests. A closed
            // or failed connection also ends the loop.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    break;
                }
                request.append(buffer, static_cast<size_t>(n));
            }
            // The path lies between the first two spaces. In "GET /feed.json HTTP/1.1" the first
            // space is at 3, so start is 4; the next is at 14, so 10 characters are taken.
            const size_t start = request.find(' ') + 1;
            const std::string path = request.substr(start, request.find(' ', start) - start);
            std::pair<int, std::string> reply{404, "not here"};
            {
                // The request is counted before its reply is sent, so a test whose request has
                // completed sees it in requests(). The reply is copied out, and the lock is
                // released before the send.
                std::lock_guard lock(mutex_);
                ++counts_[path];
                if (const auto it = answers_.find(path); it != answers_.end()) {
                    reply = it->second;
                }
            }
            // Content-Length tells the client where the body ends, even for an empty one.
            // Connection: close matches the single request served per connection.
            const std::string response = "HTTP/1.1 " + std::to_string(reply.first) +
                                         " X\r\nContent-Length: " + std::to_string(reply.second.size()) +
                                         "\r\nConnection: close\r\n\r\n" + reply.second;
            // MSG_NOSIGNAL makes a send to a client that has gone fail with an error. Otherwise
            // SIGPIPE would end the whole test process.
            send(client, response.data(), response.size(), MSG_NOSIGNAL);
            close(client);
        }
    }
    int listener_ = -1;
    int port_ = 0;
    // Written by the destructor on the test's thread and read by serve() on the server's.
    std::atomic<bool> stopping_{false};
    std::thread thread_;
    // Guards answers_ and counts_, which the test's thread and the server's thread share.
    std::mutex mutex_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::map<std::string, int> counts_;
};

// The eight-byte PNG signature followed by the marker, not a picture that can be decoded. The
// marker lets a test tell which download is on disk: png("one") and png("two") differ in their
// last three bytes.
std::string png(const std::string& marker) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + marker;
}

} // namespace

// A test publishes a document with run(), which hands its address to handleJson and steps frames
// until the requests are done. It then checks four traces: the stored settings, the icon file, the
// event count and the server's request counts. GoogleTest builds a new fixture for each test, so
// the server and its counts start fresh.
class MoreGamesFeedTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        engine::Scene* scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Node* menu = engine::Node::create();
        // The event is observed from a node inside the running scene, in the way a menu would
        // receive it.
        menu->addCustomEventListener("notif_update_kvr_icon", [this](void*) { ++events; });
        scene->addChild(menu);
        harness->step();
        iconPath = engine::FileSystem::writableDir() + "icon.png";
    }
    void TearDown() override {
        // The client stops before the base fixture is torn down, and before the server member is
        // destroyed, which happens after TearDown.
        engine::HttpClient::shutdown();
        CoreTest::TearDown();
    }
    // Runs frames until every request has completed.
    void finish() {
        // A request that hangs fails the test after ten seconds instead of blocking the run.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (engine::HttpClient::getPendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            harness->step();
            // Frames alone pass in almost no real time; the sleep gives the server's thread and
            // the transfer time to progress.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // One more frame, for whatever the last completion left to be done in the next one.
        harness->step();
        ASSERT_EQ(engine::HttpClient::getPendingCount(), 0u);
    }
    void run(const std::string& document) {
        server.answer("/feed.json", 200, document);
        utils()->handleJson(server.url("/feed.json"));
        finish();
    }
    // The extra text goes in unescaped right after the icon's value, so it must begin with a
    // comma, as in , "game": "Star Hop".
    std::string document(const std::string& iconPathOnServer, const char* extra = "") {
        return R"({"url": "https://example.org/game", "icon": ")" + server.url(iconPathOnServer) + "\"" +
               extra + "}";
    }
    std::string iconOnDisk() {
        std::ifstream in(iconPath, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string stored(const char* key) { return settings().getString(key); }

    TinyHttpServer server;
    int events = 0;
    std::string iconPath;
};

TEST_F(MoreGamesFeedTest, SameIconAddressDownloadsOnceAndPostsTheEventEachRun) {
    server.answer("/icon1.png", 200, png("one"));
    run(document("/icon1.png", R"(, "game": "Star Hop", "other": 5)"));
    EXPECT_EQ(server.requests("/icon1.png"), 1);
    EXPECT_EQ(iconOnDisk(), png("one"));
    EXPECT_EQ(stored(SettingsKeys::kKvrUrl), "https://example.org/game");
    EXPECT_EQ(stored(SettingsKeys::kKvrIcon), server.url("/icon1.png"));
    EXPECT_EQ(stored(SettingsKeys::kKvrGame), "Star Hop");
    EXPECT_EQ(stored(SettingsKeys::kKvrIconUrl), iconPath);
    EXPECT_EQ(settings().getInt(SettingsKeys::kKvrLastUpdate), Utils::lowresTime());
    EXPECT_EQ(events, 1);

    run(document("/icon1.png"));
    EXPECT_EQ(server.requests("/feed.json"), 2);
    EXPECT_EQ(server.requests("/icon1.png"), 1) << "the icon on disk is current";
    EXPECT_EQ(events, 2);
    EXPECT_EQ(stored(SettingsKeys::kKvrGame), "Star Hop") << "a document without a game leaves it";
}

// The address decides whether to download. Both icons go to the same file, so the second replaces
// the first.
TEST_F(MoreGamesFeedTest, ChangedIconAddressReplacesTheIcon) {
    server.answer("/icon1.png", 200, png("one"));
    server.answer("/icon2.png", 200, png("two"));
    run(document("/icon1.png"));
    run(document("/icon2.png"));
    EXPECT_EQ(server.requests("/icon2.png"), 1);
    EXPECT_EQ(iconOnDisk(), png("two"));
    EXPECT_EQ(stored(SettingsKeys::kKvrIcon), server.url("/icon2.png"));
    EXPECT_EQ(events, 2);
}

// The new address is stored even though its download fails. The next run therefore finds matching
// addresses, sends no second request and posts the event with the old icon.
TEST_F(MoreGamesFeedTest, MissingIconKeepsTheOldFileAndTheNextRunUsesIt) {
    server.answer("/icon1.png", 200, png("one"));
    run(document("/icon1.png"));
    run(document("/gone.png")); // the server answers 404
    EXPECT_EQ(server.requests("/gone.png"), 1);
    EXPECT_EQ(events, 1) << "no event after a 404";
    EXPECT_EQ(stored(SettingsKeys::kKvrIcon), server.url("/gone.png")) << "the address is already stored";
    EXPECT_EQ(stored(SettingsKeys::kKvrIconUrl), iconPath);
    EXPECT_EQ(iconOnDisk(), png("one"));

    run(document("/gone.png"));
    EXPECT_EQ(server.requests("/gone.png"), 1) << "the addresses match now";
    EXPECT_EQ(events, 2);
}

TEST_F(MoreGamesFeedTest, IconThatIsNotAPngIsRefused) {
    server.answer("/icon1.png", 200, png("one"));
    run(document("/icon1.png"));
    // Wrong type, an HTML page, a signature cut after four of its eight bytes, and an empty body.
    // Each comes with status 200, so the content alone has to cause the refusal.
    for (const std::string& body : {std::string("GIF89a not a png"), std::string("<html>oops</html>"),
                                    std::string("\x89PNG", 4), std::string()}) {
        server.answer("/fake.png", 200, body);
        run(document("/fake.png"));
        // Without this the second round would find its address already stored, skip the download
        // and post the event.
        settings().setString(SettingsKeys::kKvrIcon, ""); // so the next run downloads again
    }
    EXPECT_EQ(server.requests("/fake.png"), 4);
    EXPECT_EQ(iconOnDisk(), png("one"));
    EXPECT_EQ(stored(SettingsKeys::kKvrIconUrl), iconPath);
    EXPECT_EQ(events, 1);
}

TEST_F(MoreGamesFeedTest, DocumentsThatAreNotFeedsChangeNothing) {
    settings().setString(SettingsKeys::kKvrUrl, "before");
    const std::string icon = server.url("/icon.png");
    const std::string documents[] = {
        "{not json",
        "[\"url\", \"icon\"]",
        "\"just a text\"",
        R"({"url": "https://example.org"})",
        R"({"icon": ")" + icon + "\"}",
        R"({"url": 5, "icon": ")" + icon + "\"}",
        R"({"url": "https://example.org", "icon": null})",
        R"({"url": "https://example.org", "icon": ")" + icon + R"(", "game": 7})",
        "",
    };
    for (const auto& doc : documents) {
        run(doc);
    }
    // The body is a valid feed, so the 500 status is the sole reason to refuse it.
    server.answer("/feed.json", 500, document("/icon.png"));
    utils()->handleJson(server.url("/feed.json"));
    finish();

    // Nine documents from the list plus the one sent with status 500.
    EXPECT_EQ(server.requests("/feed.json"), 10);
    EXPECT_EQ(server.requests("/icon.png"), 0);
    EXPECT_EQ(stored(SettingsKeys::kKvrUrl), "before");
    EXPECT_FALSE(settings().contains(SettingsKeys::kKvrIcon));
    EXPECT_EQ(events, 0);
}

TEST_F(MoreGamesFeedTest, OnlyWebAddressesAreRequested) {
    utils()->handleJson("file:///etc/passwd");
    utils()->handleJson("ftp://127.0.0.1/feed.json");
    // Checked without stepping a frame: other schemes are turned down inside the call, before a
    // request is queued.
    EXPECT_EQ(engine::HttpClient::getPendingCount(), 0u);

    run(R"({"url": "https://example.org", "icon": "file:///etc/hostname"})");
    EXPECT_EQ(server.totalRequests(), 1) << "only the document";
    EXPECT_EQ(stored(SettingsKeys::kKvrIcon), "file:///etc/hostname");
    EXPECT_FALSE(settings().contains(SettingsKeys::kKvrIconUrl));
    EXPECT_EQ(events, 0);

    // Every answer is in place before the request goes out: the server runs on its own thread.
    server.answer("/icon1.png", 200, png("one"));
    server.answer("/feed.json", 200, document("/icon1.png"));
    utils()->handleJson(server.url("/feed.json").replace(0, 4, "HTTP"));
    finish();
    EXPECT_EQ(events, 1) << "the scheme is not case-sensitive";
}

TEST_F(MoreGamesFeedTest, UnwritableIconLeavesTheStoredPathAlone) {
    // A folder of that name makes the write fail even for a user whom file permissions would not
    // stop.
    std::filesystem::create_directory(iconPath); // a folder where the file should go
    server.answer("/icon1.png", 200, png("one"));
    run(document("/icon1.png"));
    EXPECT_TRUE(std::filesystem::is_directory(iconPath));
    EXPECT_FALSE(settings().contains(SettingsKeys::kKvrIconUrl));
    EXPECT_EQ(events, 0);
}
