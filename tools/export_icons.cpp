// Writes the program's icon at every desktop size: export-icons OUTDIR NAME makes
// OUTDIR/NxN/apps/NAME.png for N = 16, 22, 24, 32, 48, 64, 128 and 256.
#include <QDir>
#include <QGuiApplication>
#include <iostream>

#include "artwork.h"

int main(int argc, char** argv) {
    using namespace coilrun;
    if (argc != 3) {
        std::cerr << "usage: export-icons OUTDIR NAME\n";
        return 2;
    }
    // Qt reads the platform while QGuiApplication is constructed, so it has to be set first.
    // Offscreen needs no display; a platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const Artwork art;
    for (const IconSize& size : kIconSizes) {
        const QString side = QString::number(size.pixels);
        const QString dir = QString::fromLocal8Bit(argv[1]) + "/" + side + "x" + side + "/apps";
        const QString file = dir + "/" + QString::fromLocal8Bit(argv[2]) + ".png";
        // mkpath also succeeds on a folder that exists. The first failure ends the run, leaving
        // the sizes already written on disk.
        if (!QDir().mkpath(dir) || !art.IconImage(size).save(file, "PNG")) {
            std::cerr << "export-icons: cannot write " << file.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
