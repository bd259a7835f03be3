// Renders a world as the game shows it at the start of a world, for the README and for
// review: world-picture SOURCE OUT.png [SCALE], SOURCE a world file or builtin:N.
#include <QGuiApplication>
#include <iostream>
#include <string>

#include "artwork.h"
#include "screen_painter.h"
#include "world_tools.h"

int main(int argc, char** argv) {
    using namespace coilrun;
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: world-picture FILE|builtin:N OUT.png [SCALE]\n";
        return 2;
    }
    const int scale = argc == 4 ? std::atoi(argv[3]) : 2;
    if (scale < 1 || scale > 16) {
        std::cerr << "world-picture: SCALE is a whole number 1..16\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const std::optional<WorldImage> image = ReadWorldSource(argv[1], std::cerr);
    if (!image) {
        return 1;
    }
    Board board;
    board.CopyFrom(image->data(), image->size());
    const std::string source = argv[1];
    const int world = source.rfind("builtin:", 0) == 0 ? std::atoi(source.c_str() + 8) : 1;

    const Artwork art;
    ScreenPainter screen(art);
    screen.BeginRepaint();
    screen.DrawBoard(board);
    screen.DrawStatusBar(StatusBarValues{4, 0, world, 10});
    if (!Enlarged(screen.Screen(), scale).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::cerr << "world-picture: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
