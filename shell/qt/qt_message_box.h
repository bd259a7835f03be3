#pragma once

#include <QWidget>
#include <string>

#include "event_log.h"

namespace coilrun {

// A modal message box captioned "Coilrun" with the buttons and icon of `style` (the kMb*
// flags); returns the button pressed as its kId* value. Ticks keep arriving meanwhile.
// The answer is written to `log` when there is one.
int ShowMessageBox(QWidget* owner, const std::string& text, int style, EventLog* log);

}  // namespace coilrun
