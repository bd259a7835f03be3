#pragma once

#include <QLineEdit>

namespace coilrun {

// A single-line edit field that never scrolls, as the game's own fields did: typing stops
// once the text would no longer fit inside the field at its own font, and a paste keeps
// what fits of it. A refused key, or a paste cut short, signals inputRejected. Characters
// beyond Latin-1 are refused too where the game keeps the text in 8 bits, and nothing
// beyond the field's character limit is taken, however narrow.
class FittingEdit : public QLineEdit {
  public:
    FittingEdit(int limit, bool latin1Only, QWidget* parent);

    // The pixels the text may take: the inside of the field, less its border, its margins
    // and the caret after the last letter. A wider text would scroll.
    int TextRoom() const;
    bool Fits(const QString& text) const;
    bool Holds(const QString& text) const;  // within the character limit

    // Puts `text` in as the program does, not the player: held whole up to the character
    // limit, wide or not.
    void SetWholeText(const QString& text);

  private:
    class Validator;

    const int limit_;
    QString held_;  // the text as it stood before the change being checked
    bool settingWhole_ = false;
};

}  // namespace coilrun
