#pragma once

#include <QValidator>

namespace coilrun {

// Lets through only what the game can keep: its texts are 8-bit Latin-1, so a character
// beyond it is refused as it is typed or pasted, rather than stored as '?' later.
class Latin1Validator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};

}  // namespace coilrun
