/*
 * Gathers a session's recording in memory and passes it to a file descriptor at each flush.
 * Characters come in through overflow and xsputn, wait in pending_ and leave in sync, which Close
 * runs once more before it syncs and closes the file. All of them look at problem_ first: once it
 * is set, input is refused and nothing more is written.
 */
#include "recording_file.h"

#include <unistd.h>

#include <cerrno>

#include "file_io.h"

namespace coilrun {

RecordingFile::RecordingFile(const std::filesystem::path& path, std::string_view recordingStart)
    : path_(path), stream_(this) {
    OpenedFile opened = OpenRecordingFile(path, recordingStart);
    descriptor_ = opened.descriptor;
    problem_ = std::move(opened.error);
    if (problem_) {
        // `failed` cannot be set yet, so a failed opening shows only in Problem() and in the
        // stream's bad state.
        stream_.setstate(std::ios::badbit);
    }
}

// Only closes: text not flushed by now is dropped, so Close has to come first to keep it.
RecordingFile::~RecordingFile() {
    if (descriptor_ >= 0) {
        ::close(descriptor_);
    }
}

void RecordingFile::Fail(FileError error) {
    pending_.clear();
    if (problem_) {
        return;
    }
    problem_ = std::move(error);
    if (failed) {
        failed(*problem_);
    }
}

int RecordingFile::sync() {
    if (problem_) {
        pending_.clear();
        return -1;
    }
    // A write may take fewer bytes than asked: if 60 of 100 go out, the next turn sends the 40
    // from offset 60. An interrupted call (EINTR) is simply repeated.
    std::size_t done = 0;
    while (done < pending_.size()) {
        const ssize_t written =
            ::write(descriptor_, pending_.data() + done, pending_.size() - done);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            Fail(ErrnoFileError(path_, errno));
            return -1;
        }
        done += static_cast<std::size_t>(written);
    }
    pending_.clear();
    return 0;
}

RecordingFile::int_type RecordingFile::overflow(int_type c) {
    if (problem_) {
        return traits_type::eof();
    }
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        pending_.push_back(traits_type::to_char_type(c));
    }
    return traits_type::not_eof(c);
}

std::streamsize RecordingFile::xsputn(const char* bytes, std::streamsize count) {
    if (problem_) {
        return 0;
    }
    pending_.append(bytes, static_cast<std::size_t>(count));
    return count;
}

FileResult RecordingFile::Close() {
    if (descriptor_ < 0) {
        return problem_;
    }
    // fsync runs only when all the text went out. The close below happens either way, and
    // descriptor_ becomes -1 so that neither a second Close nor the destructor closes it again.
    if (sync() == 0 && ::fsync(descriptor_) != 0) {
        Fail(ErrnoFileError(path_, errno));
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        Fail(ErrnoFileError(path_, errno));
    }
    return problem_;
}

}  // namespace coilrun
