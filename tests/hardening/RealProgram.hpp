#pragma once
// Runs the built desktop program (build/app/kinquest) as a child process, as a family would start
// it, with its output kept and a time limit, so that a hang fails a test instead of stopping it.
#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kqtest {

struct ProgramResult {
    int exitCode = -1;     // -1 when it did not exit by itself
    int signal = 0;        // the signal that ended it, 0 for none
    bool timedOut = false; // killed at the time limit
    std::string out, err;  // what it wrote
    // The lines it wrote to standard error.
    std::vector<std::string> errLines() const;
};

class RealProgram {
public:
    // Starts the program with these arguments; extra environment variables are added to the test's.
    RealProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
    ~RealProgram();
    RealProgram(const RealProgram&) = delete;
    RealProgram& operator=(const RealProgram&) = delete;

    // Sends a signal (SIGTERM to quit as a desktop does, SIGKILL for a crash).
    void signal(int number);
    // Waits for the end, killing the program after the limit.
    ProgramResult wait(double limitSeconds = 60);

    // Runs to the end.
    static ProgramResult run(const std::vector<std::string>& args, double limitSeconds = 60,
                             const std::map<std::string, std::string>& env = {});

private:
    pid_t pid_ = -1;
    std::string outFile_, errFile_;
};

} // namespace kqtest
