#include "qt_dialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>

#include "chiselled_button.h"
#include "chiselled_style.h"
#include "command_ids.h"
#include "latin1.h"
#include "qt_message_box.h"
#include "shell_services.h"

namespace coilrun {

namespace {

// Pixels per dialog unit, from the system font's 8 x 16 character cell.
constexpr int kUnit = 2;

Qt::WindowFlags FlagsFor(DialogFrame frame) {
    switch (frame) {
        case DialogFrame::Popup:
            return Qt::Dialog | Qt::FramelessWindowHint;
        case DialogFrame::TitleBar:
            return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        case DialogFrame::TitleBarWithSystemMenu:
            return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint;
    }
    return Qt::Dialog;
}

}  // namespace

QtDialog::QtDialog(const DialogTemplate& layout, DialogProcedure& procedure, const Artwork& art,
                   QWidget* owner, EventLog* log)
    : QDialog(owner, FlagsFor(layout.frame)), layout_(layout), procedure_(procedure), log_(log) {
    setWindowTitle(
        QString::fromUtf8(layout.caption.data(), static_cast<int>(layout.caption.size())));
    setFixedSize(layout.width * kUnit, layout.height * kUnit);
    if (owner != nullptr) {
        move(owner->mapToGlobal(QPoint(layout.x * kUnit, layout.y * kUnit)));
    }
    QFont face = font();
    face.setPixelSize(layout.smallFont ? 11 : 13);
    setFont(face);
    Build(art);
}

QRect QtDialog::Place(const ControlTemplate& control) const {
    return QRect(control.x * kUnit, control.y * kUnit, control.width * kUnit,
                 control.height * kUnit);
}

void QtDialog::Build(const Artwork& art) {
    QWidget* first = nullptr;
    for (const ControlTemplate& control : layout_.controls) {
        const QString text =
            QString::fromUtf8(control.text.data(), static_cast<int>(control.text.size()));
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Static:
            case ControlKind::CentredStatic: {
                auto* label = new QLabel(text, this);
                label->setTextFormat(Qt::PlainText);
                label->setAlignment(control.kind == ControlKind::CentredStatic
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
                widget = label;
                break;
            }
            case ControlKind::Icon: {
                auto* label = new QLabel(this);
                label->setPixmap(QPixmap::fromImage(art.Image(Picture::Icon)));
                widget = label;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new QLineEdit(this);
                edit->setMaxLength(control.limit);
                widget = edit;
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(this);
                const int id = control.id;
                connect(list, &QListWidget::itemDoubleClicked, this, [this, id] {
                    Send(id, kNotifyDoubleClick, "dblclick " + std::to_string(id));
                });
                connect(
                    list, &QListWidget::currentTextChanged, this, [this, id](const QString& entry) {
                        if (log_ != nullptr && !entry.isEmpty()) {
                            log_->Log("select " + std::to_string(id) + " " + entry.toStdString());
                        }
                    });
                widget = list;
                break;
            }
            case ControlKind::Button:
            case ControlKind::OkButton:
            case ControlKind::CancelButton: {
                const QImage* glyph =
                    control.kind == ControlKind::OkButton       ? &art.Image(Picture::OkGlyph)
                    : control.kind == ControlKind::CancelButton ? &art.Image(Picture::CancelGlyph)
                                                                : nullptr;
                const QString caption = control.kind == ControlKind::OkButton ? QStringLiteral("OK")
                                        : control.kind == ControlKind::CancelButton
                                            ? QStringLiteral("Cancel")
                                            : text;
                auto* button = new ChiselledButton(caption, glyph, this);
                button->setDefault(control.defaultButton);
                button->setAutoDefault(control.id == kIdOk);
                const int id = control.id;
                connect(button, &QPushButton::clicked, this,
                        [this, id] { Send(id, kNotifyClicked, "press " + std::to_string(id)); });
                widget = button;
                break;
            }
            case ControlKind::PictureButton: {
                auto* label = new QLabel(this);
                label->setPixmap(QPixmap::fromImage(art.Image(Picture::Logo)));
                label->setAlignment(Qt::AlignCenter);
                widget = label;
                break;
            }
            case ControlKind::Panel:
            case ControlKind::DipLine:
            case ControlKind::BumpLine:
            case ControlKind::VerticalBumpLine:
                break;  // drawn on the dialog's face
        }
        if (widget == nullptr) {
            continue;
        }
        widget->setGeometry(Place(control));
        widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        if (control.tabStop && first == nullptr) {
            first = widget;
        }
        if (control.id != 0) {
            controls_.emplace(control.id, widget);
        }
    }
    if (first != nullptr) {
        first->setFocus();
    }
}

void QtDialog::Run() {
    procedure_.InitDialog(*this);
    if (!ended_) {
        exec();
    }
}

void QtDialog::SetItemText(int id, const std::string& text) {
    const auto found = controls_.find(id);
    if (found == controls_.end()) {
        return;
    }
    const QString value = QString::fromUtf8(text.c_str());
    if (auto* label = qobject_cast<QLabel*>(found->second)) {
        label->setText(value);
    } else if (auto* edit = qobject_cast<QLineEdit*>(found->second)) {
        edit->setText(value);
    }
}

std::string QtDialog::ItemText(int id, int maxLength) {
    const auto found = controls_.find(id);
    if (found == controls_.end()) {
        return {};
    }
    QString value;
    if (auto* label = qobject_cast<QLabel*>(found->second)) {
        value = label->text();
    } else if (auto* edit = qobject_cast<QLineEdit*>(found->second)) {
        value = edit->text();
    }
    return Utf8Prefix(value.toStdString(), static_cast<std::size_t>(maxLength));
}

void QtDialog::SetFocus(int id) {
    const auto found = controls_.find(id);
    if (found != controls_.end()) {
        found->second->setFocus();
    }
}

QListWidget* QtDialog::List(int id) const {
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : qobject_cast<QListWidget*>(found->second);
}

void QtDialog::ClearList(int id) {
    if (QListWidget* list = List(id)) {
        list->clear();
    }
}

void QtDialog::AddListEntry(int id, const std::string& entry) {
    if (QListWidget* list = List(id)) {
        list->addItem(QString::fromUtf8(entry.c_str()));
    }
}

std::optional<std::string> QtDialog::SelectedListEntry(int id) {
    QListWidget* list = List(id);
    if (list == nullptr || list->currentItem() == nullptr || !list->currentItem()->isSelected()) {
        return std::nullopt;
    }
    return list->currentItem()->text().toStdString();
}

int QtDialog::ShowMessage(const std::string& text, int style) {
    return ShowMessageBox(this, text, style, log_);
}

void QtDialog::EndDialog(int result) {
    ended_ = true;
    done(result);
}

void QtDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    DrawDialogFace(painter, rect());
    for (const ControlTemplate& control : layout_.controls) {
        const QRect place = Place(control);
        switch (control.kind) {
            case ControlKind::Panel:
                DrawShade(painter, place, Shade::RecessedPanel);
                if (!control.text.empty()) {
                    QString caption = QString::fromUtf8(control.text.data(),
                                                        static_cast<int>(control.text.size()));
                    painter.setPen(Qt::black);
                    painter.drawText(place.adjusted(6, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                                     caption.remove(QLatin1Char('&')));
                }
                break;
            case ControlKind::DipLine:
                DrawShade(painter, place, Shade::HorizontalDip);
                break;
            case ControlKind::BumpLine:
                DrawShade(painter, place, Shade::HorizontalBump);
                break;
            case ControlKind::VerticalBumpLine:
                DrawShade(painter, place, Shade::VerticalBump);
                break;
            default:
                break;
        }
    }
}

void QtDialog::reject() {
    // Escape, as the procedure decides: the world dialogs cancel, the others ignore it.
    Send(kIdCancel, kNotifyClicked, "escape");
}

void QtDialog::Send(int id, int notification, const std::string& logLine) {
    if (log_ != nullptr) {
        LogChangedTexts();
        log_->Log(logLine);
    }
    procedure_.Command(*this, id, notification);
}

void QtDialog::LogChangedTexts() {
    for (const ControlTemplate& control : layout_.controls) {
        if (control.kind != ControlKind::Edit) {
            continue;
        }
        const std::string text = ItemText(control.id, control.limit);
        if (text != loggedTexts_[control.id]) {
            loggedTexts_[control.id] = text;
            log_->Log("text " + std::to_string(control.id) + " " + text);
        }
    }
}

bool QtDialog::Press(int id) {
    if (layout_.Control(id) == nullptr) {
        return false;
    }
    procedure_.Command(*this, id, kNotifyClicked);
    return true;
}

bool QtDialog::Type(int id, const std::string& text) {
    const auto found = controls_.find(id);
    auto* edit = found == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(found->second);
    if (edit == nullptr) {
        return false;
    }
    edit->setText(QString::fromUtf8(text.c_str()));
    return true;
}

bool QtDialog::Select(int id, const std::string& entry) {
    QListWidget* list = List(id);
    if (list == nullptr) {
        return false;
    }
    const QList<QListWidgetItem*> found =
        list->findItems(QString::fromUtf8(entry.c_str()), Qt::MatchExactly);
    if (found.isEmpty()) {
        return false;
    }
    list->setCurrentItem(found.front());
    return true;
}

bool QtDialog::DoubleClick(int id) {
    if (List(id) == nullptr) {
        return false;
    }
    procedure_.Command(*this, id, kNotifyDoubleClick);
    return true;
}

void QtDialog::closeEvent(QCloseEvent* event) {
    if (!ended_) {
        event->ignore();
        if (layout_.frame == DialogFrame::TitleBarWithSystemMenu) {
            procedure_.Command(*this, kIdCancel, kNotifyClicked);
        }
    }
}

}  // namespace coilrun
