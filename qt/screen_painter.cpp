/*
 * Composes the game's screen in memory, in `screen_`, which callers read through Screen(). The
 * constructor does the slow work once, painting the unchanging background into `blank_` and
 * converting the tiles, so that later repaints and cell changes are plain memory copies. A whole
 * repaint has to begin with BeginRepaint, which overwrites everything, before the board, status
 * values and grid go on top.
 */
#include "screen_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cstring>

#include "board.h"
#include "status_bar_picture.h"

namespace coilrun {

ScreenPainter::ScreenPainter(const Artwork& art)
    : art_(art),
      screen_(kScreenWidth, kScreenHeight, QImage::Format_RGB32),
      blank_(screen_.size(), screen_.format()) {
    screen_.fill(Qt::black);
    blank_.fill(Qt::black);
    QPainter painter(&blank_);
    painter.drawImage(0, 0, art_.Image(Picture::StatusBar));
    painter.drawImage(ToQRect(kLeftBorderRect), art_.Image(Picture::BorderSide));
    painter.drawImage(ToQRect(kRightBorderRect), art_.Image(Picture::BorderSide));
    painter.drawImage(ToQRect(kBottomBorderRect), art_.Image(Picture::BorderBottom));
    // The corners keep their own size, where the sides and bottom are stretched to their
    // rectangles, and come last to lie on top of any overlap.
    painter.drawImage(ToQRect(kLeftCornerRect).topLeft(), art_.Image(Picture::BorderLCorner));
    painter.drawImage(ToQRect(kRightCornerRect).topLeft(), art_.Image(Picture::BorderRCorner));
    const QImage unknown = art_.UnknownTile().convertToFormat(screen_.format());
    for (int code = 0; code < static_cast<int>(tiles_.size()); ++code) {
        tiles_[static_cast<std::size_t>(code)] =
            code < kTileCodeCount
                ? art_.Tile(static_cast<std::uint8_t>(code)).convertToFormat(screen_.format())
                : unknown;
    }
}

void ScreenPainter::BeginRepaint() {
    // One copy serves only because both images share size and format, and so line length.
    std::memcpy(screen_.bits(), blank_.constBits(), static_cast<std::size_t>(blank_.sizeInBytes()));
}

void ScreenPainter::DrawTile(int column, int row, TileCode code) {
    // The ring lies under the frame and the status bar and is never drawn.
    if (!IsInteriorCell(column, row)) {
        return;
    }
    // Called for every cell that changes, many a tick: a row copy, with no painter to set up.
    const QImage& tile = tiles_[code];
    const QPoint at = ToQRect(CellRect(column, row)).topLeft();
    const auto rowBytes = static_cast<std::size_t>(tile.width()) * sizeof(QRgb);
    // Offset in bytes: at x 10, y 20, with 552 pixels of 4 bytes a line, it is 20 * 2208 + 10 * 4
    // = 44200. Nothing clips this copy, so the tile must fit inside the screen from there.
    uchar* target = screen_.bits() + at.y() * screen_.bytesPerLine() + at.x() * sizeof(QRgb);
    for (int y = 0; y < tile.height(); ++y) {
        std::memcpy(target, tile.constScanLine(y), rowBytes);
        target += screen_.bytesPerLine();
    }
}

void ScreenPainter::DrawBoard(const Board& board) {
    for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
        for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
            // Skipped cells keep what is already on the screen, so this relies on the black left
            // by BeginRepaint.
            if (board.at(column, row) != Empty) {
                DrawTile(column, row, board.at(column, row));
            }
        }
    }
}

void ScreenPainter::DrawStatusBar(const StatusBarValues& values) {
    const StatusBarPicture picture = StatusBarPictureOf(values);
    QPainter painter(&screen_);
    for (const StatusBarPicture::LifeIcon& icon : picture.lives) {
        painter.drawImage(icon.x, icon.y, art_.Tile(icon.tile));
    }
    QFont font = painter.font();
    font.setBold(true);
    // Solid pixels only, so the numbers stay crisp at every scale.
    font.setStyleStrategy(QFont::NoAntialias);
    for (const StatusBarPicture::ValueBox& value : picture.values) {
        const QString text = QString::fromStdString(value.text);
        // Each candidate size is tried on a copy of the font, so the width measured includes the
        // bold style.
        font.setPixelSize(ValueFontPixels(value.text, value.box, [&](std::string_view, int pixels) {
            QFont sized = font;
            sized.setPixelSize(pixels);
            return QFontMetrics(sized).horizontalAdvance(text);
        }));
        painter.setFont(font);
        const QRect box = ToQRect(value.box);
        // Clears the previous value, or a shorter number would leave digits of a longer one
        // showing.
        painter.fillRect(box, Qt::black);
        painter.setPen(QColor::fromRgb(value.colour));
        painter.drawText(box, Qt::AlignCenter, text);
    }
}

void ScreenPainter::DrawGrid() {
    QPainter painter(&screen_);
    painter.setPen(Qt::white);
    const QRect board = ToQRect(kBoardArea);
    // Starting at the second row puts lines between cells only. They cover the cells' own pixels,
    // so a tile drawn later wipes its part of the grid.
    for (int row = kFirstInteriorRow + 1; row <= kLastInteriorRow; ++row) {
        const int y = CellRect(kFirstInteriorColumn, row).y;
        painter.drawLine(board.left(), y, board.right(), y);
    }
    for (int column = kFirstInteriorColumn + 1; column <= kLastInteriorColumn; ++column) {
        const int x = CellRect(column, kFirstInteriorRow).x;
        painter.drawLine(x, board.top(), x, board.bottom());
    }
}

}  // namespace coilrun
