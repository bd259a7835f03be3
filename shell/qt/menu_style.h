#pragma once

#include <QProxyStyle>

namespace coilrun {

// The menu bar and its menus in the desktop's own style, with two differences: a separator
// in the bar sends the menus after it to the bar's right end (where "&Help" stands), and
// item pictures show at `iconSize`, a whole multiple of the 12-pixel tiles.
class MenuStyle : public QProxyStyle {
  public:
    explicit MenuStyle(int iconSize);

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override;

  private:
    int iconSize_;
};

}  // namespace coilrun
