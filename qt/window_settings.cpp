#include "window_settings.h"

#include <algorithm>

#include "menu_style.h"
#include "screen_painter.h"

namespace coilrun {

namespace {

const QString kScaleKey = QStringLiteral("window/scale");
const QString kFullscreenKey = QStringLiteral("window/fullscreen");
constexpr int kLargestScale = 8;

}  // namespace

KeptWindow ReadKeptWindow(const QSettings& settings) {
    KeptWindow kept;
    bool number = false;
    const int scale = settings.value(kScaleKey).toInt(&number);
    // A hand-edited or damaged value is forgotten rather than obeyed.
    if (number && scale >= 1 && scale <= kLargestScale) {
        kept.scale = scale;
    }
    kept.fullscreen = settings.value(kFullscreenKey, false).toBool();
    return kept;
}

void KeepWindow(QSettings& settings, const KeptWindow& kept) {
    if (kept.scale > 0) {
        settings.setValue(kScaleKey, kept.scale);
    }
    settings.setValue(kFullscreenKey, kept.fullscreen);
    settings.sync();
}

int LargestFittingScale(int wanted, QSize available, QSize frame) {
    int scale = wanted;
    while (scale > 1 &&
           (kScreenWidth * scale + frame.width() > available.width() ||
            kScreenHeight * scale + MenuBarHeight(scale) + frame.height() > available.height())) {
        --scale;
    }
    return std::max(scale, 1);
}

}  // namespace coilrun
