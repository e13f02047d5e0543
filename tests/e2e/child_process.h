#pragma once
// ChildProcess: a program started with pipes on its standard input, output and error, so that a
// test can drive it line by line and read what it prints.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

using Millis = std::chrono::milliseconds;

/// One running program. Its standard error is read alongside its output so that neither pipe can
/// fill up and stall it. The destructor kills the program if it is still running.
class ChildProcess {
public:
    /// Starts `argv[0]` (a path, or a name looked up in PATH) with the given arguments; `env`
    /// entries replace or add variables of this process's environment, an empty value removes one.
    /// Nothing if it cannot start.
    static std::optional<ChildProcess> start(const std::vector<std::string>& argv,
                                             const std::map<std::string, std::string>& env = {});
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Writes `text` and a newline to the program's input; false if the program closed it.
    bool writeLine(const std::string& text);
    /// Writes raw text to the program's input; false if the program closed it.
    bool write(const std::string& text);
    /// Ends the program's input (end of file).
    void closeInput();
    /// The next line of standard output without its newline; nothing when the output ended or
    /// `timeout` passed first (the timeout only guards against a hang).
    std::optional<std::string> readLine(Millis timeout);
    /// Closes the input, reads both outputs to their end and waits for the exit. The exit status,
    /// 128 + signal number if a signal ended it, or nothing if it did not end within `timeout`
    /// (it is then killed).
    std::optional<int> finish(Millis timeout);
    /// Takes in whatever the program has written so far, without waiting.
    void drain();
    /// True while the program has not exited (reaps it if it has).
    bool running();
    /// Sends a signal to the program.
    void signal(int sig) const;

    /// Standard output not yet taken by readLine.
    [[nodiscard]] const std::string& output() const { return out_; }
    /// Everything the program wrote to standard error so far.
    [[nodiscard]] const std::string& errors() const { return err_; }
    [[nodiscard]] pid_t pid() const { return pid_; }

private:
    ChildProcess() = default;
    /// Reads whatever is ready on the two outputs, waiting at most `timeout`; false once both
    /// have ended.
    bool pump(Millis timeout);
    void closeFd(int& fd);

    pid_t pid_ = -1;
    int in_ = -1, outFd_ = -1, errFd_ = -1;
    std::string out_, err_;
    std::optional<int> status_;
};

/// Runs a program to its end with no input and returns its exit status and standard output;
/// nothing if it could not start or did not end within `timeout`.
struct Captured {
    int status = -1;
    std::string out, err;
};
std::optional<Captured> capture(const std::vector<std::string>& argv,
                                const std::map<std::string, std::string>& env, Millis timeout);

}  // namespace e2e
