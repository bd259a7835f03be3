/*
 * Checks how a scale is chosen to fit a screen, and how scale, fullscreen and place survive a
 * round trip through an INI file in a temporary directory.
 */
#include "window_settings.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace coilrun {
namespace {

TEST(WindowSettings, TheLargestScaleThatFitsNeverExceedsTheOneAsked) {
    const QSize frame(10, 30);
    struct Case {
        int wanted;
        QSize screen;
        int scale;
    };
    // Frame and menu bar count too: at scale 3 the height is 1068 + 54 + 30 = 1152, so 1152 lines
    // just suffice and 1140 do not. The result never drops below 1, even on 320 x 200.
    for (const Case& c :
         {Case{3, {1280, 1024}, 2}, Case{2, {1280, 1024}, 2}, Case{8, {800, 600}, 1},
          Case{2, {3840, 2160}, 2}, Case{8, {3840, 2160}, 5}, Case{1, {320, 200}, 1},
          // The game at 3 fits into 1140 lines, but not with the menu bar at 3 over it.
          Case{3, {1680, 1140}, 2}, Case{3, {1680, 1152}, 3}}) {
        EXPECT_EQ(LargestFittingScale(c.wanted, c.screen, frame), c.scale)
            << c.wanted << " on " << c.screen.width() << " x " << c.screen.height();
    }
}

TEST(WindowSettings, KeepsTheScaleAndFullscreenAndForgetsNonsense) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("coilrun.conf"));
    {
        // Leaving this scope destroys the settings object, which writes the file out for the next
        // one to read.
        QSettings settings(file, QSettings::IniFormat);
        const KeptWindow nothing = ReadKeptWindow(settings);
        EXPECT_EQ(nothing.scale, 0);
        EXPECT_FALSE(nothing.fullscreen);
        EXPECT_FALSE(nothing.place);
        KeepWindow(settings, {3, true, QPoint(-20, 100)});
    }
    QSettings settings(file, QSettings::IniFormat);
    const KeptWindow kept = ReadKeptWindow(settings);
    EXPECT_EQ(kept.scale, 3);
    EXPECT_TRUE(kept.fullscreen);
    EXPECT_EQ(kept.place, QPoint(-20, 100));
    KeepWindow(settings, {0, false, std::nullopt});
    EXPECT_EQ(ReadKeptWindow(settings).scale, 3) << "no scale asked for keeps the last one";
    EXPECT_EQ(ReadKeptWindow(settings).place, QPoint(-20, 100)) << "and no place the last one";
    // Only x is spoiled; the y kept earlier is still valid.
    settings.setValue(QStringLiteral("window/x"), QStringLiteral("left"));
    EXPECT_FALSE(ReadKeptWindow(settings).place) << "half a place is none";
    // Unusable scales read as 0, the same answer an empty file gives.
    for (const char* nonsense : {"9", "0", "big"}) {
        settings.setValue(QStringLiteral("window/scale"), QString::fromLatin1(nonsense));
        EXPECT_EQ(ReadKeptWindow(settings).scale, 0) << nonsense;
    }
}

}  // namespace
}  // namespace coilrun
