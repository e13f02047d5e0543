/*
 * Starts a program with posix_spawnp, joins its three standard streams to pipes and keeps the
 * parent's ends. Text goes out through write; what the program prints comes in through pump, which
 * sorts it into one buffer per stream and on which readLine, drain and finish are built. The exit
 * is recorded in status_ by running or finish, and from then on the pid is neither signalled nor
 * waited for. capture joins start and finish for programs that need no input.
 */
#include "tests/e2e/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Merges through a map, so each name appears once: {"A", "2"} over an inherited A=1 yields just
// A=2, and {"A", ""} drops A.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> vars;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // Cut at the first '=' only: "OPTS=a=b" is the name OPTS with the value "a=b".
        const std::size_t eq = entry.find('=');
        if (eq != std::string::npos) vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            vars.erase(name);
        } else {
            vars[name] = value;
        }
    }
    std::vector<std::string> list;
    for (const auto& [name, value] : vars) list.push_back(name + "=" + value);
    return list;
}

// Borrows the strings' own buffers, so the vector must stay alive and unchanged until the spawn
// call returns. The null pointer marks the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (auto& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

// Exit code 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
int decodeStatus(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const std::vector<std::string>& argv,
                                                const std::map<std::string, std::string>& env) {
    if (argv.empty()) return std::nullopt;
    // A program that exits early must not kill the test through a write to its closed input.
    std::signal(SIGPIPE, SIG_IGN);

    // Index 0 is the read end, 1 the write end. Close-on-exec keeps these descriptors out of
    // programs started later, which could otherwise hold a pipe open and delay its end of file.
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0) return std::nullopt;
    if (pipe2(out, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]);
        return std::nullopt;
    }
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(in[0]), close(in[1]), close(out[0]), close(out[1]);
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);

    std::vector<std::string> args = argv;
    std::vector<std::string> vars = environmentWith(env);
    auto argp = pointers(args);
    auto envp = pointers(vars);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends go whether or not the spawn worked: while the parent held out[1] or err[1],
    // reading could never reach end of file.
    close(in[0]), close(out[1]), close(err[1]);
    if (rc != 0) {
        close(in[1]), close(out[0]), close(err[0]);
        return std::nullopt;
    }
    ChildProcess p;
    p.pid_ = pid;
    p.in_ = in[1];
    p.outFd_ = out[0];
    p.errFd_ = err[0];
    return p;
}

ChildProcess::ChildProcess(ChildProcess&& o) noexcept
    : pid_(o.pid_),
      in_(o.in_),
      outFd_(o.outFd_),
      errFd_(o.errFd_),
      out_(std::move(o.out_)),
      err_(std::move(o.err_)),
      status_(o.status_) {
    // The source must forget the pid and descriptors, or its destructor would kill the program and
    // close the pipes now owned here.
    o.pid_ = -1;
    o.in_ = o.outFd_ = o.errFd_ = -1;
}

ChildProcess::~ChildProcess() {
    closeFd(in_);
    // A set status_ means the pid was reaped and may since belong to another process, so it must
    // not be killed.
    if (pid_ > 0 && !status_) {
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
    }
    closeFd(outFd_);
    closeFd(errFd_);
}

void ChildProcess::closeFd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

bool ChildProcess::write(const std::string& text) {
    std::size_t done = 0;
    // A pipe may take only part of the text; the loop goes on from `done`.
    while (in_ >= 0 && done < text.size()) {
        const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // start ignores SIGPIPE, so a closed reader shows up here as an error.
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return in_ >= 0;
}

bool ChildProcess::writeLine(const std::string& text) { return write(text + "\n"); }

void ChildProcess::closeInput() { closeFd(in_); }

bool ChildProcess::pump(Millis timeout) {
    pollfd fds[2];
    nfds_t n = 0;
    if (outFd_ >= 0) fds[n++] = {outFd_, POLLIN, 0};
    if (errFd_ >= 0) fds[n++] = {errFd_, POLLIN, 0};
    if (n == 0) return false;
    const int ready = poll(fds, n, static_cast<int>(timeout.count()));
    // On a timeout or an interrupted poll the outputs are still open, so the caller decides
    // whether to go on.
    if (ready <= 0) return true;
    for (nfds_t i = 0; i < n; ++i) {
        // A hang-up can arrive with data still in the pipe, so it leads to a read too; the stream
        // is closed once read gives 0 or fails.
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        char buffer[65536];
        const ssize_t got = read(fds[i].fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        const bool isOut = fds[i].fd == outFd_;
        if (got <= 0) {
            closeFd(isOut ? outFd_ : errFd_);
        } else {
            (isOut ? out_ : err_).append(buffer, static_cast<std::size_t>(got));
        }
    }
    return outFd_ >= 0 || errFd_ >= 0;
}

std::optional<std::string> ChildProcess::readLine(Millis timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (const std::size_t nl = out_.find('\n'); nl != std::string::npos) {
            std::string line = out_.substr(0, nl);
            out_.erase(0, nl + 1);
            return line;
        }
        // Recomputed each round, since pump may return early or with half a line. Text without a
        // newline stays in out_.
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        if (outFd_ < 0 || left.count() <= 0) return std::nullopt;
        pump(left);
    }
}

std::optional<int> ChildProcess::finish(Millis timeout) {
    closeInput();
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<Millis>(deadline - Clock::now());
        if (left.count() <= 0 || !pump(left)) break;
    }
    // Outputs still open at the deadline: the program hangs, unless it has exited and left them
    // to a program it started.
    for (;;) {
        // Checked before the deadline, so a program that has already exited yields its status even
        // with no time left.
        if (!running()) return status_;
        if (Clock::now() >= deadline) break;
        usleep(10000);
    }
    // Not reaped yet, so the pid is still this program's. Storing status_ keeps the destructor
    // from killing and waiting again.
    kill(pid_, SIGKILL);
    int raw = 0;
    waitpid(pid_, &raw, 0);
    status_ = decodeStatus(raw);
    return std::nullopt;
}

void ChildProcess::drain() { pump(Millis(0)); }

bool ChildProcess::running() {
    if (pid_ <= 0 || status_) return false;
    int raw = 0;
    const pid_t r = waitpid(pid_, &raw, WNOHANG);
    if (r == pid_) {
        status_ = decodeStatus(raw);
        return false;
    }
    return r == 0;
}

void ChildProcess::signal(int sig) const {
    if (pid_ > 0 && !status_) kill(pid_, sig);
}

std::optional<Captured> capture(const std::vector<std::string>& argv,
                                const std::map<std::string, std::string>& env, Millis timeout) {
    auto child = ChildProcess::start(argv, env);
    if (!child) return std::nullopt;
    const auto status = child->finish(timeout);
    if (!status) return std::nullopt;
    return Captured{*status, child->output(), child->errors()};
}

}  // namespace e2e
