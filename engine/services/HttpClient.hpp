#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// HTTP GET on one worker thread (libcurl). Only http and https, also for redirects; TLS certificates
// and host names are verified; bodies are capped at 4 MiB. Every completion runs on the main thread,
// inside dispatchCompletions(), which the Director calls once per frame.
//
// A failed request (unreachable host, time-out, a body over the cap, a refused scheme, too many
// redirects) completes with status 0 and an empty body; any HTTP answer completes with its status
// and body (a 404 too).
class HttpClient {
public:
    // Receives the HTTP status (0 on failure) and the body bytes.
    using Completion = std::function<void(int status, std::string body)>;

    // The largest body accepted, in bytes.
    static constexpr size_t kMaxBodyBytes = 4 * 1024 * 1024;

    // Queues a GET of url; tag names the request in the debug log. The completion runs exactly once,
    // on the main thread, unless shutdown() comes first. Starts the worker on first use.
    static void request(std::string url, std::string tag, Completion completion);
    // Runs the completions of the requests that have finished, in the order they finished. Main
    // thread only.
    static void dispatchCompletions();
    // Sets the connection and the whole-transfer time-outs for requests started from now on
    // (defaults 10 s and 30 s).
    static void setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    // Requests queued, running or finished but not yet dispatched.
    static size_t getPendingCount();
    // Aborts the running transfer, drops every pending request and completion (none of them runs)
    // and joins the worker. A later request starts a new worker.
    static void shutdown();
};

} // namespace engine
