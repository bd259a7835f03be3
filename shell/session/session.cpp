/*
 * Joins a shell with its records, the steps fed to it and the recording made of it. A replay's
 * leading records are handed over by PlayReplay before Start creates the shell, and Record comes
 * after Start, since it writes down the shell's random state. Feed runs one step at a time and
 * returns a problem instead of throwing it.
 */
#include "session/session.h"

#include "random_source.h"
#include "script/script_apply.h"
#include "script/state_dump.h"
#include "session/replay_file.h"
#include "shell_set_up.h"

namespace coilrun {

Session::Session(Window& window, RecordStore& records)
    : records_(records), shell(window, records_), pump(shell) {}

Session::~Session() {
    // Detached first, so the shell holds no pointer to the recorder while the members are
    // destroyed.
    shell.SetRecorder(nullptr);
}

std::size_t Session::PlayReplay(int version, std::span<const ScriptStep> steps) {
    if (version < kCarriedRecordsVersion) {
        return 0;
    }
    // Switched before the loop, because Feed hands a carried line to the records only while
    // PlaysCarried holds.
    records_.PlayCarried();
    std::size_t taken = 0;
    // Takes only the leading run: with three carried lines before the seed it returns 3, the index
    // of the seed. Later carried lines are fed in their turn.
    while (taken < steps.size() && CarriesRecords(steps[taken])) {
        Feed(steps[taken++]);
    }
    return taken;
}

void Session::Start(std::uint32_t seed) {
    records_.Begin();
    startingUp_ = true;
    shell.Create();
    startingUp_ = false;
    ShellSetUp(shell).Seed(seed);
}

void Session::StartAt(std::int64_t secondsSinceEpoch) {
    records_.Begin();
    startingUp_ = true;
    shell.Create();
    startingUp_ = false;
    ShellSetUp(shell).Seed(ClockSeed(secondsSinceEpoch));
}

void Session::Record(std::ostream& out, std::function<std::int64_t()> clock) {
    out_ = &out;
    out << ReplayHeaderLine(kRecordedReplayVersion) << '\n';
    recorder_ = std::make_unique<ScriptRecorder>(out, std::move(clock), records_.Carrier());
    // Begin writes the answers gathered since start-up ahead of the seed, where PlayReplay looks
    // for them.
    recorder_->Begin(shell.GameView().randomState);
    shell.SetRecorder(recorder_.get());
}

void Session::RecordInMemory(std::function<std::int64_t()> clock) {
    Record(memory_, std::move(clock));
}

void Session::GoOnFrom(const std::string& recorded, std::function<std::int64_t()> clock) {
    records_.GoLive();
    // The recording without its closing dump, which the next EventsSoFar writes anew.
    const std::size_t end = recorded.rfind("# end ");
    // Without a closing dump the whole text is kept. It already holds the version line and the
    // seed, so neither is written again.
    memory_.str(recorded.substr(0, end == std::string::npos ? recorded.size() : end));
    // Setting the text puts the write position at the start; without the seek new events would
    // overwrite the old ones.
    memory_.seekp(0, std::ios::end);
    out_ = &memory_;
    recorder_ = std::make_unique<ScriptRecorder>(memory_, std::move(clock), records_.Carrier());
    shell.SetRecorder(recorder_.get());
}

void Session::KeepRecording(const std::string& kept) {
    if (out_ == &memory_ && recorder_) {
        // The held lines come from after the point gone back to, and would otherwise be written
        // behind the kept text.
        recorder_->DropUnwritten();
        memory_.str(kept);
        memory_.seekp(0, std::ios::end);
    }
}

std::string Session::EventsSoFar() const {
    if (out_ != &memory_) {
        return {};
    }
    // Unwritten only copies the held lines, so the recording goes on undisturbed.
    return memory_.str() + (recorder_ ? recorder_->Unwritten() : "") + "# end " + DumpState(shell) +
           "\n";
}

void Session::EndRecording() {
    if (recorder_) {
        shell.SetRecorder(nullptr);
        recorder_->End(shell);
        recorder_.reset();
    }
}

std::optional<ScriptError> Session::Feed(const ScriptStep& step) {
    if (const auto* carry = std::get_if<script::Carry>(&step.event);
        carry != nullptr && records_.PlaysCarried()) {
        // Carried lines are data for the records, so they skip the depth check and the trace.
        records_.Carry(*carry->line);
        return std::nullopt;
    }
    if (!modals.TooDeep().empty()) {
        // Names the line that opened the window too deep, not this step, which is not applied.
        return ScriptError{modals.TooDeepLine(), modals.TooDeep()};
    }
    modals.SetRunningLine(step.number);
    if (trace_) {
        trace_("line " + std::to_string(step.number));
    }
    std::string problem = ApplyScriptEvent(step.event, shell, modals.Innermost());
    if (!problem.empty()) {
        return ScriptError{step.number, std::move(problem)};
    }
    return std::nullopt;
}

void Session::SetLoopTrace(std::function<void(const std::string&)> trace) {
    trace_ = trace;
    pump.SetTrace(std::move(trace));
}

}  // namespace coilrun
