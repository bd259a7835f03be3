#include "help_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>
#include <algorithm>

#include "artwork.h"
#include "scale_fit.h"

namespace coilrun {

namespace {

// A sized picture's width and height in the page as its file has it, at scale 1.
constexpr int kPageWidth = QTextFormat::UserProperty + 1;
constexpr int kPageHeight = QTextFormat::UserProperty + 2;

// The fixed column widths of a table in the page as its file has them, at scale 1.
constexpr int kPageColumns = QTextFormat::UserProperty + 3;

// Columns as wide as so many pixels hold pictures: they widen with them.
void WidenFixedColumns(QTextFrame* frame, int scale) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            if (!format.hasProperty(kPageColumns)) {
                format.setProperty(kPageColumns,
                                   QVariant::fromValue(format.columnWidthConstraints()));
            }
            QVector<QTextLength> widths =
                format.property(kPageColumns).value<QVector<QTextLength>>();
            for (QTextLength& width : widths) {
                if (width.type() == QTextLength::FixedLength) {
                    width = QTextLength(QTextLength::FixedLength, width.rawValue() * scale);
                }
            }
            format.setColumnWidthConstraints(widths);
            table->setFormat(format);
        }
        WidenFixedColumns(child, scale);
    }
}

}  // namespace

HelpBrowser::HelpBrowser(QWidget* parent) : QTextBrowser(parent) {
    connect(this, &QTextBrowser::sourceChanged, this, &HelpBrowser::EnlargePictures);
}

void HelpBrowser::SetScale(int scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    if (!source().isEmpty()) {
        // Read afresh, the page has its pictures at scale 1 again and loads them anew.
        KeepingPlace([this] { reload(); });
    }
}

void HelpBrowser::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        KeepingPlace([this, event] { QTextBrowser::changeEvent(event); });
    } else {
        QTextBrowser::changeEvent(event);
    }
}

void HelpBrowser::KeepingPlace(const std::function<void()>& relayout) {
    const int top = cursorForPosition(QPoint(0, 0)).position();
    relayout();
    document()->documentLayout()->documentSize();  // lays the page out, scroll bars and all
    QTextCursor cursor(document());
    cursor.setPosition(std::min(top, document()->characterCount() - 1));
    verticalScrollBar()->setValue(verticalScrollBar()->value() + cursorRect(cursor).top());
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    const QVariant resource = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::ImageResource) {
        return resource;
    }
    const QImage picture = QImage::fromData(resource.toByteArray());
    return picture.isNull() ? resource : QVariant(Enlarged(picture, scale_));
}

void HelpBrowser::EnlargePictures() {
    pictureScale_ = 0;  // a fresh page has its sizes at scale 1
    FitPictures();
}

void HelpBrowser::FitPictures() {
    // A page wider than the window at the help's scale shows its pictures at the largest
    // whole scale at which it fits, so that it needs no scroll bar across.
    // Tables as wide as the page may round a pixel or two beyond it: no reason to scroll.
    constexpr int kRounding = 2;
    const auto fitsAt = [this](int scale) {
        ShowPicturesAt(scale);
        return document()->documentLayout()->documentSize().width() <=
               viewport()->width() + kRounding;
    };
    const bool fits = fitsAt(LargestScaleThatFits(scale_, fitsAt));
    setHorizontalScrollBarPolicy(fits ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
}

void HelpBrowser::ShowPicturesAt(int scale) {
    if (scale == pictureScale_) {
        return;
    }
    pictureScale_ = scale;
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            // A picture without a size in the page takes the size of the enlarged picture.
            if (!picture.isValid() || !picture.hasProperty(QTextFormat::ImageWidth) ||
                !picture.hasProperty(QTextFormat::ImageHeight)) {
                continue;
            }
            if (!picture.hasProperty(kPageWidth)) {
                picture.setProperty(kPageWidth, picture.width());
                picture.setProperty(kPageHeight, picture.height());
            }
            picture.setWidth(picture.doubleProperty(kPageWidth) * scale);
            picture.setHeight(picture.doubleProperty(kPageHeight) * scale);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
    WidenFixedColumns(document()->rootFrame(), scale);
}

void HelpBrowser::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    if (event->size().width() != event->oldSize().width() && !source().isEmpty()) {
        FitPictures();
    }
}

}  // namespace coilrun
