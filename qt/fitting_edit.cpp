#include "fitting_edit.h"

#include <QStyle>
#include <QStyleOptionFrame>
#include <QValidator>
#include <algorithm>

#include "latin1_validator.h"

namespace coilrun {

namespace {

// The room a line edit keeps on each side between its contents and its text.
constexpr int kTextMargin = 2;
constexpr int kCaretWidth = 1;

}  // namespace

// Checks every change to the field's text: the whole text after it, with the caret at the
// end of what was just typed or pasted.
class FittingEdit::Validator : public QValidator {
  public:
    Validator(FittingEdit& edit, bool latin1Only) : QValidator(&edit), edit_(edit) {
        if (latin1Only) {
            latin1_ = new Latin1Validator(this);
        }
    }

    State validate(QString& input, int& position) const override {
        if (latin1_ != nullptr && latin1_->validate(input, position) == Invalid) {
            return Invalid;
        }
        const QString& before = edit_.held_;
        const QFontMetrics metrics = edit_.fontMetrics();
        if (edit_.settingWhole_ || (edit_.Holds(input) && edit_.Fits(input)) ||
            (input.size() <= before.size() &&
             metrics.horizontalAdvance(input) <= metrics.horizontalAdvance(before))) {
            return Acceptable;
        }
        // What was put in ends at the caret; what follows it was there before.
        const qsizetype tail = std::min<qsizetype>(input.size() - position, before.size());
        const qsizetype end = std::min<qsizetype>(position, before.size() - tail);
        qsizetype head = 0;
        while (head < end && before.at(head) == input.at(head)) {
            ++head;
        }
        const QString put = input.mid(head, position - head);
        // Keeps the longest start of it that fits, never half a surrogate pair.
        qsizetype kept = 0;
        while (kept < put.size()) {
            qsizetype next = kept + 1;
            if (put.at(kept).isHighSurrogate() && next < put.size()) {
                ++next;
            }
            const QString text = input.left(head) + put.left(next) + input.right(tail);
            if (!edit_.Holds(text) || !edit_.Fits(text)) {
                break;
            }
            kept = next;
        }
        if (kept == 0) {
            return Invalid;
        }
        input = input.left(head) + put.left(kept) + input.right(tail);
        position = static_cast<int>(head + kept);
        emit edit_.inputRejected();
        return Acceptable;
    }

  private:
    FittingEdit& edit_;
    Latin1Validator* latin1_ = nullptr;
};

FittingEdit::FittingEdit(int limit, bool latin1Only, QWidget* parent)
    : QLineEdit(parent), limit_(limit) {
    setValidator(new Validator(*this, latin1Only));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { held_ = text; });
}

int FittingEdit::TextRoom() const {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins());
    return contents.width() - 2 * kTextMargin - kCaretWidth;
}

bool FittingEdit::Holds(const QString& text) const {
    return text.size() <= limit_;
}

bool FittingEdit::Fits(const QString& text) const {
    return fontMetrics().horizontalAdvance(text) <= TextRoom();
}

void FittingEdit::SetWholeText(const QString& text) {
    settingWhole_ = true;
    setText(text.left(limit_));
    settingWhole_ = false;
}

}  // namespace coilrun
