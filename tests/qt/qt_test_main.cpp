#include <gtest/gtest.h>
#include <QGuiApplication>

// Icons, cursors and pixmaps need a GUI application. Without a display (and when the
// build lists the tests) the offscreen platform serves.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
