#include "qt_message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

#include "shell_services.h"

namespace coilrun {

namespace {

int Answer(int button, int style) {
    switch (button) {
        case QMessageBox::Yes:
            return kIdYes;
        case QMessageBox::No:
            return kIdNo;
        case QMessageBox::Cancel:
            return kIdCancel;
        default:
            return (style & 0x0F) == kMbYesNo ? kIdNo : kIdOk;
    }
}

QMessageBox::StandardButton ButtonOf(int answer) {
    switch (answer) {
        case kIdYes:
            return QMessageBox::Yes;
        case kIdNo:
            return QMessageBox::No;
        case kIdCancel:
            return QMessageBox::Cancel;
        default:
            return QMessageBox::Ok;
    }
}

// The box as a replay answers it.
class AnsweredBox : public MessageBoxDriver {
  public:
    AnsweredBox(QMessageBox& box, int style) : box_(box), style_(style) {}

    int Style() const override { return style_; }
    void Answer(int button) override {
        if (QAbstractButton* pressed = box_.button(ButtonOf(button))) {
            pressed->click();
        }
    }

  private:
    QMessageBox& box_;
    int style_;
};

}  // namespace

int ShowMessageBox(QWidget* owner, const std::string& text, int style, ModalStack& modals) {
    QMessageBox box(owner);
    box.setWindowTitle(QStringLiteral("Coilrun"));
    box.setTextFormat(Qt::PlainText);
    box.setText(QString::fromUtf8(text.c_str()));
    switch (style & 0xF0) {
        case 0x10:
            box.setIcon(QMessageBox::Critical);
            break;
        case kMbIconQuestion:
            box.setIcon(QMessageBox::Question);
            break;
        case kMbIconExclamation:
            box.setIcon(QMessageBox::Warning);
            break;
        case 0x40:
            box.setIcon(QMessageBox::Information);
            break;
        default:
            break;
    }
    switch (style & 0x0F) {
        case 1:
            box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
            break;
        case kMbYesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        case kMbYesNo:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        default:
            box.setStandardButtons(QMessageBox::Ok);
            break;
    }
    AnsweredBox driver(box, style);
    const ModalStack::Entry open(modals, OpenWindow{nullptr, &driver});
    QObject::connect(&box, &QMessageBox::finished,
                     [&modals, &driver] { modals.Close(OpenWindow{nullptr, &driver}); });
    return Answer(box.exec(), style);
}

}  // namespace coilrun
