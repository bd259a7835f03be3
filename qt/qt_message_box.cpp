#include "qt_message_box.h"

#include <QFontMetrics>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "command_ids.h"
#include "dialogs/message_box_layout.h"
#include "dialogs/message_box_procedure.h"
#include "qt_dialog.h"
#include "shell_services.h"

namespace coilrun {

namespace {

// The box as a replay answers it.
class AnsweredBox : public MessageBoxDriver {
  public:
    AnsweredBox(QtDialog& box, int style) : box_(box), style_(style) {}

    int Style() const override { return style_; }
    void Answer(int button) override { box_.Send(button, kNotifyClicked); }

  private:
    QtDialog& box_;
    int style_;
};

// Measured in the dialogs' font at the game's own size, two pixels to a unit.
MessageBoxLayout LaidOut(const QWidget* owner, const std::string& text, int style) {
    QFont font = owner != nullptr ? owner->font() : QFont();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    return LayOutMessageBox(text, style, [&](std::string_view part) {
        const QString shown = QString::fromUtf8(part.data(), static_cast<int>(part.size()));
        return (metrics.horizontalAdvance(shown) + 1) / 2;
    });
}

constexpr int kNoticeWaitMs = 50;

// A notice and what its dialog refers to, for as long as the dialog lives.
struct Notice {
    explicit Notice(MessageBoxLayout laidOut) : box(std::move(laidOut)) {}
    MessageBoxLayout box;
    MessageBoxProcedure procedure{kMbOk | kMbIconExclamation};
    ModalStack modals;  // its own: no replay line ever answers a notice
};

// Shows the notice over the game's window once the window manager has put that window on
// the screen (a notice from the start-up comes before), or after `tries` waits for that
// once it is shown.
void ShowOver(QtDialog* dialog, QWidget* owner, const std::function<QPoint()>& over, int tries) {
    const bool ownerUp =
        owner != nullptr && owner->windowHandle() != nullptr && owner->windowHandle()->isExposed();
    if (owner != nullptr && !ownerUp && tries > 0) {
        // Not yet shown at all (the start-up About box is open): that wait counts for nothing.
        const int left = owner->isVisible() ? tries - 1 : tries;
        QTimer::singleShot(kNoticeWaitMs, dialog,
                           [dialog, owner, over, left] { ShowOver(dialog, owner, over, left); });
        return;
    }
    if (ownerUp) {
        dialog->PlaceOver(over());
    }
    dialog->show();
    dialog->raise();
}

}  // namespace

void ShowNotice(QWidget* owner, const std::function<QPoint()>& over, const std::string& text,
                const Artwork& art, int scale, const std::function<void()>& closed) {
    auto* notice = new Notice(LaidOut(owner, text, kMbOk | kMbIconExclamation));
    auto* dialog =
        new QtDialog(notice->box.layout, notice->procedure, art, owner, scale, notice->modals);
    dialog->setModal(false);
    // The keyboard stays with the game, which goes on meanwhile.
    dialog->setAttribute(Qt::WA_ShowWithoutActivating);
    QObject::connect(dialog, &QDialog::finished, dialog, [closed] { closed(); });
    QObject::connect(dialog, &QObject::destroyed, [notice] { delete notice; });
    QObject::connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    // Shown once the event loop runs again, so that it comes up above a dialog that is
    // about to open (the Load dialog tells of a vanished folder before it is shown).
    QTimer::singleShot(0, dialog, [dialog, owner, over] { ShowOver(dialog, owner, over, 40); });
}

int ShowMessageBox(QWidget* owner, QPoint over, const std::string& text, int style,
                   ModalStack& modals, const Artwork& art, int scale, bool watched) {
    const MessageBoxLayout box = LaidOut(owner, text, style);
    MessageBoxProcedure procedure(style);
    QtDialog dialog(box.layout, procedure, art, owner, scale, modals);
    if (owner != nullptr) {
        dialog.PlaceOver(over);
    }
    AnsweredBox driver(dialog, style);
    if (watched) {
        dialog.SetWatched();
    }
    dialog.Run(&driver);
    return procedure.Answer();
}

}  // namespace coilrun
