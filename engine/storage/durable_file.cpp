#include "engine/storage/durable_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/storage/file_changes.h"

#if __has_include(<unistd.h>)
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#define ENGINE_DURABLE_POSIX 1
#else
#define ENGINE_DURABLE_POSIX 0
#endif

namespace engine {
namespace {

std::function<void(DurableStep, const std::string&)>& observer() {
    static std::function<void(DurableStep, const std::string&)> callback;
    return callback;
}

void reach(DurableStep step, const std::string& path) {
    if (observer()) observer()(step, path);
}

void setReason(std::string* reason, std::string text) {
    if (reason) *reason = std::move(text);
}

std::string folderOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

#if ENGINE_DURABLE_POSIX

std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// A write past the process's file-size limit raises SIGXFSZ, whose default action ends the
// process: the game would die at its first save. Ignored, the write fails with EFBIG and is
// handled like a full disk. Done once, when the first durable write starts; a handler the host
// installed itself is left alone.
void ignoreFileSizeSignal() {
#ifdef SIGXFSZ
    static const bool ignored = [] {
        struct sigaction current {};
        if (::sigaction(SIGXFSZ, nullptr, &current) != 0) return false;
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) return false;
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        return ::sigaction(SIGXFSZ, &ignore, nullptr) == 0;
    }();
    (void)ignored;
#endif
}

bool replaceFile(const std::string& path, const char* data, std::size_t size, std::string* reason) {
    ignoreFileSizeSignal();
    const std::string temp = durableTempPath(path);
    // Whatever is at the temporary name (a file left by a write cut short, or a link, a pipe
    // or a device put there) is removed, never written through: the new file is made afresh
    // and never follows a link. A folder there cannot be removed, and the write fails.
    if (::unlink(temp.c_str()) != 0 && errno != ENOENT) {
        setReason(reason, errnoText("cannot replace", temp));
        return false;
    }
    reach(DurableStep::begun, path);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        setReason(reason, errnoText("cannot create", temp));
        return false;
    }
    const std::size_t half = size / 2;
    const bool firstHalf = writeAll(fd, data, half);
    if (firstHalf) reach(DurableStep::halfWritten, path);
    if (!firstHalf || !writeAll(fd, data + half, size - half)) {
        setReason(reason, errnoText("cannot write", temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // The content must be on the disk before the rename makes it the file, or a power cut
    // could leave a renamed but empty file.
    if (::fsync(fd) != 0) {
        setReason(reason, errnoText("cannot flush", temp));
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        setReason(reason, errnoText("cannot close", temp));
        ::unlink(temp.c_str());
        return false;
    }
    reach(DurableStep::flushed, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        setReason(reason, errnoText("cannot rename over", path));
        ::unlink(temp.c_str());
        return false;
    }
    reach(DurableStep::renamed, path);
    // Makes the rename itself durable. Some file systems cannot sync a folder; the new content
    // is in place either way, so that is not a failure of the write.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

#else

bool replaceFile(const std::string& path, const char* data, std::size_t size, std::string* reason) {
    const std::string temp = durableTempPath(path);
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            setReason(reason, "cannot create " + temp);
            return false;
        }
        out.write(data, static_cast<std::streamsize>(size));
        out.flush();
        if (!out) {
            setReason(reason, "cannot write " + temp);
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        setReason(reason, "cannot rename over " + path + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

#endif

}  // namespace

std::string durableTempPath(const std::string& path) { return path + ".tmp"; }

void setDurableWriteObserver(std::function<void(DurableStep, const std::string& path)> callback) {
    observer() = std::move(callback);
}

bool writeFileDurably(const std::string& path, std::string_view content, std::string* reason) {
    if (path.empty()) {
        setReason(reason, "empty file path");
        return false;
    }
    if (!replaceFile(path, content.data(), content.size(), reason)) return false;
    notifyFileChanged();
    return true;
}

bool writeFileDurably(const std::string& path, const std::vector<std::uint8_t>& bytes,
                      std::string* reason) {
    if (path.empty()) {
        setReason(reason, "empty file path");
        return false;
    }
    if (!replaceFile(path, reinterpret_cast<const char*>(bytes.data()), bytes.size(), reason))
        return false;
    notifyFileChanged();
    return true;
}

}  // namespace engine
