#pragma once

#include <QLabel>

namespace coilrun {

// A one-line text that never shows half a letter: when it is wider than its box, it is cut
// at a whole letter and "…" marks the cut (at the start for a path, whose end matters), and
// the whole text shows as the tooltip. text() is always the whole text.
class FittingLabel : public QLabel {
  public:
    FittingLabel(const QString& text, Qt::TextElideMode elide, QWidget* parent);

    void SetWholeText(const QString& text);
    // The text as it is drawn now.
    QString ShownText() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void UpdateTip();

    Qt::TextElideMode elide_;
};

}  // namespace coilrun
