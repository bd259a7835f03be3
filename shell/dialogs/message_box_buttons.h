#pragma once

#include <optional>
#include <vector>

namespace coilrun {

// The buttons of a message box of one style, as their kId* values, left to right (the first
// has the focus), and what Escape and the Close box press. Every front end and the script's
// `answer` lines decide a box by this one table.
struct MessageBoxButtons {
    std::vector<int> ids;
    // Escape and the Close box: Cancel where the box has it, OK where OK is all it has,
    // nothing in a Yes/No box.
    std::optional<int> escape;

    bool Has(int id) const;
    // The answer a press of `id` gives, kIdCancel standing for Escape and the Close box;
    // nothing when the press does nothing.
    std::optional<int> Pressed(int id) const;
    // The answer that changes least, for a box closed unseen: Cancel, else No, else OK.
    int Least() const;
};

// The table, from the button bits of `style` (the kMb* flags): OK, OK/Cancel, Yes/No/Cancel
// and Yes/No. A style the game never shows (Abort/Retry/Ignore, Retry/Cancel and the
// undefined ones) has OK alone, as no button of its own exists here.
const MessageBoxButtons& ButtonsOf(int style);

}  // namespace coilrun
