// Draws every picture of the game onto one PNG, four times enlarged without smoothing,
// each with its name, plus the wall pieces put together, all tiles at their own size, a
// whole game screen and a dialog made of the chiselled pieces.
// Usage: contact-sheet OUT.png

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "artwork.h"
#include "board.h"
#include "chiselled_style.h"
#include "screen_painter.h"
#include "world_text.h"

namespace coilrun {
namespace {

constexpr int kZoom = 4;
constexpr int kMargin = 24;
// Wide enough for one picture of the full screen width at 4x between the margins. For a screen of
// 552 pixels that is 2208 + 48 = 2256.
constexpr int kSheetWidth = kScreenWidth * kZoom + 2 * kMargin;
const QColor kBackground(0x5C, 0x64, 0x6C);
const QColor kInk(0xF0, 0xF0, 0xE8);
const QColor kHotSpotMark(0xFF, 0x80, 0x00);

// Indexed by tile code, so the order must follow the codes. One name too many does not compile,
// but one too few does, and leaves a null pointer at the end.
constexpr std::array<const char*, kTileCodeCount> kTileNames{
    "Empty",
    "SnakeHeadLeft",
    "SnakeHeadRight",
    "SnakeHeadUp",
    "SnakeHeadDown",
    "PlayerLeft",
    "PlayerRight",
    "PlayerUp",
    "PlayerDown",
    "SnakeBody",
    "PushBlock",
    "VerticalWall",
    "HorizontalWall",
    "BottomEndWall",
    "TopEndWall",
    "LeftEndWall",
    "RightEndWall",
    "BottomLeftCornerWall",
    "BottomRightCornerWall",
    "TopRightCornerWall",
    "TopLeftCornerWall",
    "SingleWall",
    "DeadPlayer",
    "PowerRock",
    "PoweredPlayerLeft",
    "PoweredPlayerRight",
    "PoweredPlayerUp",
    "PoweredPlayerDown",
    "FadingPlayerLeft",
    "FadingPlayerRight",
    "FadingPlayerUp",
    "FadingPlayerDown",
    "TimeWarp",
    "PassWall",
};

// Lays pictures out from top to bottom on one tall image. Item fills a row from left to right,
// while Title and Block take the full width. Title does not close an open row, so a caller that
// has placed items must call NewRow before the next title, or the title is drawn over them. Each
// method makes its own painter and lets it end, because an image can have only one active painter
// at a time.
class Sheet {
  public:
    // The height is a working limit that Finish cuts down. Drawing below it is clipped, so a sheet
    // that grows past 6000 pixels needs a larger number here.
    Sheet() : image_(kSheetWidth, 6000, QImage::Format_RGB32) { image_.fill(kBackground); }

    // Counts on the last row being closed: y_ does not yet include the height of items in an open
    // row.
    QImage Finish() const { return image_.copy(0, 0, image_.width(), y_ + kMargin); }

    void Title(const QString& text) {
        // A title takes 68 pixels in all: 24 above it, 36 for the text and 8 below.
        y_ += kMargin;
        QPainter painter(&image_);
        QFont font = painter.font();
        font.setPixelSize(28);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(kInk);
        painter.drawText(QRect(kMargin, y_, kSheetWidth - 2 * kMargin, 36),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y_ += 44;
    }

    // A picture at 4x with a label under it, placed left to right and wrapped.
    void Item(const QImage& picture, const QString& label, const QString& detail,
              const QPoint* hotSpot = nullptr) {
        const QImage big = Enlarged(picture, kZoom);
        // Narrow pictures still get 172 pixels, to leave room for the label. A picture 12 pixels
        // wide is 48 at 4x but moves the next item on by 172 + 20 = 192.
        const int width = std::max(big.width(), 172);
        // The test comes before the painter is made and before anything is drawn, so a picture
        // that does not fit goes whole into the next row. One that ends exactly at the right
        // margin still fits.
        if (x_ + width > kSheetWidth - kMargin) {
            NewRow();
        }
        QPainter painter(&image_);
        painter.drawImage(x_, y_, big);
        // Frames the enlarged hot spot pixel without covering it. For a hot spot at 1,2 the pixel
        // fills columns 4 to 7 of the picture, and the outline runs along columns 3 and 8.
        if (hotSpot != nullptr) {
            painter.setPen(kHotSpotMark);
            painter.drawRect(x_ + hotSpot->x() * kZoom - 1, y_ + hotSpot->y() * kZoom - 1,
                             kZoom + 1, kZoom + 1);
        }
        DrawLabel(painter, x_, y_ + big.height() + 4, label, detail);
        x_ += width + 20;
        // The 44 pixels hold the gap of 4 and both label lines, whose lower baseline is 36 below
        // the picture.
        rowHeight_ = std::max(rowHeight_, big.height() + 44);
    }

    // Closes the current row. With no item placed since the last one it leaves y_ alone, so
    // calling it twice adds no blank space.
    void NewRow() {
        if (x_ > kMargin) {
            y_ += rowHeight_ + 12;
        }
        x_ = kMargin;
        rowHeight_ = 0;
    }

    // A picture already at its final scale, with a caption above it.
    void Block(const QImage& picture, const QString& caption) {
        // Closes any open row first, so that the block starts below its items.
        NewRow();
        QPainter painter(&image_);
        SetLabelFont(painter, false);
        painter.drawText(kMargin, y_ + 14, caption);
        painter.drawImage(kMargin, y_ + 22, picture);
        // Adds 22 for the caption and 12 as a gap to the next block.
        y_ += picture.height() + 34;
    }

  private:
    // Has to be called for each new painter, which starts with the default font and pen.
    static void SetLabelFont(QPainter& painter, bool bold) {
        QFont font = painter.font();
        font.setPixelSize(14);
        font.setBold(bold);
        painter.setFont(font);
        painter.setPen(kInk);
    }

    static void DrawLabel(QPainter& painter, int x, int y, const QString& label,
                          const QString& detail) {
        SetLabelFont(painter, true);
        painter.drawText(x, y + 14, label);
        SetLabelFont(painter, false);
        painter.drawText(x, y + 32, detail);
    }

    QImage image_;
    // Left edge of the next item; a value beyond the margin means that the row has items.
    int x_ = kMargin;
    // Top of the current row, or of whatever comes next when no row is open.
    int y_ = 0;
    // Tallest item of the open row with its label, 0 when the row is empty.
    int rowHeight_ = 0;
};

QImage TileStrip(const Artwork& art) {
    // One more than there are codes: the last step asks for the first code past the known ones,
    // which gives the unknown tile. With 34 codes the strip is 35 * 14 + 2 = 492 pixels wide.
    const int count = kTileCodeCount + 1;
    QImage strip(count * 14 + 2, 16, QImage::Format_RGB32);
    strip.fill(Qt::black);
    QPainter painter(&strip);
    for (int code = 0; code < count; ++code) {
        painter.drawImage(2 + 14 * code, 2, art.Tile(static_cast<std::uint8_t>(code)));
    }
    return strip;
}

// Wall pieces put together the way worlds use them: a box, a bar, a post, thick walls.
QImage WallSample(const Artwork& art) {
    // One letter per tile, translated by the lambda below; a space becomes Empty. The rows must
    // all be as long as the first, whose length is used to read every one of them.
    const std::vector<const char*> rows{
        "                         ", " qhhhhe   ahhhd   w   s  ", " v    v           v      ",
        " v qe v   ad  s   v  qhe ", " v zc v           x  vsv ", " zhhhhc   qhhhe      zhc ",
        "          zhhhc  bb      ", "                 bb  ahd ", "                         ",
    };
    auto code = [](char c) -> std::uint8_t {
        switch (c) {
            case 'v':
                return VerticalWall;
            case 'h':
                return HorizontalWall;
            case 'x':
                return BottomEndWall;
            case 'w':
                return TopEndWall;
            case 'a':
                return LeftEndWall;
            case 'd':
                return RightEndWall;
            case 'z':
                return BottomLeftCornerWall;
            case 'c':
                return BottomRightCornerWall;
            case 'e':
                return TopRightCornerWall;
            case 'q':
                return TopLeftCornerWall;
            case 's':
                return SingleWall;
            case 'b':
                return PushBlock;
            default:
                return Empty;
        }
    };
    // 25 columns and 9 rows of 12-pixel tiles give an image of 300 x 108.
    const int columns = static_cast<int>(std::char_traits<char>::length(rows[0]));
    QImage sample(columns * 12, static_cast<int>(rows.size()) * 12, QImage::Format_RGB32);
    sample.fill(Qt::black);
    QPainter painter(&sample);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            painter.drawImage(12 * c, 12 * static_cast<int>(r), art.Tile(code(rows[r][c])));
        }
    }
    return sample;
}

// A board in the world text form with every kind of tile a game shows at once.
constexpr const char* kSampleBoard = R"(===============================================
=.............................................=
=.7----6.....................7-9.......4----9.=
=.|..........................1-3............|.=
=.|.............*.............@.............|.=
=.2..<ooooo............+....................2.=
=.............................................=
=.............................................=
=.....####.####.................####.####.....=
=.............................................=
=.................7---6.4---9.................=
=.................|.........|.................=
=.....8...8...8...|.#######.|...8...8...8.....=
=.....|...|...|...|.........|...|...|...|o....=
=.....2...2...2...2.........2...2...2...2o....=
=.......#...#.....................#...#..o....=
=......................R.................o....=
=.....8...8...8.................8...8...8v....=
=.....|...|...|...8.........8...|...|...|.....=
=.....2...2...2...|.#######.|...2...2...2.....=
=.................|.........|.................=
=.................1---------3.................=
=........+.........................+..........=
=.8.........................................8.=
=.|.........+..#%......+......##......+.....|.=
=.|.........................................|.=
=.1----6...............................4----3.=
=.............................................=
===============================================)";

// A game screen as the window shows it, with the values the window would draw as text.
QImage GameScreen(const Artwork& art) {
    Board board;
    const WorldTextResult sample = WorldFromText(kSampleBoard);
    // A slip in the sample text gives no image. The error then names the line of the board, and
    // main prints it and ends with 1.
    if (!sample.image) {
        throw std::runtime_error("sample board, line " + std::to_string(sample.error.line) + ": " +
                                 sample.error.message);
    }
    board.CopyFrom(sample.image->data(), sample.image->size());
    ScreenPainter screen(art);
    screen.BeginRepaint();
    screen.DrawBoard(board);
    screen.DrawStatusBar(StatusBarValues{4, 1250, 1, 8});
    // A copy of its own, so the caption painted on it does not reach the screen painter's image.
    QImage picture = screen.Screen();
    QPainter painter(&picture);
    QFont font = painter.font();
    font.setPixelSize(13);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(ToQRect(kPauseButtonRect), Qt::AlignCenter, QStringLiteral("Pause"));
    return picture;
}

// A dialog made of the chiselled pieces: panels, lines and the two buttons.
QImage DialogSample(const Artwork& art) {
    QImage dialog(300, 150, QImage::Format_RGB32);
    QPainter painter(&dialog);
    // Comes first and has to cover everything, as a new QImage starts with undefined pixels.
    DrawDialogFace(painter, dialog.rect());
    DrawShade(painter, QRect(10, 10, 180, 60), Shade::RecessedPanel);
    // The two lines, at 30 and 50, divide the panel, which runs from 10 to 70, into three strips.
    // The captions below sit in the first two.
    DrawShade(painter, QRect(10, 30, 180, 2), Shade::HorizontalBump);
    DrawShade(painter, QRect(10, 50, 180, 2), Shade::HorizontalBump);
    DrawShade(painter, QRect(200, 10, 90, 60), Shade::RecessedPanel);
    DrawShade(painter, QRect(244, 10, 2, 60), Shade::VerticalBump);
    DrawShade(painter, QRect(0, 84, 300, 2), Shade::HorizontalDip);
    DrawShade(painter, QRect(150, 90, 2, 50), Shade::VerticalDip);
    QFont font = painter.font();
    font.setPixelSize(12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(14, 12, 170, 18), Qt::AlignCenter, QStringLiteral("Recessed panel"));
    painter.drawText(QRect(14, 32, 170, 18), Qt::AlignCenter, QStringLiteral("Bump lines"));
    struct Button {
        QRect rect;
        bool pressed;
        bool isDefault;
        Picture glyph;
        const char* caption;
    };
    // A default button, a plain one, and a pressed one without a caption.
    const std::array<Button, 3> buttons{{
        {QRect(20, 98, 74, 40), false, true, Picture::OkGlyph, "OK"},
        {QRect(170, 98, 74, 40), false, false, Picture::CancelGlyph, "Cancel"},
        {QRect(252, 98, 40, 40), true, false, Picture::OkGlyph, ""},
    }};
    for (const Button& button : buttons) {
        DrawButtonFace(painter, button.rect, button.pressed, button.isDefault);
        // A pressed button's glyph and caption move one pixel right and down together.
        const int shift = button.pressed ? 1 : 0;
        const QImage& glyph = art.Image(button.glyph);
        const QString caption = QString::fromLatin1(button.caption);
        // The 4 is the gap between glyph and caption, left out when there is no caption so that
        // the glyph alone is centred.
        const int textWidth =
            caption.isEmpty() ? 0 : painter.fontMetrics().horizontalAdvance(caption) + 4;
        // Centres glyph and caption as one group. In the first button, whose centre is at x = 56,
        // a glyph of 16 and a caption of 20 make a group of 40, so the glyph starts at 36 and the
        // caption at 56.
        const int left = button.rect.center().x() - (glyph.width() + textWidth) / 2 + shift;
        const int top = button.rect.center().y() - glyph.height() / 2 + shift;
        painter.drawImage(left, top, glyph);
        painter.drawText(QRect(left + glyph.width() + 4, top, textWidth, glyph.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, caption);
    }
    return dialog;
}

// Builds the sheet section by section from top to bottom. Items are followed by NewRow before the
// next title, and the last section is a Block, which leaves y_ at the true end for Finish.
QImage ContactSheet(const Artwork& art) {
    Sheet sheet;
    sheet.Title(QStringLiteral("Tiles (bitmaps 1000 + code), 4x"));
    for (int code = 0; code < kTileCodeCount; ++code) {
        sheet.Item(art.Tile(static_cast<std::uint8_t>(code)), QString::fromLatin1(kTileNames[code]),
                   QStringLiteral("%1 (code %2)").arg(1000 + code).arg(code));
    }
    sheet.Item(art.UnknownTile(), QStringLiteral("unknown"), QStringLiteral("codes 34..255"));
    sheet.NewRow();
    sheet.Title(QStringLiteral("All tiles at 1x, 0..33 and unknown; and at 2x"));
    sheet.Block(TileStrip(art), QStringLiteral("1x"));
    sheet.Block(Enlarged(TileStrip(art), 2), QStringLiteral("2x"));

    sheet.Title(QStringLiteral("Wall pieces joined: box, bar, post, thick wall"));
    const QImage walls = WallSample(art);
    sheet.Block(Enlarged(walls, kZoom), QStringLiteral("4x"));
    sheet.Block(walls, QStringLiteral("1x"));

    sheet.Title(QStringLiteral("Status bar and frame pieces, 4x"));
    // The sizes in these details are fixed text, not measured, so they have to be changed along
    // with the artwork.
    sheet.Item(art.Image(Picture::StatusBar), QString::fromLatin1(PictureName(Picture::StatusBar)),
               QStringLiteral("552 x 26"));
    sheet.NewRow();
    for (Picture p : {Picture::BorderSide, Picture::BorderBottom, Picture::BorderLCorner,
                      Picture::BorderRCorner}) {
        sheet.Item(art.Image(p), QString::fromLatin1(PictureName(p)), QStringLiteral("6 x 6"));
    }
    sheet.NewRow();
    sheet.Title(QStringLiteral("Game screen with a sample board, 2x and 1x"));
    // Painted once and used for both scales and for the close-ups below.
    const QImage screen = GameScreen(art);
    sheet.Block(Enlarged(screen, 2), QStringLiteral("2x"));
    sheet.Block(screen, QStringLiteral("1x"));
    // Where the frame pieces meet each other and the status bar, close up.
    const int closeUp = 8;
    // Cut-outs of 40 x 28 from the corners of the frame. The right ones end at 512 + 40 = 552 and
    // the lower ones at 328 + 28 = 356. The upper ones start at 12 so that they take in the lower
    // edge of the status bar, which is 26 high.
    const std::array<QRect, 4> joins{{QRect(0, 12, 40, 28), QRect(512, 12, 40, 28),
                                      QRect(0, 328, 40, 28), QRect(512, 328, 40, 28)}};
    // Each cut-out takes 40 * 8 + 16 = 336 pixels, so the four need 1344 x 224.
    QImage corners((40 * closeUp + 16) * 4, 28 * closeUp, QImage::Format_RGB32);
    corners.fill(kBackground);
    {
        // The inner block ends this painter before the finished image is handed to the sheet.
        QPainter painter(&corners);
        for (std::size_t k = 0; k < joins.size(); ++k) {
            painter.drawImage(static_cast<int>(k) * (40 * closeUp + 16), 0,
                              Enlarged(screen.copy(joins[k]), closeUp));
        }
    }
    sheet.Block(corners, QStringLiteral(
                             "frame joins, 8x: upper left, upper right, lower left, lower right"));

    sheet.Title(QStringLiteral("Logo, icon, cursors and button glyphs, 4x"));
    sheet.Item(art.Image(Picture::Logo), QStringLiteral("1111"),
               QStringLiteral("About box logo, 257 x 132"));
    sheet.NewRow();
    sheet.Item(art.Image(Picture::Icon), QString::fromLatin1(PictureName(Picture::Icon)),
               QStringLiteral("32 x 32"));
    sheet.Item(art.Image(Picture::MediumIcon),
               QString::fromLatin1(PictureName(Picture::MediumIcon)), QStringLiteral("24 x 24"));
    sheet.Item(art.Image(Picture::SmallIcon), QString::fromLatin1(PictureName(Picture::SmallIcon)),
               QStringLiteral("16 x 16"));
    sheet.Item(
        art.Image(Picture::PlayCursor), QString::fromLatin1(PictureName(Picture::PlayCursor)),
        QStringLiteral("hot spot %1,%2").arg(kPlayCursorHotSpot.x()).arg(kPlayCursorHotSpot.y()),
        &kPlayCursorHotSpot);
    sheet.Item(
        art.Image(Picture::PaintCursor), QString::fromLatin1(PictureName(Picture::PaintCursor)),
        QStringLiteral("hot spot %1,%2").arg(kPaintCursorHotSpot.x()).arg(kPaintCursorHotSpot.y()),
        &kPaintCursorHotSpot);
    sheet.Item(art.Image(Picture::OkGlyph), QString::fromLatin1(PictureName(Picture::OkGlyph)),
               QStringLiteral("16 x 16"));
    sheet.Item(art.Image(Picture::CancelGlyph),
               QString::fromLatin1(PictureName(Picture::CancelGlyph)), QStringLiteral("16 x 16"));
    sheet.NewRow();

    sheet.Title(QStringLiteral("Icon sizes as the desktop gets them (QIcon), 1x"));
    // Added up first because the image needs its width before anything is drawn. The eight sizes
    // named in the caption add up to 590, and their gaps of 16 bring that to 718.
    int width = 0;
    for (const IconSize& size : kIconSizes) {
        width += size.pixels + 16;
    }
    QImage icons(width, 256, QImage::Format_RGB32);
    icons.fill(kBackground);
    {
        QPainter painter(&icons);
        int x = 0;
        for (const IconSize& size : kIconSizes) {
            // Icons stand on a common bottom line: the one of 16 pixels starts at y = 240, the one
            // of 256 at 0. A larger size would need a taller image.
            painter.drawPixmap(x, 256 - size.pixels, art.Icon().pixmap(size.pixels, size.pixels));
            x += size.pixels + 16;
        }
    }
    sheet.Block(icons, QStringLiteral("16, 22, 24, 32, 48, 64, 128, 256"));

    sheet.Title(QStringLiteral("Dialog pieces: face, panels, dip and bump lines, buttons; 2x"));
    sheet.Block(Enlarged(DialogSample(art), 2), QStringLiteral("2x"));
    return sheet.Finish();
}

}  // namespace
}  // namespace coilrun

int main(int argc, char** argv) {
    // A wrong call ends with 2, a failure while drawing or saving with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: contact-sheet OUT.png\n");
        return 2;
    }
    // The sheet is drawn off screen; no display is needed unless one is asked for.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Must be set before the application object is made, which is when Qt picks its platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Has to exist before the artwork is loaded and drawn, since Qt's fonts and pixmaps depend on
    // it.
    QGuiApplication app(argc, argv);
    try {
        const coilrun::Artwork art;
        // The format is given by name, so the file is a PNG whatever its extension. A failed save
        // is reported by the return value, not by an exception.
        if (!coilrun::ContactSheet(art).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
            std::fprintf(stderr, "contact-sheet: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "contact-sheet: %s\n", error.what());
        return 1;
    }
    return 0;
}
