/*
 * Tells a replay from a plain script by its first line and reads either into steps. ReplayReader
 * does its version check in the callback ScriptReader makes before parsing the first line, so
 * carried lines are already accepted when parsing begins. ParseReplay reads to the end and turns a
 * thrown ScriptError into a problem text, and ReadReplayFile puts loading from disk in front of
 * it.
 */
#include "session/replay_file.h"

#include <charconv>
#include <sstream>
#include <utility>

namespace coilrun {

namespace {

std::string NoReplayProblem() {
    return "not a Coilrun replay (its first line is not \"" + std::string(kReplayHeader) + "N\")";
}

}  // namespace

std::string ReplayHeaderLine(int version) {
    return std::string(kReplayHeader) + std::to_string(version);
}

std::optional<int> ReplayVersionOf(std::string_view firstLine) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (firstLine.starts_with(kByteOrderMark)) {
        firstLine.remove_prefix(kByteOrderMark.size());
    }
    // A file with CRLF line ends is split at the newline, so the carriage return is still here and
    // would make the version "2\r" fail as a number.
    if (firstLine.ends_with('\r')) {
        firstLine.remove_suffix(1);
    }
    if (!firstLine.starts_with(kReplayHeader)) {
        return std::nullopt;
    }
    const std::string_view word = firstLine.substr(kReplayHeader.size());
    int version = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), version);
    // from_chars stops at the first character that is no digit without calling it an error: "2x"
    // yields 2 with end at the x, so only the end test refuses it. A number too large for int sets
    // error.
    const bool whole = error == std::errc() && end == word.data() + word.size() && !word.empty() &&
                       word.front() != '-';
    if (!whole || version < kOldestReplayVersion || version > kNewestReplayVersion) {
        throw ScriptError{1, "replay version '" + std::string(word) +
                                 "' is unknown: this program plays versions " +
                                 std::to_string(kOldestReplayVersion) + " to " +
                                 std::to_string(kNewestReplayVersion)};
    }
    return version;
}

// The callback holds this, so a copy of a ReplayReader would still report its version to the
// object it was copied from.
ReplayReader::ReplayReader(std::istream& in, ReplayUse use)
    : use_(use), reader_(in, [this](std::string_view firstLine) {
          const std::optional<int> version = ReplayVersionOf(firstLine);
          if (!version && use_ == ReplayUse::ReplayOnly) {
              throw ScriptError{1, NoReplayProblem()};
          }
          version_ = version.value_or(0);
          if (version_ >= kCarriedRecordsVersion) {
              reader_.TakeCarriedRecords();
          }
      }) {}

int ReplayReader::ReadVersion() {
    try {
        reader_.ReadFirstLine();
    } catch (const ScriptError& error) {
        // Kept for Next to throw, so the caller can set up its session first; a refused version
        // leaves version_ at 0, as for a plain script.
        firstLineProblem_ = error;
    }
    return version_;
}

std::optional<ScriptStep> ReplayReader::Next() {
    if (firstLineProblem_) {
        // The exchange empties the stored problem, so it is thrown once.
        throw *std::exchange(firstLineProblem_, std::nullopt);
    }
    std::optional<ScriptStep> step = reader_.Next();
    // Without any line the first-line check never ran, so the refusal has to come from here.
    if (reader_.LineNumber() == 0 && use_ == ReplayUse::ReplayOnly) {
        throw ScriptError{1, NoReplayProblem()};  // an empty file
    }
    return step;
}

bool CarriesRecords(const ScriptStep& step) {
    return std::holds_alternative<script::Carry>(step.event);
}

ReplayFile ParseReplay(std::string_view text, ReplayUse use) {
    ReplayFile file;
    std::istringstream in{std::string(text)};
    ReplayReader reader(in, use);
    try {
        // Checked before any line is read: a file that is no replay may not be text at all.
        if (use == ReplayUse::ReplayOnly && !ReplayVersionOf(text.substr(0, text.find('\n')))) {
            throw ScriptError{1, NoReplayProblem()};
        }
        while (std::optional<ScriptStep> step = reader.Next()) {
            file.steps.push_back(std::move(*step));
        }
    } catch (const ScriptError& error) {
        file.steps.clear();
        file.problem = "line " + std::to_string(error.line) + ": " + error.message;
        return file;
    }
    file.version = reader.Version();
    if (file.steps.empty() && use == ReplayUse::ReplayOnly) {
        file.problem = "holds no events";
    }
    return file;
}

ReplayFile ReadReplayFile(const std::string& path) {
    const ScriptFile read = ReadScriptFile(path);
    if (!read.problem.empty()) {
        ReplayFile file;
        file.problem = read.problem;
        return file;
    }
    ReplayFile file = ParseReplay(read.text, ReplayUse::ReplayOnly);
    // Only problems from parsing get the path here; those from ReadScriptFile already begin with
    // it.
    if (!file.problem.empty()) {
        file.problem = path + ": " + file.problem;
    }
    return file;
}

}  // namespace coilrun
