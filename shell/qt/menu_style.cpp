/*
 * Answers two of Qt's style queries itself and passes the others to the base style, which keeps
 * the desktop's look.
 */
#include "menu_style.h"

namespace coilrun {

MenuStyle::MenuStyle(int iconSize) : iconSize_(iconSize) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    if (hint == SH_DrawMenuBarSeparator) {
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    // This metric is not specific to menus, so other widgets using this style get the same size.
    if (metric == PM_SmallIconSize) {
        return iconSize_;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

}  // namespace coilrun
