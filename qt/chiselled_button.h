#pragma once

#include <QImage>
#include <QPushButton>

namespace coilrun {

// A push button with the chiselled face of the game's dialogs, and an optional glyph (the
// green check of OK, the red cross of Cancel) before its caption. At a scale above 1 every
// pixel of the face and the glyph is a solid square of that size.
class ChiselledButton : public QPushButton {
  public:
    ChiselledButton(const QString& caption, const QImage* glyph, QWidget* parent);

    void SetPixelScale(int scale);

    // The font the caption is drawn in: the button's own, made smaller where the glyph and
    // the caption would not fit inside the face otherwise.
    QFont CaptionFont() const;
    // How wide the glyph and the caption are together, drawn in CaptionFont.
    int CaptionWidth() const;
    // The room inside the focus frame for them.
    int CaptionRoom() const;
    // The dotted frame a focused button shows, inside its bevel.
    QRect FocusFrame() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const QImage* glyph_;
    int scale_ = 1;
};

}  // namespace coilrun
