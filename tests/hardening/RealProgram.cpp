/*
 * Forks and executes the program with its output sent to two temporary files, then polls until it
 * ends. Files, unlike pipes, cannot fill up and block the child while nobody reads. pid_ is
 * positive as long as the child has not been reaped; wait() sets it to -1, after which signal()
 * does nothing and the destructor only deletes the files.
 */
#include "tests/hardening/RealProgram.hpp"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace kqtest {
namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string tempFile(const char* what) {
    std::string pattern = std::string("/tmp/kqrun-") + what + "-XXXXXX";
    // mkstemp creates the file and fills in the name; only the name is kept, and the constructor
    // opens it again.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        throw std::runtime_error("cannot make a file for the program's output");
    }
    close(fd);
    return pattern;
}

} // namespace

std::vector<std::string> ProgramResult::errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    // A final newline adds no empty line: "a\nb\n" gives two lines, and empty output gives none.
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

RealProgram::RealProgram(const std::vector<std::string>& args, const std::map<std::string, std::string>& env)
    : outFile_(tempFile("out")), errFile_(tempFile("err")) {
    // Everything the child needs is made before the fork: after it only system calls run.
    std::vector<std::string> argv = {KQ_APP_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // An inherited variable that env also names is left out, so the child sees one value for
        // it, the one from env.
        if (!env.count(entry.substr(0, entry.find('=')))) {
            environment.push_back(entry);
        }
    }
    for (const auto& [name, value] : env) {
        environment.push_back(name + "=" + value);
    }
    const auto pointers = [](std::vector<std::string>& texts) {
        std::vector<char*> raw;
        for (std::string& t : texts) {
            // These point into the strings themselves, so argv and environment must not change or
            // go away before execve.
            raw.push_back(t.data());
        }
        raw.push_back(nullptr);
        return raw;
    };
    std::vector<char*> rawArgs = pointers(argv), rawEnv = pointers(environment);
    // The close-on-exec flag drops these descriptors in the program; the copies dup2 makes do not
    // carry it and stay open.
    const int out = open(outFile_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    const int err = open(errFile_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("cannot start the program");
    }
    if (pid_ == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execve(rawArgs[0], rawArgs.data(), rawEnv.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
        // from the test process; the parent sees exit code 127.
        _exit(127);
    }
    close(out);
    close(err);
}

RealProgram::~RealProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    unlink(outFile_.c_str());
    unlink(errFile_.c_str());
}

void RealProgram::signal(int number) {
    // The guard matters: kill with -1 would signal every process the test may signal.
    if (pid_ > 0) {
        kill(pid_, number);
    }
}

ProgramResult RealProgram::wait(double limitSeconds) {
    ProgramResult result;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs, so the loop ends once it has been
    // reaped.
    while (pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    pid_ = -1;
    if (!result.timedOut) {
        // An exit with 3 gives exitCode 3 and signal 0; a death by SIGKILL gives -1 and 9. After a
        // timeout both keep their defaults.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    result.out = readAll(outFile_);
    result.err = readAll(errFile_);
    return result;
}

ProgramResult RealProgram::run(const std::vector<std::string>& args, double limitSeconds,
                               const std::map<std::string, std::string>& env) {
    RealProgram program(args, env);
    return program.wait(limitSeconds);
}

} // namespace kqtest
