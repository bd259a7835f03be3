#pragma once

#include <QTextBrowser>
#include <functional>

namespace coilrun {

// The browser of the help window. The pictures of its pages are drawn at its scale, each
// of their pixels a solid square, as the game draws its own.
class HelpBrowser : public QTextBrowser {
  public:
    explicit HelpBrowser(QWidget* parent = nullptr);

    // Draws the pictures at `scale`, those of the page shown too.
    void SetScale(int scale);

  protected:
    QVariant loadResource(int type, const QUrl& name) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // A page as its file has it gives the sizes of pictures, and of the columns that hold
    // them, at scale 1.
    void EnlargePictures();
    // The sized pictures, and the columns that hold them, at the help's scale, or at the
    // largest smaller one at which the page fits the window's width.
    void FitPictures();
    void ShowPicturesAt(int scale);

    // Lays the page out anew with the text that was at the top still there.
    void KeepingPlace(const std::function<void()>& relayout);

    int scale_ = 1;
    int pictureScale_ = 0;  // 0: the page's own sizes
};

}  // namespace coilrun
