#pragma once

#include <QFont>
#include <QProxyStyle>

namespace coilrun {

// The menu bar and its menus at the game's scale, as the dialogs are: the dialogs' font at
// 13 pixels per scale step, items 18 pixels high per step, the check mark and the submenu
// arrow as pixel art in squares of `scale` pixels, item pictures 12 pixels per step (the
// tiles enlarged pixel for pixel). The colours stay the desktop's. A separator in the bar
// sends the menus after it to the bar's right end, where "&Help" stands.
class MenuStyle : public QProxyStyle {
  public:
    explicit MenuStyle(int scale);

    // The menus show at `scale` once their fonts are set anew (MenuFont), which lays them
    // out again.
    void SetScale(int scale) { scale_ = scale; }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;

  private:
    void DrawBarItem(const QStyleOption& option, QPainter& painter, const QWidget* widget) const;
    void DrawMenuItem(const QStyleOption& option, QPainter& painter) const;
    int TextFlags(const QStyleOption* option, const QWidget* widget) const;

    int scale_;
};

// The height of the menu bar at `scale`: one row of items, never wrapped at the game's width.
int MenuBarHeight(int scale);

// `base` at the menus' size for `scale`.
QFont MenuFont(QFont base, int scale);

}  // namespace coilrun
