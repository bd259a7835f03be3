// Draws the pictures of the help pages into a folder: every tile three times its size,
// small scenes of play, the game screen, the icon and the paint cursor. The build runs it
// whenever the artwork or this program changes.
// Usage: help-pictures OUTDIR

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <array>
#include <cstdint>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "artwork.h"
#include "board.h"
#include "chiselled_style.h"
#include "screen_painter.h"
#include "world_text.h"

namespace coilrun {
namespace {

// Tiles and scenes are blown up pixel for pixel, so they stay as crisp as in the game.
constexpr int kZoom = 3;

// The file name of each tile's picture, by code.
constexpr std::array<const char*, kTileCodeCount> kTileFiles{
    "empty",
    "snake_head_left",
    "snake_head_right",
    "snake_head_up",
    "snake_head_down",
    "player_left",
    "player_right",
    "player_up",
    "player_down",
    "snake_body",
    "push_block",
    "vertical_wall",
    "horizontal_wall",
    "bottom_end_wall",
    "top_end_wall",
    "left_end_wall",
    "right_end_wall",
    "bottom_left_corner_wall",
    "bottom_right_corner_wall",
    "top_right_corner_wall",
    "top_left_corner_wall",
    "single_wall",
    "dead_player",
    "power_rock",
    "powered_player_left",
    "powered_player_right",
    "powered_player_up",
    "powered_player_down",
    "fading_player_left",
    "fading_player_right",
    "fading_player_up",
    "fading_player_down",
    "time_warp",
    "pass_wall",
};

// A few cells of a board in the world text characters, one string a row.
struct Scene {
    // The picture's name without its ending, which Writer adds.
    const char* file;
    // At least one row, all of the same length: SceneImage takes the width from the first row and
    // uses it to index the others.
    std::vector<std::string_view> rows;
};

// Player and head letters show the way they face, and a small letter is a powered player. Wall
// digits are placed as on a numeric keypad: 7, 9, 1 and 3 are the corners, while 8, 2, 4 and 6 are
// the top, bottom, left and right ends. In "cut_before" the player pushes the block up into the
// fifth cell of the snake's row; in "cut_after" the block stands there and the body cells behind
// it are gone.
const std::vector<Scene> kScenes{
    {"push_before", {"R##."}},
    {"push_after", {".R##"}},
    {"crush_before", {"R##<oo"}},
    {"crush_after", {".R##.."}},
    {"cut_before", {"..oooo>", "....#..", "....U.."}},
    {"cut_after", {"....#o>", "....U..", "......."}},
    {"eat_before", {"r<oo"}},
    {"eat_after", {".r.."}},
    {"jump_before", {"R+."}},
    {"jump_after", {".+R"}},
    {"walls_joined",
     {"............", ".7--9.8.4-6.", ".|..|.|.....", ".1--3.2..+..", "............"}},
};

// The game in the middle of a world: world 6 with snakes and power-ups about.
constexpr std::string_view kScreenBoard = R"(===============================================
=..ooooo>.....................................=
=.............................................=
=....7-----------6...........4-----------9....=
=....|..#...........#..*..#...........#..|....=
=....|...................................|....=
=....|.#..7----6...............4----9..#.|....=
=....|....|.#.#.................#.#.|....|....=
=....|.#..|#.#.#...#.......#...#.#.#|..#.|.o..=
=....|....|.#.#.................#.#.|....|.o..=
=....|.#..|#.#.#7--6.......4--9#.#.#|..#.|.o..=
=....|....|.#.#.|.............|.#.#.|....|.o..=
=....|.#..|.....|.............|.....|.%#.|.o..=
=....|....|.....|.............|.....|....|.o..=
=....|....|.....|......R......|.....|....|.v..=
=....|....|.....|...^.........|.....|....|....=
=....|.#..|.....|...oo........|.....|..#.|....=
=....|....|.#.#.|.............|.#.#.|....|....=
=....|.#..|#.#.#1--6.......4--3#.#.#|..#.|....=
=....|....|.#.#.................#.#.|....|....=
=....|.#..|#.#.#...#.......#...#.#.#|..#.|....=
=....|....|.#.#.................#.#.|....|....=
=....|.#..1----6...............4----3..#.|....=
=....|..@................................|....=
=....|..#...........#.....#...........#..|....=
=....1-----------6...........4-----------3....=
=...................<oooo.....................=
=.............................................=
===============================================)";

// The reverse of TileCharacter, found by trying each tile code in turn: 'R' gives 6. A mistyped
// scene character throws, which ends the program with an error rather than drawing a wrong tile.
std::uint8_t CodeOf(char character) {
    for (int code = 0; code < kTileCodeCount; ++code) {
        if (TileCharacter(static_cast<std::uint8_t>(code)) == character) {
            return static_cast<std::uint8_t>(code);
        }
    }
    throw std::invalid_argument(std::string("no tile character: ") + character);
}

// A tile on a black rim one pixel wide, so that the white and grey edges of the walls
// still show on a light page.
QImage OnBlack(const QImage& tile) {
    // A tile of 12 by 12 pixels becomes 14 by 14, and 42 by 42 once enlarged three times.
    QImage image(tile.width() + 2, tile.height() + 2, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.drawImage(1, 1, tile);
    return image;
}

QImage SceneImage(const Artwork& art, const Scene& scene) {
    const int columns = static_cast<int>(scene.rows.front().size());
    // Each cell takes 12 by 12 pixels: "R##." is 48 by 12, and 144 by 36 in the written file.
    QImage image(12 * columns, 12 * static_cast<int>(scene.rows.size()), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    for (std::size_t row = 0; row < scene.rows.size(); ++row) {
        for (int column = 0; column < columns; ++column) {
            painter.drawImage(12 * column, 12 * static_cast<int>(row),
                              art.Tile(CodeOf(scene.rows[row][static_cast<std::size_t>(column)])));
        }
    }
    return image;
}

QImage GameScreen(const Artwork& art) {
    // Unlike the scenes, this goes through the full world parser, so it needs exactly 29 rows of
    // 47 cells. The last row has no newline, which the parser accepts.
    const WorldTextResult world = WorldFromText(kScreenBoard);
    if (!world.image) {
        // The parser's line number counts from the first row of kScreenBoard, which starts right
        // after the opening parenthesis.
        throw std::invalid_argument("screen board, line " + std::to_string(world.error.line) +
                                    ": " + world.error.message);
    }
    Board board;
    board.CopyFrom(world.image->data(), world.image->size());
    ScreenPainter screen(art);
    screen.BeginRepaint();
    screen.DrawBoard(board);
    screen.DrawStatusBar(StatusBarValues{3, 385, 6, 7});
    QImage picture = screen.Screen();
    // The button is painted on a copy of the finished screen, after the board and status bar, so
    // it lies on top of them.
    QPainter painter(&picture);
    const QRect pauseButton(434, 0, 99, 26);
    DrawButtonFace(painter, pauseButton, false, false);
    QFont font = painter.font();
    // The size is set in pixels rather than points, so the label does not change with the screen's
    // resolution.
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(pauseButton, Qt::AlignCenter, QStringLiteral("Pause"));
    return picture;
}

// Saves pictures into one folder and remembers whether any save failed. A failure does not stop
// the run, so one build reports every picture that could not be written.
class Writer {
  public:
    explicit Writer(QString directory) : directory_(std::move(directory)) {}

    void Write(const QString& name, const QImage& image, int zoom) {
        const QString path = directory_ + QLatin1Char('/') + name + QStringLiteral(".png");
        // The zoom is applied only here, so callers draw at the game's own size; 1 keeps that
        // size.
        if (!Enlarged(image, zoom).save(path, "PNG")) {
            std::cerr << "help-pictures: cannot write " << path.toStdString() << "\n";
            failed_ = true;
        }
    }
    bool Failed() const { return failed_; }

  private:
    QString directory_;
    bool failed_ = false;
};

int Run(const QString& directory) {
    // mkpath also makes missing parent folders, and succeeds when the folder is already there.
    if (!QDir().mkpath(directory)) {
        std::cerr << "help-pictures: cannot make " << directory.toStdString() << "\n";
        return 1;
    }
    const Artwork art;
    Writer writer(directory);
    // Codes index kTileFiles directly, so its names have to stay in the order of the tile codes; a
    // new tile needs its name at the matching place.
    for (int code = 0; code < kTileCodeCount; ++code) {
        writer.Write(QString::fromLatin1(kTileFiles[static_cast<std::size_t>(code)]),
                     OnBlack(art.Tile(static_cast<std::uint8_t>(code))), kZoom);
    }
    for (const Scene& scene : kScenes) {
        writer.Write(QString::fromLatin1(scene.file), SceneImage(art, scene), kZoom);
    }
    // Written at its own size, unlike the tiles and scenes.
    writer.Write(QStringLiteral("game_screen"), GameScreen(art), 1);
    writer.Write(QStringLiteral("icon"), art.Image(Picture::Icon), 2);
    writer.Write(QStringLiteral("paint_cursor"), art.Image(Picture::PaintCursor), 2);
    // Failed saves come to light only here, after all the pictures have been tried, so the build
    // sees exit code 1 even if most were written.
    return writer.Failed() ? 1 : 0;
}

}  // namespace
}  // namespace coilrun

// Exits with 0 when every picture was written, 1 when the work failed and 2 when the arguments are
// wrong.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: help-pictures OUTDIR\n";
        return 2;
    }
    // The offscreen platform lets this run on a build machine without a display. It has to be
    // chosen before the QGuiApplication below, which picks its platform when constructed; a value
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Has to exist before Run, because drawing the button's text needs Qt's font system.
    QGuiApplication app(argc, argv);
    // Catches what CodeOf and GameScreen throw for bad scene or board text, so the message reaches
    // the build's output and the exit code is 1.
    try {
        return coilrun::Run(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << "help-pictures: " << error.what() << "\n";
        return 1;
    }
}
