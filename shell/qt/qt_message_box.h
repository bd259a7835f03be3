#pragma once

#include <QWidget>
#include <string>

namespace coilrun {

// A modal message box captioned "Coilrun" with the buttons and icon of `style` (the kMb*
// flags); returns the button pressed as its kId* value. Ticks keep arriving meanwhile.
int ShowMessageBox(QWidget* owner, const std::string& text, int style);

}  // namespace coilrun
