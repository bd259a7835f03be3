#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "script/script_reader.h"

namespace coilrun {

// A recorded file's first line is this, followed by the format's version.
inline constexpr std::string_view kReplayHeader = "# coilrun replay ";
// The versions this program plays, and the one its recordings are written in.
constexpr int kOldestReplayVersion = 1;
constexpr int kNewestReplayVersion = 2;
constexpr int kRecordedReplayVersion = 2;
// From this version on a replay carries the records its session read (`records` lines), and
// is played from them alone.
constexpr int kCarriedRecordsVersion = 2;

// The first line of a file of `version`, without its newline.
std::string ReplayHeaderLine(int version);

// What a file's first line says of its version: nothing for a line that is no version line
// (a plain script's), else the version; throws ScriptError (line 1) naming a version this
// program does not play.
std::optional<int> ReplayVersionOf(std::string_view firstLine);

// Whether a file must be a replay (the window's --replay, the browser's Watch replay) or
// may also be a plain script with no version line (--headless).
enum class ReplayUse { ScriptOrReplay, ReplayOnly };

// Reads a script or replay command by command, as ScriptReader does, having checked its
// version line first: an unknown version, or no version line where a replay is expected,
// is refused on line 1 before any line of the file runs.
class ReplayReader {
  public:
    ReplayReader(std::istream& in, ReplayUse use);

    // Reads the first line ahead and returns the file's version (0 for a plain script), so that
    // the session can be set up for it before it starts. What is wrong with that line is
    // thrown by the next call of Next, as if the line had been read there.
    int ReadVersion();
    // The next command, or nothing at the end; throws ScriptError for a bad line.
    std::optional<ScriptStep> Next();
    int LineNumber() const { return reader_.LineNumber(); }
    // The file's version once its first line has been read; 0 for a plain script.
    int Version() const { return version_; }

  private:
    ReplayUse use_;
    int version_ = 0;
    std::optional<ScriptError> firstLineProblem_;
    ScriptReader reader_;
};

// Whether the step is one of the lines that carry records.
bool CarriesRecords(const ScriptStep& step);

// A whole replay or script, read: its version and its commands, or what is wrong with it
// ("line N: ..." or "holds no events"), with no command kept.
struct ReplayFile {
    int version = 0;
    std::vector<ScriptStep> steps;
    std::string problem;
};
// A replay must hold at least one event; a plain script may be empty.
ReplayFile ParseReplay(std::string_view text, ReplayUse use);
// The file named on the command line; the problem begins with its path.
ReplayFile ReadReplayFile(const std::string& path);

}  // namespace coilrun
