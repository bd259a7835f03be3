/*
 * Turns a dialog template into a frameless Qt window at a whole-number scale, and carries what
 * happens in it to a dialog procedure. The constructor sizes the window and builds the child
 * widgets, filed by control id; Run then registers the dialog, lets the procedure fill it in and
 * keeps an event loop going until EndDialog. Clicks, double clicks in lists, Escape and close
 * requests go to the procedure through Send, and it answers by id through calls such as
 * SetItemText and AddListEntry. Frame, caption and panels are painted here rather than being
 * widgets.
 */
#include "qt_dialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <vector>

#include "chiselled_button.h"
#include "chiselled_style.h"
#include "command_ids.h"
#include "dialogs/message_box_layout.h"
#include "dialogs/world_dialogs.h"
#include "fitting_edit.h"
#include "fitting_label.h"
#include "latin1.h"
#include "menu_style.h"
#include "qt_message_box.h"
#include "scale_fit.h"
#include "screen_painter.h"
#include "shell_services.h"
#include "window_place.h"

namespace coilrun {

namespace {

// Pixels per dialog unit at scale 1; sizes on the screen multiply this by the scale once more.
constexpr int kUnit = kDialogUnitPixels;
// The title bar's height, in dialog units.
constexpr int kCaptionUnits = 10;

const QColor kCaptionColour(0x00, 0x00, 0x80);

// The desktop's own sign at the size of the game's icons, blown up pixel for pixel.
QImage SignPicture(MessageSign sign) {
    // Any sign other than the three named here falls through to the information picture.
    const QStyle::StandardPixmap kind =
        sign == MessageSign::Hand          ? QStyle::SP_MessageBoxCritical
        : sign == MessageSign::Question    ? QStyle::SP_MessageBoxQuestion
        : sign == MessageSign::Exclamation ? QStyle::SP_MessageBoxWarning
                                           : QStyle::SP_MessageBoxInformation;
    return QApplication::style()->standardIcon(kind).pixmap(32, 32).toImage();
}

// The letter that "&" marks in `caption`, in lower case, or a null character.
QChar MarkedLetter(const QString& caption) {
    // Only the first "&" counts: "&Yes" gives 'y', while "Yes" or a caption ending in its only "&"
    // gives the null character.
    const qsizetype mark = caption.indexOf(QLatin1Char('&'));
    return mark >= 0 && mark + 1 < caption.size() ? caption.at(mark + 1).toLower() : QChar();
}

// The name window lists and tools know the dialog by: its caption, or for a dialog without
// one what it is.
QString WindowName(const DialogTemplate& layout) {
    if (!layout.caption.empty()) {
        return QString::fromUtf8(layout.caption);
    }
    return layout.name == "DL_ABOUT" ? QStringLiteral("About Coilrun") : QStringLiteral("Coilrun");
}

}  // namespace

// client_ is worked out from border_ and captionHeight_, so the class must declare those two
// before it: members are initialised in the order of declaration, not of this list. At scale 3 a
// popup has a border of 3 and no caption, which puts client_ at (3, 3).
QtDialog::QtDialog(const DialogTemplate& layout, DialogProcedure& procedure, const Artwork& art,
                   QWidget* owner, int scale, ModalStack& modals)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      layout_(layout),
      procedure_(procedure),
      art_(art),
      scale_(scale),
      border_(scale),
      captionHeight_(layout.frame == DialogFrame::Popup ? 0 : kCaptionUnits * kUnit * scale),
      client_(border_, border_ + captionHeight_),
      modals_(modals) {
    // Without a native frame this title isn't drawn by the desktop; DrawCaption reads it back for
    // the painted caption.
    setWindowTitle(WindowName(layout));
    // ScaleWithin tests this same size in its per-step form, border included, so a change to one
    // has to be made in the other.
    setFixedSize(layout.width * kUnit * scale + 2 * border_,
                 layout.height * kUnit * scale + 2 * border_ + captionHeight_);
    QFont face = font();
    // Must come before Build: the children inherit this font, and Build reads its pixel size,
    // which Qt gives as -1 for a font set in points. At scale 2 the sizes are 22 and 26 pixels.
    face.setPixelSize((layout.smallFont ? 11 : 13) * scale);
    setFont(face);
    Build(art);
    if (layout.frame == DialogFrame::TitleBarWithSystemMenu) {
        systemMenu_ = new QMenu(this);
        // At the dialog's scale, as the game's own menus are at theirs.
        auto* style = new MenuStyle(scale);
        // A widget doesn't take ownership of the style it is given, so the menu is made its parent
        // and deletes it.
        style->setParent(systemMenu_);
        systemMenu_->setStyle(style);
        systemMenu_->setFont(MenuFont(QApplication::font(), scale));
        // The part after the tab is only shown at the right of the item and sets up no shortcut.
        // Choosing the item goes through closeEvent, so the procedure still decides whether the
        // dialog ends.
        QAction* close = systemMenu_->addAction(QStringLiteral("&Close\tAlt+F4"), this,
                                                [this] { this->close(); });
        close->setEnabled(!layout.closeGreyed);
        auto* opener = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
        connect(opener, &QShortcut::activated, this, [this] { ShowSystemMenu(); });
    }
}

// Usable before any dialog exists, since it works from the template alone. Both directions have to
// fit, and the caption counts only for frames that have one.
int QtDialog::ScaleWithin(const DialogTemplate& layout, int wanted, QSize available) {
    const int captionUnits = layout.frame == DialogFrame::Popup ? 0 : kCaptionUnits;
    // Per scale step: the template in pixels, the one-pixel frame on both sides, the caption.
    return LargestScaleThatFits(wanted, [&](int scale) {
        return scale * (layout.width * kUnit + 2) <= available.width() &&
               scale * ((layout.height + captionUnits) * kUnit + 2) <= available.height();
    });
}

// The template's position is relative to the owner's client area, so `clientTopLeft` is that
// area's corner in screen coordinates. If no screen contains the corner there is nothing to fit
// the dialog into, and it goes exactly where asked.
void QtDialog::PlaceOver(QPoint clientTopLeft) {
    const QPoint asked = clientTopLeft + QPoint(layout_.x, layout_.y) * kUnit * scale_;
    const QScreen* screen = QGuiApplication::screenAt(clientTopLeft);
    if (screen == nullptr) {
        move(asked);
        return;
    }
    const QRect free = screen->availableGeometry();
    // Without a parent the screen's free area stands in for the owner's rectangle.
    const QRect owner =
        parentWidget() != nullptr ? parentWidget()->window()->frameGeometry() : free;
    const WindowSpot spot = PlaceDialog({asked.x(), asked.y()}, width(), height(),
                                        {owner.x(), owner.y(), owner.width(), owner.height()},
                                        {free.x(), free.y(), free.width(), free.height()});
    move(spot.x, spot.y);
}

// In the face's own pixels, counted from the client area's corner; paintEvent uses it under a
// scaled painter, and Place turns it into window pixels.
QRect QtDialog::PlaceUnscaled(const ControlTemplate& control) {
    return QRect(control.x * kUnit, control.y * kUnit, control.width * kUnit,
                 control.height * kUnit);
}

// The position is scaled first and the client corner added after, as that corner is already in
// window pixels. At scale 3 with client_ at (3, 3), an unscaled 40 x 12 control at (20, 10) lands
// at (63, 33) and measures 120 x 36.
QRect QtDialog::Place(const ControlTemplate& control) const {
    const QRect unscaled = PlaceUnscaled(control);
    return QRect(client_ + unscaled.topLeft() * scale_, unscaled.size() * scale_);
}

// Empty for a popup, whose caption height is 0, so no mouse position falls in it and no drag
// starts there.
QRect QtDialog::CaptionArea() const {
    return QRect(border_, border_, width() - 2 * border_, captionHeight_);
}

// A square at the caption's left end, as wide as the caption is high. Without a system menu it is
// a null rectangle that contains no point, so the mouse handlers need no separate test for the
// menu.
QRect QtDialog::SystemMenuBox() const {
    if (systemMenu_ == nullptr) {
        return {};
    }
    return QRect(border_, border_, captionHeight_, captionHeight_);
}

// Makes the widgets in template order, which is also the order in which Tab visits them, since Qt
// takes the order of creation unless told otherwise.
void QtDialog::Build(const Artwork& art) {
    QWidget* first = nullptr;
    std::vector<ChiselledButton*> faces;  // OK and Cancel
    for (const ControlTemplate& control : layout_.controls) {
        const QString text = QString::fromUtf8(control.text);
        QWidget* widget = nullptr;
        switch (control.kind) {
            case ControlKind::Static:
            case ControlKind::CentredStatic: {
                // A path is cut at its start, so the folder the list shows stays in sight.
                auto* label = new FittingLabel(
                    text, control.id == kWorldPathText ? Qt::ElideLeft : Qt::ElideRight, this);
                label->setAlignment(control.kind == ControlKind::CentredStatic
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
                widget = label;
                break;
            }
            case ControlKind::Icon: {
                auto* label = new QLabel(this);
                label->setPixmap(QPixmap::fromImage(Enlarged(art.Image(Picture::Icon), scale_)));
                widget = label;
                break;
            }
            case ControlKind::MessageSign: {
                auto* label = new QLabel(this);
                // For this kind of control the id field holds the sign to show.
                label->setPixmap(QPixmap::fromImage(
                    Enlarged(SignPicture(static_cast<MessageSign>(control.id)), scale_)));
                widget = label;
                break;
            }
            case ControlKind::Edit: {
                auto* edit = new FittingEdit(control.limit, control.latin1Only, this);
                // A full field, or a character the game cannot keep: refused with a beep.
                connect(edit, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
                widget = edit;
                break;
            }
            case ControlKind::ListBox: {
                auto* list = new QListWidget(this);
                const int id = control.id;
                // The slot drops the item Qt passes along: the procedure gets just the list's id
                // and the notification, and can ask for the entry through SelectedListEntry.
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
                button->SetPixelScale(scale_);
                button->setDefault(control.defaultButton);
                // Enter presses the button that has the focus, which takes the default
                // frame while it has it; in an edit field it presses the default.
                button->setAutoDefault(true);
                const int id = control.id;
                connect(button, &QPushButton::clicked, this,
                        [this, id] { Send(id, kNotifyClicked); });
                // Having a glyph is what marks OK and Cancel, so buttons with a caption of their
                // own stay out of the shared font size below.
                if (glyph != nullptr) {
                    faces.push_back(button);
                }
                widget = button;
                break;
            }
            case ControlKind::PictureButton: {
                auto* label = new QLabel(this);
                label->setPixmap(QPixmap::fromImage(Enlarged(art.Image(Picture::Logo), scale_)));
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
        // Panels and lines have no widget, so they take no focus and can't be found by id.
        if (widget == nullptr) {
            continue;
        }
        widget->setGeometry(Place(control));
        // Replaces the widget class's own policy: without a tab stop, neither Tab nor a click
        // gives the control the keyboard.
        widget->setFocusPolicy(control.tabStop ? Qt::StrongFocus : Qt::NoFocus);
        if (control.tabStop && first == nullptr) {
            first = widget;
        }
        // Controls with id 0 can't be reached by the procedure. If two share an id, the first
        // keeps it, since emplace doesn't overwrite.
        if (control.id != 0) {
            controls_.emplace(control.id, widget);
        }
    }
    // OK and Cancel read alike: both in the caption font of the one that needs it smallest.
    int captionPixels = font().pixelSize();
    // Runs after the loop, when both buttons have their final geometry. With a dialog font of 26
    // pixels, an OK that can keep 26 and a Cancel that needs 22, both get 22; the dialog's own
    // size is the upper limit.
    for (const ChiselledButton* face : faces) {
        captionPixels = std::min(captionPixels, face->CaptionFont().pixelSize());
    }
    for (ChiselledButton* face : faces) {
        QFont caption = face->font();
        caption.setPixelSize(captionPixels);
        face->setFont(caption);
    }
    // A starting point only: InitDialog runs later, from Run, and may move the focus with
    // SetFocus.
    if (first != nullptr) {
        first->setFocus();
    }
}

// Returns once the dialog has ended. A message box passes its own driver, so that the entry in the
// stack names that driver and not the dialog beneath it.
void QtDialog::Run(MessageBoxDriver* asMessageBox) {
    // Kept in a member because EndDialog must hand ModalStack::Close the same pair of pointers to
    // find the entry.
    openAs_ =
        asMessageBox != nullptr ? OpenWindow{nullptr, asMessageBox} : OpenWindow{this, nullptr};
    const ModalStack::Entry open(
        modals_, openAs_,
        asMessageBox != nullptr ? "a message box" : "the dialog " + std::string(layout_.name));
    procedure_.InitDialog(*this);
    // The procedure may have called EndDialog while setting up. Entering a loop now would wait for
    // an ending that has already passed.
    if (ended_) {
        return;
    }
    if (!watched_) {
        exec();
        return;
    }
    // A watched dialog must not block other windows or take the mouse or keyboard, so exec(),
    // which would make it modal, is no use here. The attributes are set before show() so that they
    // hold from the moment it appears.
    setWindowModality(Qt::NonModal);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A loop of our own, ended by `finished`, lets TakeInput hide and show the dialog again while
    // Run waits; hiding a dialog that runs in exec() would end it.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    loop.exec();
}

// Hands a watched dialog over to the player while Run is still in its loop. Once it has, or if the
// dialog was never watched, a call does nothing.
void QtDialog::TakeInput() {
    if (!watched_) {
        return;
    }
    watched_ = false;
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Qt ignores a change of modality on a visible window, so the dialog has to be hidden before
    // it and shown again after.
    hide();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

void QtDialog::SetItemText(int id, const std::string& text) {
    const auto found = controls_.find(id);
    if (found == controls_.end()) {
        return;
    }
    // Going through c_str() ends the text at its first null character: "abc", a null and "def"
    // show as "abc".
    const QString value = QString::fromUtf8(text.c_str());
    // The fitting label is tried before the plain one, so that it receives the whole text through
    // SetWholeText and not through setText.
    if (auto* fitting = dynamic_cast<FittingLabel*>(found->second)) {
        fitting->SetWholeText(value);
    } else if (auto* label = qobject_cast<QLabel*>(found->second)) {
        label->setText(value);
    } else if (auto* edit = dynamic_cast<FittingEdit*>(found->second)) {
        edit->SetWholeText(value);
    }
}

// An unknown id gives an empty string. `maxLength` must not be negative, as the cast below would
// turn it into a huge limit.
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

// Null for an unknown id and for a control that isn't a list, so the list methods built on it do
// nothing, or report nothing, in both cases.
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
        // As a list box does: a row is current and selected from the start, so the arrows
        // move from it and Enter opens it. A replay selects only what its lines select, as
        // the headless mode does.
        if (list->count() == 1 && !drivenByScript_) {
            list->setCurrentRow(0);
        }
    }
}

// HasSelection has already made sure that the list and its current item exist, so neither pointer
// is tested again below.
std::optional<std::string> QtDialog::SelectedListEntry(int id) {
    if (!HasSelection(id)) {
        return std::nullopt;
    }
    QListWidget* list = List(id);
    return list->currentItem()->text().toStdString();
}

// Opened over this dialog's client corner at the same scale and on the same modal stack. It is
// watched only if the dialog still is, so after TakeInput the player answers it.
int QtDialog::ShowMessage(const std::string& text, int style) {
    return ShowMessageBox(this, mapToGlobal(client_), text, style, modals_, art_, scale_, watched_);
}

// ended_ is set first, so that closeEvent lets a close through from here on and Run can tell that
// InitDialog ended the dialog. The guard in Run closes the entry a second time later, which finds
// nothing to erase.
void QtDialog::EndDialog(int result) {
    ended_ = true;
    modals_.Close(openAs_);
    done(result);
}

void QtDialog::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    // What the caption and the face leave uncovered of this black is the dialog's border, border_
    // pixels wide.
    painter.fillRect(rect(), Qt::black);
    DrawCaption(painter);
    // The face and its panels are drawn at the game's own size, each pixel made a square.
    painter.save();
    // The shift must come before the scaling, because client_ is in window pixels. At scale 2 with
    // client_ at (2, 2), a point at 20 lands on 42; the other way round it would land on 44.
    painter.translate(client_);
    painter.scale(scale_, scale_);
    DrawDialogFace(painter, QRect(0, 0, layout_.width * kUnit, layout_.height * kUnit));
    for (const ControlTemplate& control : layout_.controls) {
        const QRect place = PlaceUnscaled(control);
        switch (control.kind) {
            case ControlKind::Panel:
                DrawShade(painter, place, Shade::RecessedPanel);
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
    painter.restore();
    // Panel captions wait until the painter is back at window scale, so their letters are drawn at
    // the font's full size instead of being enlarged; hence Place here and PlaceUnscaled above.
    painter.setPen(Qt::black);
    for (const ControlTemplate& control : layout_.controls) {
        if (control.kind == ControlKind::Panel && !control.text.empty()) {
            painter.drawText(Place(control).adjusted(6 * scale_, 3 * scale_, 0, 0),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                             QString::fromUtf8(control.text));
        }
    }
}

void QtDialog::DrawCaption(QPainter& painter) const {
    if (captionHeight_ == 0) {
        return;
    }
    const QRect bar = CaptionArea();
    painter.fillRect(bar, isActiveWindow() ? kCaptionColour : QColor(Qt::white));
    // bottom() is the last row inside the rectangle, hence the + 1. With a bar from row 2 to row
    // 41 at scale 2, the line starts at row 40 and fills 40 and 41.
    painter.fillRect(QRect(bar.left(), bar.bottom() + 1 - scale_, bar.width(), scale_), Qt::black);
    QRect title = bar.adjusted(0, 0, 0, -scale_);
    const QRect box = SystemMenuBox();
    if (!box.isEmpty()) {
        // The system menu box: a grey square holding a bar, as a key to the menu.
        const int s = scale_;
        const QRect square = box.adjusted(0, 0, 0, -s);
        painter.fillRect(square, QColor(0xC0, 0xC0, 0xC0));
        painter.fillRect(QRect(square.right() + 1 - s, square.top(), s, square.height()),
                         Qt::black);
        // Three steps high, centred in the square: a black edge, a white middle and a black edge,
        // each `s` pixels. The grey shadow, one step down and to the right, is painted first so
        // that the bar covers most of it.
        const QRect slot(square.left() + square.width() / 4, square.center().y() - s,
                         square.width() / 2, 3 * s);
        painter.fillRect(slot.translated(s, s), QColor(0x80, 0x80, 0x80));
        painter.fillRect(slot, Qt::white);
        painter.fillRect(QRect(slot.left(), slot.top(), slot.width(), s), Qt::black);
        painter.fillRect(QRect(slot.left(), slot.bottom() + 1 - s, slot.width(), s), Qt::black);
        // The title is centred, and cut if need be, in what is left beside the box, not in the
        // whole bar.
        title.setLeft(box.right() + 1);
    }
    painter.setPen(isActiveWindow() ? Qt::white : Qt::black);
    painter.drawText(title, Qt::AlignCenter | Qt::TextSingleLine,
                     fontMetrics().elidedText(windowTitle(), Qt::ElideRight, title.width()));
}

// Sees the keys that the focused control has passed on, so letters typed into an edit field don't
// press buttons. Buttons are tried before panels.
void QtDialog::keyPressEvent(QKeyEvent* event) {
    // A letter that no control takes presses the button it marks, Alt or not, as the
    // game's dialogs have always done ("&Yes", "&No").
    const QString typed = event->text();
    if ((event->modifiers() & ~(Qt::ShiftModifier | Qt::AltModifier)) == 0 && typed.size() == 1 &&
        typed.at(0).isLetterOrNumber()) {
        // A letter or digit is never the null character, so captions without a mark, for which
        // MarkedLetter gives null, can't match.
        const QChar letter = typed.at(0).toLower();
        for (QPushButton* button : findChildren<QPushButton*>()) {
            if (button->isEnabled() && MarkedLetter(button->text()) == letter) {
                // The click runs the procedure at once and may end the dialog, so nothing else is
                // done with the key.
                button->click();
                return;
            }
        }
        // A panel's letter takes the keyboard to the first control after it that takes it.
        const std::vector<ControlTemplate>& controls = layout_.controls;
        for (auto panel = controls.begin(); panel != controls.end(); ++panel) {
            if (panel->kind != ControlKind::Panel ||
                MarkedLetter(QString::fromUtf8(panel->text)) != letter) {
                continue;
            }
            // A tab stop with id 0 is passed over, as controls_ doesn't hold it. If nothing after
            // this panel qualifies, the search goes on with later panels that have the same
            // letter.
            const auto next = std::find_if(panel + 1, controls.end(), [this](const auto& control) {
                return control.tabStop && controls_.contains(control.id);
            });
            if (next != controls.end()) {
                controls_.at(next->id)->setFocus(Qt::ShortcutFocusReason);
                return;
            }
        }
    }
    // The base class handles the rest, among it Enter for the default button and Escape, which
    // arrives at reject().
    QDialog::keyPressEvent(event);
}

void QtDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        update(CaptionArea());  // the caption shows whether the dialog has the keyboard
    }
}

void QtDialog::ShowSystemMenu() {
    if (systemMenu_ != nullptr) {
        // bottomLeft() is still inside the box, so one pixel more puts the menu directly below it.
        // popup() returns at once, without waiting for a choice.
        systemMenu_->popup(mapToGlobal(SystemMenuBox().bottomLeft() + QPoint(0, 1)));
    }
}

void QtDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const QPoint at = event->position().toPoint();
    // The box lies within the caption area, so it has to be tested first, or a press on it would
    // start a drag.
    if (SystemMenuBox().contains(at)) {
        ShowSystemMenu();
    } else if (CaptionArea().contains(at)) {
        // The window manager moves the dialog where it can; otherwise we follow the mouse.
        if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
            // Where the mouse holds the window: pressed at (130, 80) with the dialog at (100, 60),
            // it is (30, 20), and a move to (150, 90) puts the dialog at (120, 70). The caption
            // starts inside the border, so the offset is never (0, 0) and a null point can mean
            // that no drag is on.
            dragStart_ = event->globalPosition().toPoint() - pos();
        }
    }
}

void QtDialog::mouseMoveEvent(QMouseEvent* event) {
    if (!dragStart_.isNull() && (event->buttons() & Qt::LeftButton)) {
        move(event->globalPosition().toPoint() - dragStart_);
    } else {
        dragStart_ = QPoint();
    }
}

void QtDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the system menu box closes, as Close on its menu does.
    if (SystemMenuBox().contains(event->position().toPoint())) {
        // The first press of the pair has opened the menu. The pointer is set here, because the
        // box is empty without a menu.
        systemMenu_->hide();
        close();
    }
}

// Replaces QDialog's version, which would end the dialog by itself; here it stays open until the
// procedure calls EndDialog.
void QtDialog::reject() {
    // Escape, as the procedure decides: the world dialogs cancel, the others ignore it.
    Send(kIdCancel, kNotifyClicked);
}

void QtDialog::Send(int id, int notification) {
    procedure_.Command(*this, id, notification);
}

bool QtDialog::HasListEntry(int id, const std::string& entry) const {
    QListWidget* list = List(id);
    return list != nullptr &&
           !list->findItems(QString::fromUtf8(entry.c_str()), Qt::MatchExactly).isEmpty();
}

// Being current and being selected are separate in Qt: a list can have a current row that isn't
// selected, and that doesn't count as a choice.
bool QtDialog::HasSelection(int id) const {
    QListWidget* list = List(id);
    return list != nullptr && list->currentItem() != nullptr && list->currentItem()->isSelected();
}

void QtDialog::Type(int id, const std::string& text) {
    const auto found = controls_.find(id);
    // A replay's text is held whole, as the headless mode holds it: it takes the field's
    // character limit, not its width, which only a window knows.
    auto* edit = found == controls_.end() ? nullptr : dynamic_cast<FittingEdit*>(found->second);
    if (edit != nullptr) {
        edit->SetWholeText(QString::fromUtf8(text.c_str()));
    }
}

// The text must match in full. Of equal entries the first is taken, and if there is none the
// selection stays as it was.
void QtDialog::Select(int id, const std::string& entry) {
    if (QListWidget* list = List(id)) {
        const QList<QListWidgetItem*> found =
            list->findItems(QString::fromUtf8(entry.c_str()), Qt::MatchExactly);
        if (!found.isEmpty()) {
            list->setCurrentItem(found.front());
        }
    }
}

// Once the dialog has ended the event keeps its default, accepted. Before that the window refuses
// to close, and a dialog with a system menu passes the request on as Cancel; with the other frames
// nothing more happens.
void QtDialog::closeEvent(QCloseEvent* event) {
    if (!ended_) {
        event->ignore();
        if (layout_.frame == DialogFrame::TitleBarWithSystemMenu) {
            Send(kIdCancel, kNotifyClicked);
        }
    }
}

}  // namespace coilrun
