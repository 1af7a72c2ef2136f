/*
 * Runs HTTP GETs one at a time on a worker thread and hands the outcomes back to the main thread.
 * A request becomes a Job in a queue; the worker takes it, performs it with libcurl outside the
 * lock and appends a Result, which dispatchCompletions() later takes out and delivers. The queue,
 * the results, the flags and the time-outs are shared under one mutex, while the abort flag is
 * atomic because libcurl's progress callback reads it without the lock. Shutdown joins the worker
 * and resets the flags, so the same state can serve a new one.
 */
#include "engine/services/HttpClient.hpp"

#include "engine/base/Log.hpp"

#include <atomic>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Job {
    std::string url;
    std::string tag;
    HttpClient::Completion completion;
};

struct Result {
    HttpClient::Completion completion;
    int status = 0;
    std::string body;
};

struct State {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::vector<Result> results;
    bool running = false; // a job is being performed
    bool stopping = false;
    std::atomic<bool> abort{false};
    std::chrono::milliseconds connectTimeout{10000};
    std::chrono::milliseconds totalTimeout{30000};
    std::thread worker;

    ~State() { stop(); }

    // Stops the worker and hands back what it left, to be destroyed by the caller outside the lock.
    void stop() {
        // Declared before the locks, so the dropped jobs and their completions are destroyed after
        // both are released.
        std::deque<Job> dropped;
        {
            std::lock_guard lock(mutex);
            if (!worker.joinable()) {
                return;
            }
            stopping = true;
            abort = true;
            dropped.swap(jobs);
        }
        wake.notify_all();
        // Joined without the mutex, which the worker needs to store its last result and to see
        // stopping.
        worker.join();
        std::lock_guard lock(mutex);
        results.clear();
        // Reset only after the join; a worker started later would otherwise quit at once.
        stopping = false;
        abort = false;
    }
};

State& state() {
    static State s;
    return s;
}

// Returning fewer bytes than offered makes libcurl fail the transfer. With 4,194,000 bytes held, a
// chunk of 1,000 would pass the cap of 4,194,304, so it is refused whole.
size_t collectBody(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    if (body->size() + bytes > HttpClient::kMaxBodyBytes) {
        return 0; // over the cap: libcurl ends the transfer with a write error
    }
    body->append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl abort the transfer, so shutdown need not wait for the time-out.
int checkAbort(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return state().abort ? 1 : 0;
}

Result perform(CURL* curl, const Job& job, std::chrono::milliseconds connect,
               std::chrono::milliseconds total) {
    Result result;
    // Clears the previous job's options but keeps open connections, which later requests to the
    // same host can reuse.
    curl_easy_reset(curl);
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(connect.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(total.count()));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // required off the main thread
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    // Refuses a body early when its announced size is over the cap; collectBody covers sizes not
    // known beforehand.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(HttpClient::kMaxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
    // libcurl calls the progress function only while NOPROGRESS is 0.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkAbort);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "Kinquest");
    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        result.status = static_cast<int>(status);
    } else {
        logDebug("http %s [%s] failed: %s", job.url.c_str(), job.tag.c_str(), curl_easy_strerror(code));
        // Part of the body may have arrived before the failure; the caller must get an empty one
        // with status 0.
        result.body.clear();
    }
    return result;
}

void workerLoop() {
    State& s = state();
    CURL* curl = curl_easy_init();
    for (;;) {
        Job job;
        std::chrono::milliseconds connect{}, total{};
        {
            std::unique_lock lock(s.mutex);
            // The predicate also covers a notification sent before the wait began. Stopping is
            // tested first, so it wins over queued jobs.
            s.wake.wait(lock, [&] { return s.stopping || !s.jobs.empty(); });
            if (s.stopping) {
                break;
            }
            job = std::move(s.jobs.front());
            s.jobs.pop_front();
            // Set under the same lock as the pop, and cleared with the push of the result, so
            // getPendingCount() never misses a job in between.
            s.running = true;
            connect = s.connectTimeout;
            total = s.totalTimeout;
        }
        Result result;
        if (curl) {
            result = perform(curl, job, connect, total);
        } else {
            logDebug("http %s [%s] failed: no curl handle", job.url.c_str(), job.tag.c_str());
        }
        logDebug("http %s [%s] -> %d, %zu bytes", job.url.c_str(), job.tag.c_str(), result.status,
                 result.body.size());
        result.completion = std::move(job.completion);
        std::lock_guard lock(s.mutex);
        s.running = false;
        // After a shutdown the result is dropped by the main thread, which owns the completion.
        s.results.push_back(std::move(result));
    }
    curl_easy_cleanup(curl);
}

} // namespace

void HttpClient::request(std::string url, std::string tag, Completion completion) {
    static std::once_flag curlReady;
    // Global set-up must be finished before the worker creates its handle.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.jobs.push_back({std::move(url), std::move(tag), std::move(completion)});
        // Not joinable means never started or already joined by shutdown; both need a new thread.
        if (!s.worker.joinable()) {
            s.worker = std::thread(workerLoop);
        }
    }
    s.wake.notify_one();
}

void HttpClient::dispatchCompletions() {
    std::vector<Result> finished;
    {
        std::lock_guard lock(state().mutex);
        // Taking the results out first lets a completion call request() without deadlocking on the
        // mutex; results that arrive meanwhile wait for the next call.
        finished.swap(state().results);
    }
    for (Result& result : finished) {
        if (result.completion) {
            result.completion(result.status, std::move(result.body));
        }
    }
}

void HttpClient::setTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    std::lock_guard lock(state().mutex);
    state().connectTimeout = connect;
    state().totalTimeout = total;
}

size_t HttpClient::getPendingCount() {
    std::lock_guard lock(state().mutex);
    return state().jobs.size() + (state().running ? 1 : 0) + state().results.size();
}

void HttpClient::shutdown() {
    state().stop();
}

} // namespace engine
