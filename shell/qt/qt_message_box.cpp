#include "qt_message_box.h"

#include <QFontMetrics>
#include <algorithm>

#include "command_ids.h"
#include "message_box_layout.h"
#include "qt_dialog.h"
#include "shell_services.h"

namespace coilrun {

namespace {

// Ends the box with the button pressed. Escape and Close count as Cancel where the box has
// that button, as OK where OK is all it has, and as nothing in a Yes/No box.
class MessageBoxProcedure : public DialogProcedure {
  public:
    explicit MessageBoxProcedure(int style) : buttons_(ButtonsOf(style)) {}

    int Answer() const { return answer_; }

    std::string_view TemplateName() const override { return "MESSAGEBOX"; }
    void InitDialog(DialogHost& host) override { host.SetFocus(buttons_.front()); }
    void Command(DialogHost& host, int id, int /*notification*/) override {
        if (id == kIdCancel && !Has(kIdCancel) && buttons_ == std::vector<int>{kIdOk}) {
            id = kIdOk;
        }
        if (Has(id)) {
            answer_ = id;
            host.EndDialog(0);
        }
    }

  private:
    bool Has(int id) const {
        return std::find(buttons_.begin(), buttons_.end(), id) != buttons_.end();
    }

    std::vector<int> buttons_;
    int answer_ = kIdCancel;
};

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

}  // namespace

int ShowMessageBox(QWidget* owner, QPoint over, const std::string& text, int style,
                   ModalStack& modals, const Artwork& art, int scale) {
    // Measured in the dialogs' font at the game's own size, two pixels to a unit.
    QFont font = owner != nullptr ? owner->font() : QFont();
    font.setPixelSize(13);
    const QFontMetrics metrics(font);
    const MessageBoxLayout box = LayOutMessageBox(text, style, [&](std::string_view part) {
        const QString shown = QString::fromUtf8(part.data(), static_cast<int>(part.size()));
        return (metrics.horizontalAdvance(shown) + 1) / 2;
    });
    MessageBoxProcedure procedure(style);
    QtDialog dialog(box.layout, procedure, art, owner, scale, modals);
    if (owner != nullptr) {
        dialog.PlaceOver(over);
    }
    AnsweredBox driver(dialog, style);
    dialog.Run(&driver);
    return procedure.Answer();
}

}  // namespace coilrun
