#include "file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace coilrun {

namespace fs = std::filesystem;

namespace {

constexpr int kTempNameAttempts = 16;
constexpr std::string_view kTempPrefix = ".coilrun-";
constexpr std::size_t kTempDigits = 8;
// No save takes minutes: a new file this old was left by a game killed in the middle of one.
constexpr std::time_t kStaleSaveSeconds = 10 * 60;

// Closes the descriptor when the scope ends.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    void Reset(int fd) {
        Close();
        fd_ = fd;
    }
    int Release() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // Returns errno of a failed close, or 0.
    int Close() {
        if (fd_ < 0) {
            return 0;
        }
        const int result = ::close(fd_);
        fd_ = -1;
        return result == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

FileError NotRegular(const fs::path& path, mode_t mode) {
    const char* kind = S_ISFIFO(mode)                   ? " (it is a named pipe)"
                       : S_ISSOCK(mode)                 ? " (it is a socket)"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? " (it is a device)"
                                                        : "";
    return FileError{path.string(), std::string("not a regular file") + kind};
}

// What stands at `path` now that an open for writing failed with ENXIO: a pipe with no
// reader or a socket, which are refused as what they are.
FileError ExplainNoDevice(const fs::path& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        return NotRegular(path, status.st_mode);
    }
    return ErrnoFileError(path, ENXIO);
}

// Writes from the descriptor's current place; the caller syncs.
FileResult WriteAll(int fd, std::span<const std::uint8_t> bytes, const fs::path& reportAs) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return ErrnoFileError(reportAs, errno);
        }
        done += static_cast<std::size_t>(written);
    }
    return std::nullopt;
}

FileResult WriteAndSync(int fd, std::span<const std::uint8_t> bytes, const fs::path& reportAs) {
    if (FileResult written = WriteAll(fd, bytes, reportAs)) {
        return written;
    }
    if (::fsync(fd) != 0) {
        return ErrnoFileError(reportAs, errno);
    }
    return std::nullopt;
}

// A short name, so that the longest name a folder allows can still be replaced.
std::string TempName(int attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    auto unique = static_cast<unsigned long long>(ticks) * 31u +
                  static_cast<unsigned long long>(::getpid()) + static_cast<unsigned>(attempt);
    std::string name(kTempPrefix);
    for (std::size_t digit = 0; digit < kTempDigits; ++digit) {
        name += "0123456789abcdef"[unique & 15];
        unique >>= 4;
    }
    return name;
}

// Where the file open as `fd` lies, when `path` reached it through a symbolic link: the
// system has already allowed following the link, and the file is replaced where it lies.
fs::path WhereItLies(const fs::path& path, int fd, std::error_code& error) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
        return path;
    }
    return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error);
}

// The file rewritten where it lies, for a folder that takes no new file: written from its
// start in one write, cut to its new length, synced.
FileResult WriteInPlace(const fs::path& target, std::span<const std::uint8_t> bytes,
                        const fs::path& reportAs) {
    Descriptor file(::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        return ErrnoFileError(reportAs, errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return ErrnoFileError(reportAs, errno);
    }
    if (!S_ISREG(status.st_mode)) {
        return NotRegular(reportAs, status.st_mode);
    }
    if (FileResult written = WriteAll(file.get(), bytes, reportAs)) {
        return written;
    }
    if (::ftruncate(file.get(), static_cast<off_t>(bytes.size())) != 0 ||
        ::fsync(file.get()) != 0) {
        return ErrnoFileError(reportAs, errno);
    }
    if (const int closeError = file.Close()) {
        return ErrnoFileError(reportAs, closeError);
    }
    return std::nullopt;
}

// Removes what saves killed before their rename left in `folder`: regular files of this
// user's, under the names saves use, untouched for some minutes.
void RemoveStaleSaves(const fs::path& folder) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(listing)) {
        struct stat status {};
        if (IsSaveInProgressName(entry->d_name) &&
            ::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            now - status.st_mtime >= kStaleSaveSeconds) {
            ::unlinkat(::dirfd(listing), entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

// Makes the renames in `folder` survive a power cut. The new file is in place whether or not
// this works, so nothing is told of a failure.
void SyncFolder(const fs::path& folder) {
    const Descriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (handle.valid()) {
        ::fsync(handle.get());
    }
}

}  // namespace

OpenedFile OpenRecordingFile(const fs::path& path, std::string_view recordingStart) {
    OpenedFile opened;
    // Without O_NONBLOCK a named pipe nobody reads would hold the open for good.
    Descriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!file.valid()) {
        opened.error = errno == ENXIO ? ExplainNoDevice(path) : ErrnoFileError(path, errno);
        return opened;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        opened.error = ErrnoFileError(path, errno);
        return opened;
    }
    if (!S_ISREG(status.st_mode)) {
        opened.error = NotRegular(path, status.st_mode);
        return opened;
    }
    if (status.st_size > 0) {
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        const ReadResult start =
            ReadFilePrefix(path, kByteOrderMark.size() + recordingStart.size());
        if (start.error) {
            opened.error = start.error;
            return opened;
        }
        std::string_view held(reinterpret_cast<const char*>(start.bytes.data()),
                              start.bytes.size());
        if (held.starts_with(kByteOrderMark)) {
            held.remove_prefix(kByteOrderMark.size());
        }
        if (!held.starts_with(recordingStart)) {
            opened.error = FileError{path.string(), "it is no Coilrun replay and is kept as it is"};
            return opened;
        }
    }
    if (::ftruncate(file.get(), 0) != 0) {
        opened.error = ErrnoFileError(path, errno);
        return opened;
    }
    opened.descriptor = file.Release();
    return opened;
}

bool IsSaveInProgressName(std::string_view name) {
    return name.size() == kTempPrefix.size() + kTempDigits && name.starts_with(kTempPrefix) &&
           name.substr(kTempPrefix.size()).find_first_not_of("0123456789abcdef") ==
               std::string_view::npos;
}

SaveLock::SaveLock(const fs::path& path, std::chrono::milliseconds wait) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder_ < 0) {
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + wait;
    while (::flock(folder_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            return;  // a file system without locks: saved as without one
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            problem = FileError{path.string(),
                                "another game was saving in this folder and did not finish in "
                                "time, so nothing was saved"};
            return;
        }
        const timespec pause{0, 10'000'000};
        ::nanosleep(&pause, nullptr);
    }
}

SaveLock::~SaveLock() {
    if (folder_ >= 0) {
        ::close(folder_);  // and the lock goes with it
    }
}

ReadResult ReadFilePrefix(const fs::path& path, std::size_t limit) {
    ReadResult result;
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.valid()) {
        // Under a name that runs through a file, nothing can exist either.
        result.missing = errno == ENOENT || errno == ENOTDIR;
        result.error = ErrnoFileError(path, errno);
        return result;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        result.error = ErrnoFileError(path, errno);
        return result;
    }
    if (S_ISDIR(status.st_mode)) {
        result.error = ErrnoFileError(path, EISDIR);
        return result;
    }
    if (!S_ISREG(status.st_mode)) {
        result.error = NotRegular(path, status.st_mode);
        return result;
    }
    std::vector<std::uint8_t> bytes(limit);
    std::size_t count = 0;
    while (count < limit) {
        const ssize_t got = ::read(file.get(), bytes.data() + count, limit - count);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.error = ErrnoFileError(path, errno);
            return result;
        }
        if (got == 0) {
            break;
        }
        count += static_cast<std::size_t>(got);
    }
    bytes.resize(count);
    result.bytes = std::move(bytes);
    return result;
}

FileResult WriteWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes,
                          FolderRefusal refusal) {
    // First an ordinary open for writing, which neither creates nor truncates: it tells
    // whether the file may be written at all, and the system applies its own rules to any
    // link on the way.
    constexpr int kWriteFlags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), kWriteFlags);
    bool madeThroughLink = false;
    if (fd < 0 && errno == ENOENT) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            // A link to a file yet to be made: made as an ordinary open would make it.
            fd = ::open(path.c_str(), kWriteFlags | O_CREAT, 0666);
            madeThroughLink = fd >= 0;
        }
        if (fd < 0) {
            errno = ENOENT;
        }
    }
    const int openError = errno;
    Descriptor old(fd);
    fs::path target = path;
    std::optional<mode_t> keptMode;
    if (!old.valid()) {
        if (openError == ENXIO) {
            return ExplainNoDevice(path);
        }
        if (openError != ENOENT) {
            return ErrnoFileError(path, openError);
        }
    } else {
        struct stat status {};
        if (::fstat(old.get(), &status) != 0) {
            return ErrnoFileError(path, errno);
        }
        if (!S_ISREG(status.st_mode)) {
            return NotRegular(path, status.st_mode);
        }
        keptMode = status.st_mode & 07777;
        std::error_code error;
        target = WhereItLies(path, old.get(), error);
        if (error) {
            return SystemFileError(path, error);
        }
    }
    old.Close();

    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::path temp;
    Descriptor fresh(-1);
    int createError = EEXIST;
    for (int attempt = 0; attempt < kTempNameAttempts && !fresh.valid() && createError == EEXIST;
         ++attempt) {
        temp = folder / TempName(attempt);
        fresh.Reset(
            ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        createError = fresh.valid() ? 0 : errno;
    }
    if (!fresh.valid()) {
        if (refusal == FolderRefusal::WriteInPlace && keptMode && !madeThroughLink &&
            (createError == EACCES || createError == EPERM)) {
            return WriteInPlace(target, bytes, path);
        }
        if (madeThroughLink) {
            ::unlink(target.c_str());
        }
        return ErrnoFileError(path, createError);
    }
    const auto fail = [&](FileError error) -> FileResult {
        ::unlink(temp.c_str());
        if (madeThroughLink) {
            ::unlink(target.c_str());
        }
        return error;
    };
    if (keptMode && ::fchmod(fresh.get(), *keptMode) != 0) {
        return fail(ErrnoFileError(path, errno));
    }
    if (FileResult written = WriteAndSync(fresh.get(), bytes, path)) {
        return fail(*written);
    }
    if (const int closeError = fresh.Close()) {
        return fail(ErrnoFileError(path, closeError));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        return fail(ErrnoFileError(path, errno));
    }
    RemoveStaleSaves(folder);
    SyncFolder(folder);
    return std::nullopt;
}

}  // namespace coilrun
