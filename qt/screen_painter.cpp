#include "screen_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <array>
#include <cstring>

#include "board.h"

namespace coilrun {

namespace {

struct ValueBox {
    QRect rect;
    QColor colour;
};

}  // namespace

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
    uchar* target = screen_.bits() + at.y() * screen_.bytesPerLine() + at.x() * sizeof(QRgb);
    for (int y = 0; y < tile.height(); ++y) {
        std::memcpy(target, tile.constScanLine(y), rowBytes);
        target += screen_.bytesPerLine();
    }
}

void ScreenPainter::DrawBoard(const Board& board) {
    for (int row = kFirstInteriorRow; row <= kLastInteriorRow; ++row) {
        for (int column = kFirstInteriorColumn; column <= kLastInteriorColumn; ++column) {
            if (board.at(column, row) != Empty) {
                DrawTile(column, row, board.at(column, row));
            }
        }
    }
}

void ScreenPainter::DrawStatusBar(const StatusBarValues& values) {
    QPainter painter(&screen_);
    for (int k = 1; k <= static_cast<int>(kLifeIconX.size()); ++k) {
        const TileCode icon = k < values.lives ? PlayerRight : Empty;
        painter.drawImage(kLifeIconX[static_cast<std::size_t>(k - 1)], kLifeIconY, art_.Tile(icon));
    }
    QFont font = painter.font();
    font.setBold(true);
    // Solid pixels only, so the numbers stay crisp at every scale.
    font.setStyleStrategy(QFont::NoAntialias);
    const std::array<ValueBox, 3> boxes{{
        {ToQRect(kScoreBox), QColor(255, 0, 0)},
        {ToQRect(kWorldBox), QColor(255, 255, 255)},
        {ToQRect(kSnakesBox), QColor(255, 255, 255)},
    }};
    const std::array<int, 3> shown{values.score, values.world, values.snakes};
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const QString text = QString::number(shown[k]);
        // A number too wide for its box is drawn smaller rather than cut off.
        font.setPixelSize(13);
        while (font.pixelSize() > 6 &&
               QFontMetrics(font).horizontalAdvance(text) > boxes[k].rect.width() - 2) {
            font.setPixelSize(font.pixelSize() - 1);
        }
        painter.setFont(font);
        painter.fillRect(boxes[k].rect, Qt::black);
        painter.setPen(boxes[k].colour);
        painter.drawText(boxes[k].rect, Qt::AlignCenter, text);
    }
}

void ScreenPainter::DrawGrid() {
    QPainter painter(&screen_);
    painter.setPen(Qt::white);
    const QRect board = ToQRect(kBoardArea);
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
