#pragma once

#include <QImage>
#include <QPushButton>

namespace coilrun {

// A push button with the chiselled face of the game's dialogs, and an optional glyph (the
// green check of OK, the red cross of Cancel) before its caption.
class ChiselledButton : public QPushButton {
  public:
    ChiselledButton(const QString& caption, const QImage* glyph, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage* glyph_;
};

}  // namespace coilrun
