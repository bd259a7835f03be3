// What any Qt Widgets window of the game's shape costs, whatever it draws: a main window with
// a menu bar around a 1104 x 712 view (the screen at scale 2), a 160 ms clock that repaints
// `CELLS` scattered 24 x 24 cells (26 unless set, about what ten moving snakes change), a 2 s
// clock, and three cells repainted per key. bench/footprint.py runs it beside the game, so
// that the game's cost can be told apart from the toolkit's.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <random>

namespace {

class FloorView : public QWidget {
  public:
    FloorView() {
        setFixedSize(1104, 712);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::StrongFocus);
        mainClock_.setTimerType(Qt::PreciseTimer);
        connect(&mainClock_, &QTimer::timeout, this, [this] { ShowCells(cells_); });
        mainClock_.start(160);
        powerClock_.start(2000);
    }

  protected:
    void keyPressEvent(QKeyEvent* /*event*/) override { ShowCells(3); }
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        for (const QRect& part : event->region()) {
            painter.fillRect(part, QColor::fromRgb(random_()));
        }
    }

  private:
    void ShowCells(int count) {
        for (int k = 0; k < count; ++k) {
            update(24 * static_cast<int>(random_() % 45), 24 * static_cast<int>(random_() % 27), 24,
                   24);
        }
    }

    QTimer mainClock_;
    QTimer powerClock_;
    std::minstd_rand random_{1};
    int cells_ = qEnvironmentVariableIsSet("CELLS") ? qEnvironmentVariableIntValue("CELLS") : 26;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("paint-floor"));
    window.menuBar()->addMenu(QStringLiteral("&Game"));
    window.setCentralWidget(new FloorView);
    window.show();
    return QApplication::exec();
}
