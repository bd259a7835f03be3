/*
 * Turns a dialog template into a live Qt dialog and connects it to a toolkit-free procedure. The
 * constructor builds the widgets and files them by control id; Run lets the procedure fill them in
 * and then enters the modal loop. User actions travel through Send to the procedure, which answers
 * by calling back into the item and list methods or EndDialog. Lines and panels have no widget and
 * are painted on the dialog's face. Type, Select and the Has... queries let a caller operate the
 * controls by id.
 */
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

// CustomizeWindowHint switches off Qt's default title bar hints, so a frame gets just the parts
// listed with it: TitleBar has no close button, TitleBarWithSystemMenu has one.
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
                   QWidget* owner, ModalStack& modals)
    : QDialog(owner, FlagsFor(layout.frame)),
      layout_(layout),
      procedure_(procedure),
      modals_(modals) {
    setWindowTitle(
        QString::fromUtf8(layout.caption.data(), static_cast<int>(layout.caption.size())));
    // A template 150 units wide and 80 high becomes a fixed 300 x 160 pixels.
    setFixedSize(layout.width * kUnit, layout.height * kUnit);
    if (owner != nullptr) {
        // The template's position is relative to the owner's client area, while a top-level window
        // is moved in screen coordinates.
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

// Creates the widgets in template order, which is also Qt's default tab order. Each gets the
// dialog as its parent, which deletes it.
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
                // Plain text keeps Qt from reading markup into a label's contents.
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
                // The id is captured by value because the loop variable is gone by the time the
                // signal arrives.
                connect(list, &QListWidget::itemDoubleClicked, this,
                        [this, id] { Send(id, kNotifyDoubleClick); });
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
                // In a dialog, push buttons are auto-default unless told otherwise, and one with
                // the focus would then take over Enter. Limiting this to OK leaves Enter with the
                // template's default button while another button has the focus.
                button->setAutoDefault(control.id == kIdOk);
                const int id = control.id;
                connect(button, &QPushButton::clicked, this,
                        [this, id] { Send(id, kNotifyClicked); });
                widget = button;
                break;
            }
            // Despite its kind this becomes a plain label with no signal connected, so clicking it
            // sends no command.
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
        // Without a tab stop a control takes the focus neither by Tab nor by a click.
        widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        if (control.tabStop && first == nullptr) {
            first = widget;
        }
        // Controls with id 0 cannot be reached through the item methods. If an id occurs twice,
        // emplace keeps the first widget.
        if (control.id != 0) {
            controls_.emplace(control.id, widget);
        }
    }
    if (first != nullptr) {
        first->setFocus();
    }
}

void QtDialog::Run() {
    // Registered before InitDialog, so the dialog already counts as the innermost window while the
    // procedure sets it up, and removed when Run returns.
    const ModalStack::Entry open(modals_, OpenWindow{this, nullptr});
    procedure_.InitDialog(*this);
    // InitDialog may already have called EndDialog; exec() would then show a dialog that is meant
    // to be over.
    if (!ended_) {
        exec();
    }
}

// Works on labels and edit fields; an unknown id or another kind of control is silently ignored.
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

// Returns at most maxLength characters, not bytes, and an empty string for an unknown id or a
// control that is neither label nor edit field.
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

// Gives nullptr both for an unknown id and for a control that is not a list, so callers need a
// single check.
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
    // HasSelection has checked the list and its current item, so both can be dereferenced below.
    if (!HasSelection(id)) {
        return std::nullopt;
    }
    QListWidget* list = List(id);
    return list->currentItem()->text().toStdString();
}

int QtDialog::ShowMessage(const std::string& text, int style) {
    return ShowMessageBox(this, text, style, modals_);
}

void QtDialog::EndDialog(int result) {
    // Set before done(), so that a close event from here on is let through and Run can tell that
    // the dialog has ended.
    ended_ = true;
    done(result);
}

// Paints the face first and the decorations over it, in template order and with the same Place()
// the widgets use. Child widgets appear on top.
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

// QDialog's own reject() would close the dialog at once. Here it stays open until the procedure
// calls EndDialog.
void QtDialog::reject() {
    // Escape, as the procedure decides: the world dialogs cancel, the others ignore it.
    Send(kIdCancel, kNotifyClicked);
}

// The one way from the widgets to the procedure. The dialog may have ended by the time this
// returns.
void QtDialog::Send(int id, int notification) {
    procedure_.Command(*this, id, notification);
}

bool QtDialog::HasListEntry(int id, const std::string& entry) const {
    QListWidget* list = List(id);
    return list != nullptr &&
           !list->findItems(QString::fromUtf8(entry.c_str()), Qt::MatchExactly).isEmpty();
}

bool QtDialog::HasSelection(int id) const {
    QListWidget* list = List(id);
    // A list can have a current item that is not selected, so both are checked.
    return list != nullptr && list->currentItem() != nullptr && list->currentItem()->isSelected();
}

// Replaces the whole contents of an edit field instead of adding to them; other controls are left
// alone.
void QtDialog::Type(int id, const std::string& text) {
    const auto found = controls_.find(id);
    if (auto* edit = found == controls_.end() ? nullptr : qobject_cast<QLineEdit*>(found->second)) {
        edit->setText(QString::fromUtf8(text.c_str()));
    }
}

void QtDialog::Select(int id, const std::string& entry) {
    if (QListWidget* list = List(id)) {
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromUtf8(entry.c_str()), Qt::MatchExactly);
        // Only a whole-text match counts, and the first of several equal entries is taken. Without
        // a match the selection stays as it was.
        if (!found.isEmpty()) {
            list->setCurrentItem(found.front());
        }
    }
}

void QtDialog::closeEvent(QCloseEvent* event) {
    // Until EndDialog has run, the window refuses to close by itself. With a system menu the
    // request becomes a Cancel command for the procedure; the other frames drop it. Once ended_ is
    // set the event keeps its accepted state and the close goes through.
    if (!ended_) {
        event->ignore();
        if (layout_.frame == DialogFrame::TitleBarWithSystemMenu) {
            Send(kIdCancel, kNotifyClicked);
        }
    }
}

}  // namespace coilrun
