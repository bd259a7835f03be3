#include "qt_message_box.h"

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

const char* AnswerWord(int answer) {
    switch (answer) {
        case kIdYes:
            return "yes";
        case kIdNo:
            return "no";
        case kIdCancel:
            return "cancel";
        default:
            return "ok";
    }
}

}  // namespace

int ShowMessageBox(QWidget* owner, const std::string& text, int style, EventLog* log) {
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
    const int answer = Answer(box.exec(), style);
    if (log != nullptr) {
        log->Log(std::string("answer ") + AnswerWord(answer));
    }
    return answer;
}

}  // namespace coilrun
