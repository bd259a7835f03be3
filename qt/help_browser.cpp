#include "help_browser.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QVector>
#include <algorithm>

#include "artwork.h"

namespace coilrun {

namespace {

// Columns as wide as so many pixels hold pictures: they widen with them.
void WidenFixedColumns(QTextFrame* frame, int scale) {
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child)) {
            QTextTableFormat format = table->format();
            QVector<QTextLength> widths = format.columnWidthConstraints();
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
    if (scale_ == 1) {
        return;
    }
    QTextCursor cursor(document());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (!picture.isValid()) {
                continue;
            }
            // A picture without a size in the page takes the size of the enlarged picture.
            if (picture.hasProperty(QTextFormat::ImageWidth)) {
                picture.setWidth(picture.width() * scale_);
            }
            if (picture.hasProperty(QTextFormat::ImageHeight)) {
                picture.setHeight(picture.height() * scale_);
            }
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(picture);
        }
    }
    WidenFixedColumns(document()->rootFrame(), scale_);
}

}  // namespace coilrun
