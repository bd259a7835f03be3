#include "script_recorder.h"

#include "state_dump.h"

namespace coilrun {

void ScriptRecorder::Begin(std::uint32_t seed) {
    out_ << "# coilrun replay 1\n@0 seed " << seed << '\n';
    out_.flush();
}

void ScriptRecorder::Event(std::int64_t ms, const std::string& line) {
    out_ << '@' << ms << ' ' << line << '\n';
    // Flushed at once, so a session that ends abruptly still leaves every event it had.
    out_.flush();
}

void ScriptRecorder::End(const Shell& shell) {
    out_ << "# end " << DumpState(shell) << '\n';
    out_.flush();
}

std::string KeyWord(int virtualKey) {
    switch (virtualKey) {
        case 37:
            return "left";
        case 38:
            return "up";
        case 39:
            return "right";
        case 40:
            return "down";
        default:
            break;
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        return std::string(1, static_cast<char>(virtualKey));
    }
    return std::to_string(virtualKey);
}

}  // namespace coilrun
