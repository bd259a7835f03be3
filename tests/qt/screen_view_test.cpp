#include "screen_view.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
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

TEST(ScreenView, RepaintsTheChangedCellsAndNothingBetweenThem) {
    QImage screen = PatternScreen();
    const int scale = 2;
    ScreenView view(screen, scale, nullptr);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    PaintLog log;
    view.installEventFilter(&log);

    const QRect first(18, 38, 12, 12);     // a cell near the top left
    const QRect second(522, 326, 12, 12);  // and one at the bottom right
    for (const QRect& cell : {first, second}) {
        QPainter(&screen).fillRect(cell, Qt::yellow);
        view.ShowArea(cell);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.regions.empty(); }));
    const QRegion expected = QRegion(QRect(first.topLeft() * scale, first.size() * scale)) +
                             QRegion(QRect(second.topLeft() * scale, second.size() * scale));
    EXPECT_EQ(log.regions.back(), expected);
    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(WithoutButton(shown, scale), WithoutButton(Enlarged(screen, scale), scale));
}

}  // namespace
}  // namespace coilrun
