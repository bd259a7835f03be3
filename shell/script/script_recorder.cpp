#include "script/script_recorder.h"

#include "script/script_event.h"
#include "script/state_dump.h"

namespace coilrun {

namespace {

std::string Stamped(std::int64_t ms, const std::string& line) {
    return '@' + std::to_string(ms) + ' ' + line + '\n';
}

}  // namespace

void ScriptRecorder::Begin(std::uint32_t seed) {
    WriteHeld();
    out_ << Stamped(0, FormatScriptEvent(script::Seed{seed}));
    out_.flush();
}

void ScriptRecorder::Record(const InputEvent& event) {
    WriteHeld();
    const std::int64_t now = clock_();
    std::string line = Stamped(now, FormatScriptEvent(ToScriptEvent(event)));
    if (carried_ == nullptr) {
        out_ << line;
    } else {
        held_ = std::move(line);
        heldTime_ = now;
    }
    // Flushed at once, so a session that ends abruptly still leaves every event it had (but
    // the one held back, a tick's length at most while the clocks run).
    out_.flush();
}

void ScriptRecorder::WriteHeld() {
    if (carried_ != nullptr) {
        for (const CarriedLine& line : carried_->TakeLines()) {
            out_ << Stamped(heldTime_, FormatCarriedLine(line));
        }
    }
    out_ << held_;
    held_.clear();
}

std::string ScriptRecorder::Unwritten() const {
    std::string lines;
    if (carried_ != nullptr) {
        for (const CarriedLine& line : carried_->Lines()) {
            lines += Stamped(heldTime_, FormatCarriedLine(line));
        }
    }
    return lines + held_;
}

void ScriptRecorder::DropUnwritten() {
    if (carried_ != nullptr) {
        carried_->TakeLines();
    }
    held_.clear();
}

void ScriptRecorder::End(const Shell& shell) {
    WriteHeld();
    out_ << "# end " << DumpState(shell) << '\n';
    out_.flush();
}

}  // namespace coilrun
