#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "file_result.h"

namespace coilrun {

// The file a session is recorded into (--record), as the stream the recorder writes. It is
// opened as OpenRecordingFile opens it, never waiting and never writing over anything but an
// older recording. Whatever the stream holds reaches the file at each flush, in one write;
// the first write that fails is told at once through `failed`, and nothing is written after.
class RecordingFile : private std::streambuf {
  public:
    // `recordingStart`: how every recording begins.
    RecordingFile(const std::filesystem::path& path, std::string_view recordingStart);
    ~RecordingFile() override;
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;

    // Why the file could not be opened, or the first write that failed.
    const FileResult& Problem() const { return problem_; }
    std::ostream& Stream() { return stream_; }

    // Called once, with the first failure of a write, a sync or the close.
    std::function<void(const FileError&)> failed;

    // Writes what is left, syncs the file to its disk and closes it; tells a failure through
    // `failed` as well.
    FileResult Close();

  private:
    int sync() override;
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* bytes, std::streamsize count) override;
    void Fail(FileError error);

    std::filesystem::path path_;
    int descriptor_ = -1;
    std::string pending_;
    FileResult problem_;
    std::ostream stream_;
};

}  // namespace coilrun
