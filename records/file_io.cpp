#include "file_io.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string>

namespace coilrun {

namespace fs = std::filesystem;

namespace {

constexpr int kMaxLinkHops = 40;
constexpr int kTempNameAttempts = 16;

// errno as a failed C file call left it; a library that sets none still reports a failure.
int LastErrno() {
    return errno != 0 ? errno : EIO;
}

// Where a write through `path` lands: symbolic links followed to their last target, which
// need not exist yet.
fs::path FinalTarget(const fs::path& path, std::error_code& error) {
    fs::path target = path;
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ignored;
        if (!fs::is_symlink(fs::symlink_status(target, ignored))) {
            return target;
        }
        const fs::path link = fs::read_symlink(target, error);
        if (error) {
            return target;
        }
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return target;
}

// A name beside `target` that no other writer is likely to pick; exclusive creation catches
// the rest.
fs::path TempPathBeside(const fs::path& target, int attempt) {
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto unique = static_cast<unsigned long long>(ticks) + static_cast<unsigned>(attempt);
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, unique, 16).ptr;
    std::string name = ".";
    name += target.filename().string();
    name += '.';
    name.append(digits, end);
    name += ".tmp";
    return target.parent_path() / name;
}

// Writes, flushes and closes `file`; the first step that fails names the error.
FileResult WriteAndClose(std::FILE* file, const fs::path& reportAs,
                         std::span<const std::uint8_t> bytes) {
    int error = 0;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        error = LastErrno();
    } else if (std::fflush(file) != 0) {
        error = LastErrno();
    }
    errno = 0;
    if (std::fclose(file) != 0 && error == 0) {
        error = LastErrno();
    }
    if (error != 0) {
        return ErrnoFileError(reportAs, error);
    }
    return std::nullopt;
}

FileResult WriteInPlace(const fs::path& path, std::span<const std::uint8_t> bytes) {
    errno = 0;
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (file == nullptr) {
        return ErrnoFileError(path, LastErrno());
    }
    return WriteAndClose(file, path, bytes);
}

}  // namespace

ReadResult ReadFilePrefix(const fs::path& path, std::size_t limit) {
    ReadResult result;
    errno = 0;
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    if (file == nullptr) {
        const int error = LastErrno();
        result.missing = error == ENOENT;
        result.error = ErrnoFileError(path, error);
        return result;
    }
    std::vector<std::uint8_t> bytes(limit);
    errno = 0;
    const std::size_t count = std::fread(bytes.data(), 1, limit, file);
    const bool failed = std::ferror(file) != 0;
    const int error = LastErrno();
    std::fclose(file);
    if (failed) {
        result.error = ErrnoFileError(path, error);
        return result;
    }
    bytes.resize(count);
    result.bytes = std::move(bytes);
    return result;
}

FileResult WriteWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code error;
    const fs::path target = FinalTarget(path, error);
    if (error) {
        return SystemFileError(path, error);
    }
    std::error_code ignored;
    const fs::file_status old = fs::status(target, ignored);
    const bool replacing = fs::exists(old);
    if (replacing && !fs::is_regular_file(old)) {
        return WriteInPlace(path, bytes);
    }

    fs::path temp;
    std::FILE* file = nullptr;
    for (int attempt = 0; attempt < kTempNameAttempts && file == nullptr; ++attempt) {
        temp = TempPathBeside(target, attempt);
        errno = 0;
        file = std::fopen(temp.string().c_str(), "wbx");
        if (file == nullptr && LastErrno() != EEXIST) {
            return ErrnoFileError(path, LastErrno());
        }
    }
    if (file == nullptr) {
        return ErrnoFileError(path, EEXIST);
    }

    if (FileResult written = WriteAndClose(file, path, bytes)) {
        fs::remove(temp, ignored);
        return written;
    }
    if (replacing) {
        fs::permissions(temp, old.permissions(), ignored);
    }
    fs::rename(temp, target, error);
    if (error) {
        fs::remove(temp, ignored);
        return SystemFileError(path, error);
    }
    return std::nullopt;
}

}  // namespace coilrun
