#include "script_recorder.h"

#include "state_dump.h"

namespace coilrun {

void ScriptRecorder::Begin(std::uint32_t seed) {
    out_ << "@0 " << FormatScriptEvent(script::Seed{seed}) << '\n';
    out_.flush();
}

void ScriptRecorder::Record(const ScriptEvent& event) {
    out_ << '@' << clock_() << ' ' << FormatScriptEvent(event) << '\n';
    // Flushed at once, so a session that ends abruptly still leaves every event it had.
    out_.flush();
}

void ScriptRecorder::End(const Shell& shell) {
    out_ << "# end " << DumpState(shell) << '\n';
    out_.flush();
}

}  // namespace coilrun
