#include "menu_style.h"

#include <QPainter>
#include <QStyleOptionMenuItem>
#include <QWidget>
#include <array>
#include <cstdint>

namespace coilrun {

namespace {

// Everything in pixels at scale 1, as the game's own menus were.
constexpr int kFontPixels = 13;
constexpr int kItemHeight = 18;
constexpr int kSeparatorHeight = 8;
constexpr int kBarItemPadding = 6;  // left and right of a bar item's text
constexpr int kLeftPadding = 2;
constexpr int kCheckColumn = 14;  // every menu keeps room for a check, as the game's did
constexpr int kPictureGap = 4;    // after an item picture
constexpr int kShortcutGap = 16;  // between an item's text and its key
constexpr int kRightColumn = 14;  // the submenu arrow's place

// Pixel art, one row a byte, the leftmost pixel the highest of `width` bits.
struct Glyph {
    int width;
    std::array<std::uint8_t, 7> rows;
};
constexpr Glyph kCheckMark{7, {0x01, 0x03, 0x47, 0x6E, 0x7C, 0x38, 0x10}};
constexpr Glyph kSubmenuArrow{4, {0x8, 0xC, 0xE, 0xF, 0xE, 0xC, 0x8}};

// The colours are the active ones throughout: a menu whose submenu has the keyboard looks
// no different, and only greyed items and a disabled bar take the disabled text colour.
QColor Active(const QPalette& palette, QPalette::ColorRole role) {
    return palette.color(QPalette::Active, role);
}

// `glyph` with its top-left at `at`, each pixel a square of `scale` pixels.
void DrawGlyph(QPainter& painter, const Glyph& glyph, QPoint at, int scale, const QColor& colour) {
    for (int row = 0; row < static_cast<int>(glyph.rows.size()); ++row) {
        for (int column = 0; column < glyph.width; ++column) {
            if (glyph.rows[row] & (1u << (glyph.width - 1 - column))) {
                painter.fillRect(at.x() + column * scale, at.y() + row * scale, scale, scale,
                                 colour);
            }
        }
    }
}

// Where a glyph of `width` stands centred in a column `columnWidth` wide at `left`, on an
// item at `top`, in whole squares.
QPoint GlyphPlace(int left, int columnWidth, int width, int top, int scale) {
    return QPoint(left + (columnWidth - width) / 2 * scale, top + (kItemHeight - 7) / 2 * scale);
}

}  // namespace

MenuStyle::MenuStyle(int scale) : scale_(scale) {}

int MenuStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* returnData) const {
    switch (hint) {
        case SH_DrawMenuBarSeparator:
            return 1;
        case SH_MainWindow_SpaceBelowMenuBar:
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const {
    switch (metric) {
        case PM_SmallIconSize:
            return 12 * scale_;
        case PM_MenuBarPanelWidth:
        case PM_MenuBarVMargin:
        case PM_MenuBarHMargin:
        case PM_MenuBarItemSpacing:
        case PM_MenuHMargin:
            return 0;
        case PM_MenuPanelWidth:
        case PM_MenuVMargin:
            return scale_;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (item == nullptr) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    const int s = scale_;
    if (type == CT_MenuBarItem) {
        return size.isEmpty() ? size
                              : QSize(size.width() + 2 * kBarItemPadding * s, kItemHeight * s);
    }
    if (type != CT_MenuItem) {
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        return QSize((kLeftPadding + kCheckColumn + kRightColumn) * s, kSeparatorHeight * s);
    }
    int width = (kLeftPadding + kCheckColumn + kRightColumn) * s + size.width();
    if (item->maxIconWidth > 0) {
        width += (12 + kPictureGap) * s;
    }
    // The menu counts an item's key only from the items before it, so the first item of a
    // menu (and the only one of a one-item menu) is measured by its own tab.
    if (item->reservedShortcutWidth > 0 || item->text.contains(QLatin1Char('\t'))) {
        width += kShortcutGap * s + item->reservedShortcutWidth;
    }
    return QSize(width, kItemHeight * s);
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const {
    switch (element) {
        case CE_MenuBarItem:
            DrawBarItem(*option, *painter, widget);
            return;
        case CE_MenuBarEmptyArea:
            painter->fillRect(option->rect, Active(option->palette, QPalette::Window));
            return;
        case CE_MenuItem:
            DrawMenuItem(*option, *painter);
            return;
        case CE_MenuEmptyArea:
            painter->fillRect(option->rect, Active(option->palette, QPalette::Base));
            return;
        default:
            QProxyStyle::drawControl(element, option, painter, widget);
    }
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_PanelMenu:
            painter->fillRect(option->rect, Active(option->palette, QPalette::Base));
            return;
        case PE_FrameMenu: {
            const QRect r = option->rect;
            const QColor edge = Active(option->palette, QPalette::Dark);
            const int s = scale_;
            painter->fillRect(QRect(r.left(), r.top(), r.width(), s), edge);
            painter->fillRect(QRect(r.left(), r.bottom() + 1 - s, r.width(), s), edge);
            painter->fillRect(QRect(r.left(), r.top(), s, r.height()), edge);
            painter->fillRect(QRect(r.right() + 1 - s, r.top(), s, r.height()), edge);
            return;
        }
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int MenuStyle::TextFlags(const QStyleOption* option, const QWidget* widget) const {
    return styleHint(SH_UnderlineShortcut, option, widget, nullptr) != 0 ? Qt::TextShowMnemonic
                                                                         : Qt::TextHideMnemonic;
}

void MenuStyle::DrawBarItem(const QStyleOption& option, QPainter& painter,
                            const QWidget* widget) const {
    const auto& item = static_cast<const QStyleOptionMenuItem&>(option);
    const bool enabled = (option.state & State_Enabled) != 0;
    // Lit while its menu is open, or while the keyboard walks the bar; a mouse merely
    // passing over it lights nothing.
    const bool lit = (option.state & State_Selected) != 0 &&
                     ((option.state & State_Sunken) != 0 || (widget && widget->hasFocus()));
    const QPalette& palette = option.palette;
    painter.fillRect(option.rect, Active(palette, lit ? QPalette::Highlight : QPalette::Window));
    painter.setPen(!enabled ? palette.color(QPalette::Disabled, QPalette::WindowText)
                   : lit    ? Active(palette, QPalette::HighlightedText)
                            : Active(palette, QPalette::WindowText));
    painter.drawText(option.rect, Qt::AlignCenter | TextFlags(&option, widget), item.text);
}

void MenuStyle::DrawMenuItem(const QStyleOption& option, QPainter& painter) const {
    const auto& item = static_cast<const QStyleOptionMenuItem&>(option);
    const QPalette& palette = option.palette;
    const QRect r = option.rect;
    const int s = scale_;
    if (item.menuItemType == QStyleOptionMenuItem::Separator) {
        painter.fillRect(r, Active(palette, QPalette::Base));
        painter.fillRect(QRect(r.left(), r.top() + (kSeparatorHeight / 2 - 1) * s, r.width(), s),
                         Active(palette, QPalette::Dark));
        return;
    }
    const bool enabled = (option.state & State_Enabled) != 0;
    const bool lit = (option.state & State_Selected) != 0;
    painter.fillRect(r, Active(palette, lit ? QPalette::Highlight : QPalette::Base));
    const QColor ink = !enabled ? palette.color(QPalette::Disabled, QPalette::Text)
                       : lit    ? Active(palette, QPalette::HighlightedText)
                                : Active(palette, QPalette::Text);

    int x = r.left() + kLeftPadding * s;
    if (item.checkType != QStyleOptionMenuItem::NotCheckable && item.checked) {
        DrawGlyph(painter, kCheckMark, GlyphPlace(x, kCheckColumn, kCheckMark.width, r.top(), s), s,
                  ink);
    }
    x += kCheckColumn * s;
    if (item.maxIconWidth > 0) {
        if (!item.icon.isNull()) {
            // The picture made for this scale, never resampled.
            const QPixmap picture = item.icon.pixmap(QSize(12, 12) * s);
            painter.drawPixmap(x, r.top() + (kItemHeight - 12) / 2 * s, picture);
        }
        x += (12 + kPictureGap) * s;
    }

    const QString text = item.text.section(QLatin1Char('\t'), 0, 0);
    const QString key = item.text.section(QLatin1Char('\t'), 1);
    const QRect textArea(x, r.top(), r.right() + 1 - kRightColumn * s - x, r.height());
    painter.setPen(ink);
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignVCenter | TextFlags(&option, nullptr),
                     text);
    if (!key.isEmpty()) {
        painter.drawText(textArea, Qt::AlignRight | Qt::AlignVCenter, key);
    }
    if (item.menuItemType == QStyleOptionMenuItem::SubMenu) {
        DrawGlyph(painter, kSubmenuArrow,
                  GlyphPlace(r.right() + 1 - kRightColumn * s, kRightColumn, kSubmenuArrow.width,
                             r.top(), s),
                  s, ink);
    }
}

int MenuBarHeight(int scale) {
    return kItemHeight * scale;
}

QFont MenuFont(QFont base, int scale) {
    base.setPixelSize(kFontPixels * scale);
    return base;
}

}  // namespace coilrun
