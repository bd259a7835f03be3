/*
 * Shows help pages in a window of its own and fits it beside the game. Show() loads the page
 * through Open() before it touches the window, so a failure changes nothing on screen; a hidden
 * window with a parent is then placed by PlaceBeside(). gameScale_ is the scale asked for and
 * scale_ the one shown, which placing may make smaller.
 */
#include "help_window.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "help_browser.h"
#include "help_pages.h"
#include "window_place.h"

namespace coilrun {

namespace {

// The text's height per scale step, and the help window's size as it likes it.
constexpr int kTextPixels = 13;
constexpr QSize kLiked(kHelpLikedWidth, kHelpLikedHeight);

}  // namespace

HelpWindow::HelpWindow(QString pageDirectory, const QIcon& icon, int scale, QWidget* parent)
    : QWidget(parent, Qt::Window),
      pageDirectory_(std::move(pageDirectory)),
      browser_(new HelpBrowser(this)) {
    setWindowTitle(QStringLiteral("Coilrun Help"));
    setWindowIcon(icon);

    auto* back = new QPushButton(QStringLiteral("&Back"), this);
    auto* forward = new QPushButton(QStringLiteral("&Forward"), this);
    auto* contents = new QPushButton(QStringLiteral("&Contents"), this);
    back->setEnabled(false);
    forward->setEnabled(false);
    // The buttons leave the keyboard to the page, so Tab keeps walking its links.
    for (QPushButton* button : {back, forward, contents}) {
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(back, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents, &QPushButton::clicked, this,
            [this] { Open(QString::fromLatin1(HelpPageFile(HelpCommand::Index, 0))); });
    connect(browser_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_);
    // Needs browser_ and, as the window is still hidden, also gives it its first size.
    SetScale(scale);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* closer = new QShortcut(keys, this);
        connect(closer, &QShortcut::activated, this, &QWidget::close);
    }
}

void HelpWindow::SetScale(int scale) {
    // Compared with the scale asked for, not the one shown: with the game at 3 and the window
    // fitted at 2, another SetScale(3) must not undo the fit.
    if (scale == gameScale_) {
        return;
    }
    gameScale_ = scale;
    ShowAtScale(scale);
}

void HelpWindow::ShowAtScale(int scale) {
    if (scale == scale_) {
        return;
    }
    scale_ = scale;
    // The pages size their headings relative to the window's font, so they grow with it.
    QFont text = font();
    text.setPixelSize(kTextPixels * scale);
    setFont(text);
    browser_->SetScale(scale);
    // An open window keeps the size it has.
    if (!isVisible()) {
        resize(kLiked * scale);
    }
}

void HelpWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Minimising can bring a hide event too, and that is no closing.
    if (onClosed && !isMinimized()) {
        onClosed();
    }
}

void HelpWindow::PlaceBeside(const QRect& game) {
    const QScreen* screen = QGuiApplication::screenAt(game.center());
    if (screen == nullptr) {
        return;
    }
    const QRect free = screen->availableGeometry();
    // The frame the window manager adds: before the window first shows, the one it gave
    // the game's window.
    const QWidget* owner = parentWidget()->window();
    // The larger of the two in each direction: an unframed window's own frame is 0 by 0, so the
    // owner's counts.
    const QSize frame =
        (frameGeometry().size() - size()).expandedTo(owner->frameGeometry().size() - owner->size());
    // Starts from the game's scale, so a window once shrunk can grow again when there is room.
    const HelpSpot spot = PlaceHelp({game.x(), game.y(), game.width(), game.height()},
                                    {free.x(), free.y(), free.width(), free.height()},
                                    frame.width(), frame.height(), gameScale_);
    // Comes before resize(): on a hidden window a change of scale sets the liked size, which would
    // replace the spot's.
    ShowAtScale(spot.scale);
    resize(spot.width, spot.height);
    move(spot.x, spot.y);
}

bool HelpWindow::Show(HelpCommand command, int context) {
    const char* file = HelpPageFile(command, context);
    if (file == nullptr || !Open(QString::fromLatin1(file))) {
        return false;
    }
    // A window already open stays where it is.
    if (!isVisible() && parentWidget() != nullptr) {
        PlaceBeside(parentWidget()->window()->frameGeometry());
    }
    // Clears the minimised state alone, so a maximised window comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    return true;
}

bool HelpWindow::Open(const QString& fileName) {
    const QString path = pageDirectory_ + QLatin1Char('/') + fileName;
    // Tried before setSource(), so that a missing or unreadable page leaves the browser on the one
    // it shows.
    if (!QFileInfo(path).isFile() || !QFile(path).open(QIODevice::ReadOnly)) {
        return false;
    }
    browser_->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
    return true;
}

}  // namespace coilrun
