#include "screen_view.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <utility>
#include <vector>

#include "screen_painter.h"

namespace coilrun {
namespace {

// Every pixel its own colour, so that a pixel out of place shows.
QImage PatternScreen() {
    QImage screen(kScreenWidth, kScreenHeight, QImage::Format_RGB32);
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            screen.setPixel(x, y, qRgb(x & 255, y & 255, (x * 7 + y * 13) & 255));
        }
    }
    return screen;
}

// The shown picture, with the Pause button's place blanked: the button is drawn over it.
QImage WithoutButton(QImage picture, int scale) {
    QPainter painter(&picture);
    painter.fillRect(QRect(434 * scale, 0, 99 * scale, 26 * scale), Qt::magenta);
    return picture;
}

struct PaintLog : QObject {
    std::vector<QRegion> regions;
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            regions.push_back(static_cast<QPaintEvent*>(event)->region());
        }
        return false;
    }
};

TEST(ScreenView, ShowsEachScreenPixelAsASolidSquare) {
    const QImage screen = PatternScreen();
    for (int scale : {1, 2, 3, 5}) {
        ScreenView view(screen, scale, nullptr);
        const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(WithoutButton(shown, scale), WithoutButton(Enlarged(screen, scale), scale))
            << "scale " << scale;
    }
}

TEST(ScreenView, StaysSolidOnADeviceWithMorePixelsToThePoint) {
    // Two device pixels to a point: the view can no longer write pixels in place and draws
    // through the painter instead.
    const QImage screen = PatternScreen();
    ScreenView view(screen, 1, nullptr);
    QImage shown(screen.size() * 2, QImage::Format_RGB32);
    shown.setDevicePixelRatio(2);
    view.render(&shown);
    shown.setDevicePixelRatio(1);
    EXPECT_EQ(WithoutButton(shown, 2), WithoutButton(Enlarged(screen, 2), 2));
}

// What the window shows, read back from the pixels it hands to the platform, which the view
// writes in place.
QImage WindowPixels(ScreenView& view) {
    return view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(ScreenView, RepaintsTheChangedCellsAndNothingBetweenThem) {
    QImage screen = PatternScreen();
    const int scale = 2;
    ScreenView view(screen, scale, nullptr);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintLog log;
    view.installEventFilter(&log);

    // Two neighbours near the top left and one at the bottom right; the ring, under the
    // frame, is never shown.
    const std::vector<std::pair<int, int>> cells{{2, 2}, {45, 27}, {3, 2}};
    for (const auto& [column, row] : cells) {
        QPainter(&screen).fillRect(ToQRect(CellRect(column, row)), Qt::yellow);
        view.ShowCell(column, row);
    }
    view.ShowCell(0, 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.regions.empty(); }));
    const auto shown = [scale](int column, int row, int width) {
        const QRect cell = ToQRect(CellRect(column, row));
        return QRect(cell.topLeft() * scale, QSize(cell.width() * width, cell.height()) * scale);
    };
    const QRegion expected = QRegion(shown(2, 2, 2)) + QRegion(shown(45, 27, 1));
    EXPECT_EQ(log.regions.back(), expected);
    EXPECT_EQ(log.regions.back().rectCount(), 2);
    EXPECT_EQ(WithoutButton(WindowPixels(view), scale),
              WithoutButton(Enlarged(screen, scale), scale));
}

}  // namespace
}  // namespace coilrun
