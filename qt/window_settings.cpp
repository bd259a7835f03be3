/*
 * Reads and writes the window's scale, fullscreen state and place through QSettings, and finds the
 * scale that fits a desktop. Reading checks the numbers and leaves the defaults of KeptWindow for
 * what is absent or unusable, so callers get a usable value even from empty settings.
 */
#include "window_settings.h"

#include <algorithm>

#include "menu_style.h"
#include "scale_fit.h"
#include "screen_painter.h"

namespace coilrun {

namespace {

const QString kScaleKey = QStringLiteral("window/scale");
const QString kFullscreenKey = QStringLiteral("window/fullscreen");
const QString kPlaceXKey = QStringLiteral("window/x");
const QString kPlaceYKey = QStringLiteral("window/y");
constexpr int kLargestScale = 8;
// Farther out than any desktop reaches: a damaged value, forgotten.
constexpr int kFarthestPlace = 100000;

// A missing key and text that is no number both fail the conversion. Negative values pass, as a
// desktop can extend left of or above its origin.
std::optional<int> PlaceValue(const QSettings& settings, const QString& key) {
    bool number = false;
    const int value = settings.value(key).toInt(&number);
    if (!number || value < -kFarthestPlace || value > kFarthestPlace) {
        return std::nullopt;
    }
    return value;
}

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
    const std::optional<int> x = PlaceValue(settings, kPlaceXKey);
    const std::optional<int> y = PlaceValue(settings, kPlaceYKey);
    // One coordinate without the other is no place, so both are dropped together.
    if (x && y) {
        kept.place = QPoint(*x, *y);
    }
    return kept;
}

void KeepWindow(QSettings& settings, const KeptWindow& kept) {
    // An unset scale, like an unset place below, leaves what an earlier run stored.
    if (kept.scale > 0) {
        settings.setValue(kScaleKey, kept.scale);
    }
    settings.setValue(kFullscreenKey, kept.fullscreen);
    if (kept.place) {
        settings.setValue(kPlaceXKey, kept.place->x());
        settings.setValue(kPlaceYKey, kept.place->y());
    }
    settings.sync();
}

// The menu bar's height depends on the scale too, so each scale is tested as a whole instead of
// dividing the space.
int LargestFittingScale(int wanted, QSize available, QSize frame) {
    return LargestScaleThatFits(wanted, [&](int scale) {
        return kScreenWidth * scale + frame.width() <= available.width() &&
               kScreenHeight * scale + MenuBarHeight(scale) + frame.height() <= available.height();
    });
}

}  // namespace coilrun
