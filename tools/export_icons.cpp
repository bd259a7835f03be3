// Writes the program's icon at every desktop size: export-icons OUTDIR makes
// OUTDIR/NxN/apps/coilrun.png for N = 32, 64, 128 and 256.
#include <QDir>
#include <QGuiApplication>
#include <iostream>

#include "artwork.h"
#include "screen_painter.h"

int main(int argc, char** argv) {
    using namespace coilrun;
    if (argc != 2) {
        std::cerr << "usage: export-icons OUTDIR\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const Artwork art;
    for (int factor : kIconScales) {
        const QImage icon = Enlarged(art.Image(Picture::Icon), factor);
        const QString size = QString::number(icon.width());
        const QString dir = QString::fromLocal8Bit(argv[1]) + "/" + size + "x" + size + "/apps";
        if (!QDir().mkpath(dir) || !icon.save(dir + "/coilrun.png", "PNG")) {
            std::cerr << "export-icons: cannot write " << dir.toStdString() << "/coilrun.png\n";
            return 1;
        }
    }
    return 0;
}
