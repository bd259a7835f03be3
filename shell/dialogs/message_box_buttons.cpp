/*
 * Maps a style to one of four constant button sets and answers questions about them. The sets live
 * until the program ends, so a caller may keep the reference.
 */
#include "dialogs/message_box_buttons.h"

#include <algorithm>

#include "shell_services.h"

namespace coilrun {

bool MessageBoxButtons::Has(int id) const {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::optional<int> MessageBoxButtons::Pressed(int id) const {
    if (Has(id)) {
        return id;
    }
    // Escape arrives here as kIdCancel when the box has no Cancel: with OK alone it gives kIdOk,
    // with Yes/No nothing.
    return id == kIdCancel ? escape : std::nullopt;
}

int MessageBoxButtons::Least() const {
    for (const int button : {kIdCancel, kIdNo}) {
        if (Has(button)) {
            return button;
        }
    }
    return kIdOk;
}

const MessageBoxButtons& ButtonsOf(int style) {
    static const MessageBoxButtons kOk{{kIdOk}, kIdOk};
    static const MessageBoxButtons kOkCancel{{kIdOk, kIdCancel}, kIdCancel};
    static const MessageBoxButtons kYesNoCancel{{kIdYes, kIdNo, kIdCancel}, kIdCancel};
    static const MessageBoxButtons kYesNo{{kIdYes, kIdNo}, std::nullopt};
    // The mask drops the icon bits, so kMbYesNo | kMbIconExclamation still selects kYesNo.
    switch (style & 0x0F) {
        case 1:
            return kOkCancel;
        case kMbYesNoCancel:
            return kYesNoCancel;
        case kMbYesNo:
            return kYesNo;
        default:
            return kOk;
    }
}

}  // namespace coilrun
