#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <string_view>

#include "chiselled_button.h"
#include "command_ids.h"
#include "fitting_edit.h"
#include "fitting_label.h"
#include "menu_style.h"
#include "qt_dialog.h"
#include "session/modal_stack.h"
#include "window_fixture.h"

namespace coilrun {
namespace {

constexpr std::string_view kDialogNames[] = {"DL_ABOUT", "DL_EDITSCORE", "DL_HIGHSCORES",
                                             "DL_LOADWORLD", "DL_SAVEWORLD"};

// A procedure that does nothing, to look at a dialog as its template lays it out.
struct IdleProcedure : DialogProcedure {
    std::string_view name;
    explicit IdleProcedure(std::string_view templateName) : name(templateName) {}
    std::string_view TemplateName() const override { return name; }
    void InitDialog(DialogHost&) override {}
    void Command(DialogHost&, int, int) override {}
};

// A tooltip as Qt shows it: rich text when it looks like markup, plain text otherwise.
QString TipAsShown(const QString& tip) {
    if (!Qt::mightBeRichText(tip)) {
        return tip;
    }
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

struct LaidOut {
    IdleProcedure procedure;
    ModalStack modals;
    QtDialog dialog;
    LaidOut(const Artwork& art, std::string_view name, int scale)
        : procedure(name),
          dialog(*FindDialogTemplate(name), procedure, art, nullptr, scale, modals) {}
};

TEST(DialogWindow, EveryDialogGrowsWithTheScaleInWholePixels) {
    const Artwork art;
    for (int scale : {1, 2, 3}) {
        SCOPED_TRACE(scale);
        LaidOut about(art, "DL_ABOUT", scale);
        // 268 x 188 dialog units of 2 pixels each, and a frame one pixel wide, all scaled.
        EXPECT_EQ(about.dialog.size(), QSize(268 * 2 + 2, 188 * 2 + 2) * scale);
        EXPECT_EQ(about.dialog.font().pixelSize(), 13 * scale);
        const QImage face = about.dialog.grab().toImage();
        // The logo, pixel for pixel: each of its pixels a scale x scale square.
        QLabel* logo = nullptr;
        for (QLabel* label : about.dialog.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull() && label->pixmap().width() > 200 * scale) {
                logo = label;
            }
        }
        ASSERT_NE(logo, nullptr);
        const QImage picture = logo->pixmap().toImage();
        EXPECT_EQ(picture.size(), art.Image(Picture::Logo).size() * scale);
        EXPECT_EQ(picture.pixel(100 * scale + scale - 1, 40 * scale),
                  art.Image(Picture::Logo).pixel(100, 40));
        LaidOut load(art, "DL_LOADWORLD", scale);
        EXPECT_EQ(load.dialog.font().pixelSize(), 11 * scale);
    }
}

TEST(DialogWindow, AFullscreenGameNeverGetsADialogLargerThanTheScreen) {
    const DialogTemplate& about = *FindDialogTemplate("DL_ABOUT");
    const DialogTemplate& load = *FindDialogTemplate("DL_LOADWORLD");
    EXPECT_EQ(QtDialog::ScaleWithin(about, 6, QSize(3840, 2160)), 5);  // 188 units of 12 px won't
    EXPECT_EQ(QtDialog::ScaleWithin(load, 6, QSize(3840, 2160)), 5);   // nor 200 with the caption
    EXPECT_EQ(QtDialog::ScaleWithin(about, 2, QSize(3840, 2160)), 2);
    EXPECT_EQ(QtDialog::ScaleWithin(about, 3, QSize(800, 600)), 1);
    const Artwork art;
    LaidOut five(art, "DL_LOADWORLD", 5);
    EXPECT_LE(five.dialog.height(), 2160);
}

TEST(DialogWindow, EachDialogHasTheCaptionOfItsTemplateAndNothingMore) {
    const Artwork art;
    constexpr QRgb kCaption = 0xFF000080;
    constexpr QRgb kFace = 0xFFC0C0C0;
    struct Case {
        std::string_view name;
        bool caption;
        bool systemMenu;
        const char* windowName;  // what window lists show
    };
    for (const Case& c : {Case{"DL_ABOUT", false, false, "About Coilrun"},
                          Case{"DL_HIGHSCORES", false, false, "Coilrun"},
                          Case{"DL_EDITSCORE", true, false, "Excellent...A High Score!"},
                          Case{"DL_LOADWORLD", true, true, "Load Custom World"},
                          Case{"DL_SAVEWORLD", true, true, "Save Custom World"}}) {
        SCOPED_TRACE(std::string(c.name));
        LaidOut laid(art, c.name, 2);
        EXPECT_EQ(laid.dialog.windowTitle(), QString::fromUtf8(c.windowName));
        laid.dialog.show();
        laid.dialog.activateWindow();
        QApplication::processEvents();
        const QImage shown = laid.dialog.grab().toImage();
        const Qt::WindowFlags flags = laid.dialog.windowFlags();
        EXPECT_TRUE(flags & Qt::FramelessWindowHint) << "the window manager adds no boxes";
        // Just inside the frame at the left: the system menu box, the caption, or the face.
        const QRgb corner = shown.pixel(6, 6);
        const QRgb middle = shown.pixel(shown.width() / 2, 4);
        if (!c.caption) {
            EXPECT_EQ(corner, kFace);
            EXPECT_EQ(middle, kFace);
        } else {
            EXPECT_NE(middle, kFace) << "a caption bar across the top";
            EXPECT_EQ(corner, c.systemMenu ? kFace : middle);
            if (laid.dialog.isActiveWindow()) {
                EXPECT_EQ(middle, kCaption);
            }
        }
        laid.dialog.hide();
    }
}

TEST(DialogWindow, EveryTextFitsItsBoxAtEveryScale) {
    const Artwork art;
    for (int scale : {1, 2, 3, 4}) {
        for (std::string_view name : kDialogNames) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
            LaidOut laid(art, name, scale);
            for (FittingLabel* label : laid.dialog.findChildren<FittingLabel*>()) {
                // The Load dialog's placeholder path is replaced before anyone sees it.
                if (!label->text().isEmpty() && label->text() != QStringLiteral("aaa")) {
                    EXPECT_EQ(label->ShownText(), label->text());
                }
            }
            for (ChiselledButton* button : laid.dialog.findChildren<ChiselledButton*>()) {
                EXPECT_LE(button->CaptionWidth(), button->CaptionRoom())
                    << button->text().toStdString();
                EXPECT_GE(button->CaptionFont().pixelSize(), 8 * scale);
            }
            const QString caption = laid.dialog.windowTitle();
            // The caption bar: the dialog less its frame, and the system menu box's square.
            const int room = laid.dialog.width() - 2 * scale - 20 * scale;
            EXPECT_LE(laid.dialog.fontMetrics().horizontalAdvance(caption), room);
        }
    }
}

TEST(DialogWindow, OkAndCancelShareTheirFontAndTheFocusFrameClearsTheCaption) {
    const Artwork art;
    for (int scale : {1, 2, 3}) {
        for (std::string_view name : {"DL_SAVEWORLD", "DL_LOADWORLD"}) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale));
            LaidOut laid(art, name, scale);
            const auto buttons = laid.dialog.findChildren<ChiselledButton*>();
            ASSERT_EQ(buttons.size(), 2);
            EXPECT_EQ(buttons[0]->CaptionFont().pixelSize(), buttons[1]->CaptionFont().pixelSize());
            for (ChiselledButton* button : buttons) {
                // Every dark pixel between the outline's rings is the caption's, and lies
                // clear of the focus frame's line.
                const QImage shown = button->grab().toImage();
                const QRect inside = button->FocusFrame().adjusted(scale, scale, -scale, -scale);
                int ink = 0;
                for (int y = button->FocusFrame().top(); y <= button->FocusFrame().bottom(); ++y) {
                    for (int x = 2 * scale; x < shown.width() - 2 * scale; ++x) {
                        if (qGray(shown.pixel(x, y)) < 64) {
                            ++ink;
                            EXPECT_TRUE(inside.contains(x, y)) << x << "," << y;
                        }
                    }
                }
                EXPECT_GT(ink, 0);
            }
        }
    }
}

// The first column of `label` that holds a dark pixel, as the dialog shows it.
int FirstInkColumn(QWidget& dialog, QLabel& label) {
    const QImage shown = dialog.grab(label.geometry()).toImage();
    for (int x = 0; x < shown.width(); ++x) {
        for (int y = 0; y < shown.height(); ++y) {
            if (qGray(shown.pixel(x, y)) < 96) {
                return label.x() + x;
            }
        }
    }
    return -1;
}

TEST(DialogWindow, ScoresStandUnderTheScoreHeadingAsNamesAndQuotesUnderTheirs) {
    const Artwork art;
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        LaidOut list(art, "DL_HIGHSCORES", scale);
        list.dialog.SetItemText(910, "120");
        list.dialog.SetItemText(810, "Ada");
        QLabel* heading = nullptr;
        QLabel* score = nullptr;
        QLabel* nameHeading = nullptr;
        QLabel* name = nullptr;
        for (QLabel* label : list.dialog.findChildren<QLabel*>()) {
            const QString text = label->text();
            heading = text == QStringLiteral("Score") ? label : heading;
            score = text == QStringLiteral("120") ? label : score;
            nameHeading = text == QStringLiteral("Name") ? label : nameHeading;
            name = text == QStringLiteral("Ada") ? label : name;
        }
        ASSERT_TRUE(heading && score && nameHeading && name);
        // Both columns' texts begin where their headings do, as static texts always have.
        EXPECT_NEAR(FirstInkColumn(list.dialog, *score), FirstInkColumn(list.dialog, *heading),
                    2 * scale);
        EXPECT_NEAR(FirstInkColumn(list.dialog, *name), FirstInkColumn(list.dialog, *nameHeading),
                    6 * scale);
    }
}

TEST(DialogWindow, TheSystemMenuGrowsWithTheDialogAsTheGamesMenusDo) {
    const Artwork art;
    for (int scale : {1, 3}) {
        SCOPED_TRACE(scale);
        LaidOut save(art, "DL_SAVEWORLD", scale);
        auto* menu = save.dialog.findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        menu->adjustSize();
        EXPECT_EQ(menu->font().pixelSize(), MenuFont(QApplication::font(), scale).pixelSize());
        const QRect row = menu->actionGeometry(menu->actions().value(0));
        EXPECT_EQ(row.height(), MenuBarHeight(scale));
        // "Close" and its key "Alt+F4" stand apart: the widest run of blank columns between
        // the first ink and the last.
        const QImage shown = menu->grab(row).toImage();
        int gap = 0;
        int run = 0;
        bool inked = false;
        for (int x = 0; x < shown.width(); ++x) {
            bool ink = false;
            for (int y = 0; y < shown.height(); ++y) {
                ink = ink || qGray(shown.pixel(x, y)) < 96;
            }
            if (ink) {
                gap = inked ? std::max(gap, run) : gap;
                inked = true;
                run = 0;
            } else {
                ++run;
            }
        }
        EXPECT_GE(gap, 12 * scale);
    }
}

TEST(DialogWindow, ALongNameIsCutAtAWholeLetter) {
    const Artwork art;
    // A name that looks like markup shows as it stands, in the row and in its tooltip.
    for (const QString& name : {QStringLiteral("WWWWWWWWWWWWWWWWWWW"),
                                QStringLiteral("<b>WW</b><img src=x>WWWWWWWWWW  W")}) {
        LaidOut list(art, "DL_HIGHSCORES", 2);
        list.dialog.SetItemText(801, name.toStdString());
        FittingLabel* row = nullptr;
        for (FittingLabel* label : list.dialog.findChildren<FittingLabel*>()) {
            if (label->text() == name) {
                row = label;
            }
        }
        ASSERT_NE(row, nullptr) << name.toStdString();
        const QString shown = row->ShownText();
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(name.startsWith(shown.chopped(1)));
        EXPECT_LE(row->fontMetrics().horizontalAdvance(shown), row->width());
        EXPECT_EQ(TipAsShown(row->toolTip()), name) << "the whole name is a hover away";
    }
}

TEST(DialogWindow, NamesAndQuotesRefuseWhatLatin1CannotHold) {
    const Artwork art;
    LaidOut entry(art, "DL_EDITSCORE", 1);
    auto* name = entry.dialog.findChildren<QLineEdit*>().value(0);
    ASSERT_NE(name, nullptr);
    for (const QString& typed :
         {QStringLiteral("A"), QString::fromUtf8("é"), QString::fromUtf8("€"),
          QString::fromUtf8("😀"), QStringLiteral("B")}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, typed);
        QApplication::sendEvent(name, &press);
    }
    EXPECT_EQ(name->text(), QString::fromUtf8("AéB"));
    name->insert(QString::fromUtf8("x€y"));
    EXPECT_EQ(name->text(), QString::fromUtf8("AéB")) << "a paste holding one is refused whole";
}

// Where the caret is drawn once `edit` has been painted with the caret at the end: left of
// where the text ends when the text has scrolled.
int CaretLeftAsShown(FittingEdit& edit) {
    edit.end(false);
    edit.grab();
    return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

TEST(DialogWindow, EditFieldsTakeWhatTheirWidthShowsAndNoMore) {
    const Artwork art;
    struct Case {
        std::string_view dialog;
        QChar letter;
        int limit;  // the field's character limit
    };
    // The name field holds fewer wide letters than its limit, and its limit of narrow ones;
    // the file name field holds many narrow letters, yet not its limit.
    for (const Case& c :
         {Case{"DL_EDITSCORE", QLatin1Char('W'), 19}, Case{"DL_EDITSCORE", QLatin1Char('i'), 19},
          Case{"DL_SAVEWORLD", QLatin1Char('i'), 79}}) {
        for (int scale : {1, 2}) {
            SCOPED_TRACE(testing::Message()
                         << c.dialog << ", " << c.letter.toLatin1() << ", scale " << scale);
            LaidOut laidOut(art, c.dialog, scale);
            auto* field =
                dynamic_cast<FittingEdit*>(laidOut.dialog.findChildren<QLineEdit*>().value(0));
            ASSERT_NE(field, nullptr);
            ASSERT_EQ(field->font().pixelSize(), laidOut.dialog.font().pixelSize());
            const QFontMetrics metrics = field->fontMetrics();
            const int emptyCaret = CaretLeftAsShown(*field);
            QSignalSpy beeps(field, &QLineEdit::inputRejected);
            const int typed = c.limit + 10;
            for (int k = 0; k < typed; ++k) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c.letter));
                QApplication::sendEvent(field, &press);
            }
            const QString held = field->text();
            ASSERT_EQ(held, QString(held.size(), c.letter));
            EXPECT_EQ(beeps.count(), typed - held.size()) << "each refused key beeps";
            const int advance = metrics.horizontalAdvance(held);
            EXPECT_LE(advance, field->TextRoom());
            EXPECT_EQ(CaretLeftAsShown(*field), emptyCaret + advance) << "the text never scrolls";
            const QString oneMore = held + c.letter;
            if (c.letter == QLatin1Char('W')) {
                EXPECT_LT(held.size(), c.limit);
            }
            if (held.size() < c.limit) {
                EXPECT_GT(metrics.horizontalAdvance(oneMore), field->TextRoom());
                // The program may put in more than fits; that text does scroll.
                field->SetWholeText(oneMore);
                EXPECT_LT(CaretLeftAsShown(*field),
                          emptyCaret + advance + metrics.horizontalAdvance(c.letter));
            } else {
                EXPECT_EQ(held.size(), c.limit);
                EXPECT_LE(metrics.horizontalAdvance(oneMore), field->TextRoom())
                    << "the limit, not the width, stopped it";
            }

            // A paste keeps what fits of it, before what follows the caret.
            field->setText(QString(c.letter));
            field->home(false);
            beeps.clear();
            field->insert(QString(typed, c.letter));
            EXPECT_EQ(field->text(), held);
            EXPECT_EQ(field->cursorPosition(), held.size() - 1);
            EXPECT_EQ(beeps.count(), 1) << "a paste cut short beeps once";
        }
    }
}

struct LoadDialogTest : ::testing::Test {
    const Artwork art;
    const TempDirectory scratch;
    const fs::path dir = scratch.path();

    // Opens the Load dialog of a game whose worlds are kept in `folder` and runs `look` on
    // it; Cancel closes it after.
    void InLoadDialog(const fs::path& folder, std::function<void(QWidget*)> look) {
        DesktopStore records(folder);
        const auto window = StartedWindow(art, records, 1, dir / "help");
        window->GameShell().Command(20);
        ShellSetUp(window->GameShell()).ChangeRecord([](GameRecord& r) { r.worldSaved = 1; });
        OnNextModal([look](QWidget* load) {
            look(load);
            PressButton(load, QStringLiteral("Cancel"));
        });
        window->GameShell().Command(22);
    }
    static QString PathShown(QWidget* load) {
        for (FittingLabel* label : load->findChildren<FittingLabel*>()) {
            if (label->text().startsWith(QLatin1Char('/'))) {
                return label->ShownText();
            }
        }
        return {};
    }
};

TEST_F(LoadDialogTest, TheListIsAListBoxFromTheFirstKey) {
    fs::create_directories(dir / "empty");
    bool looked = false;
    InLoadDialog(dir, [&](QWidget* load) {
        auto* list = load->findChild<QListWidget*>();
        ASSERT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(list->currentItem()->isSelected()) << "a row is selected from the start";
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_EQ(list->currentItem()->text(), QStringLiteral("[empty]"));
        QTest::keyClick(list, Qt::Key_Return);
        // A folder whose only entry is [..]: it is selected, and Enter opens it.
        ASSERT_EQ(list->count(), 1);
        EXPECT_TRUE(PathShown(load).endsWith(QStringLiteral("/empty")));
        EXPECT_TRUE(list->currentItem()->isSelected());
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_TRUE(load->isVisible());
        EXPECT_FALSE(PathShown(load).endsWith(QStringLiteral("/empty")));
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentItem()->text(), QStringLiteral("[empty]"))
            << "the first arrow after changing folder moves";
        looked = true;
    });
    EXPECT_TRUE(looked);
}

TEST_F(LoadDialogTest, TheFilesPanelsLetterTakesTheKeyboardToTheList) {
    bool looked = false;
    InLoadDialog(dir, [&](QWidget* load) {
        auto* list = load->findChild<QListWidget*>();
        QWidget* ok = nullptr;
        for (ChiselledButton* button : load->findChildren<ChiselledButton*>()) {
            ok = button->text() == QStringLiteral("OK") ? button : ok;
        }
        ASSERT_NE(ok, nullptr);
        // A mnemonic works in the active window only, which a busy machine may not have yet.
        load->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(load));
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_F, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), list);
        EXPECT_TRUE(load->isVisible()) << "the letter only moves the keyboard";
        looked = true;
    });
    EXPECT_TRUE(looked);
}

TEST_F(LoadDialogTest, ALongPathShowsItsEnd) {
    fs::path deep = dir;
    for (int k = 0; k < 6; ++k) {
        deep /= "a-rather-long-folder-name-" + std::to_string(k);
    }
    fs::create_directories(deep);
    QString shown;
    InLoadDialog(deep, [&](QWidget* load) { shown = PathShown(load); });
    EXPECT_TRUE(shown.startsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("/a-rather-long-folder-name-5")));
}

}  // namespace
}  // namespace coilrun

namespace coilrun {
namespace {

// Message boxes opened over a started window with records of its own.
struct MessageBoxWindow : ::testing::Test {
    const Artwork art;
    const TempDirectory scratch;
    DesktopStore records{scratch.path()};

    std::unique_ptr<MainWindow> Started(int scale) {
        return StartedWindow(art, records, scale, scratch.path() / "help");
    }
};

TEST_F(MessageBoxWindow, AMessageBoxIsOneOfTheGamesDialogsAtItsScale) {
    const auto window = Started(2);
    bool looked = false;
    OnNextModal([&](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Coilrun"));
        EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(box->font().pixelSize(), 26);
        QTest::keyClick(box, Qt::Key_Escape);
        EXPECT_TRUE(box->isVisible()) << "a Yes/No box has no Cancel for Escape to press";
        looked = true;
        QTest::keyClick(box, Qt::Key_N);  // a button's letter presses it, as in every box
    });
    EXPECT_EQ(window->GameShell().ShowMessage("Are you sure you want to clear all high scores!",
                                              kMbYesNo | kMbIconExclamation),
              kIdNo);
    EXPECT_TRUE(looked);
    OnNextModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_EQ(
        window->GameShell().ShowMessage("Save modified world?", kMbYesNoCancel | kMbIconQuestion),
        kIdCancel);
}

// Enter presses the button that has the focus, as Space does; from the start that is the
// first, the default. Tab moves the focus along the row.
TEST_F(MessageBoxWindow, EnterPressesTheFocusedButton) {
    const auto window = Started(1);
    struct Case {
        int style;
        int tabs;
        Qt::Key key;
        int answer;
    };
    for (const Case c :
         {Case{kMbYesNo, 0, Qt::Key_Return, kIdYes}, Case{kMbYesNo, 1, Qt::Key_Return, kIdNo},
          Case{kMbYesNo, 1, Qt::Key_Enter, kIdNo}, Case{kMbYesNoCancel, 1, Qt::Key_Return, kIdNo},
          Case{kMbYesNoCancel, 2, Qt::Key_Return, kIdCancel},
          Case{kMbYesNoCancel, 2, Qt::Key_Space, kIdCancel}}) {
        SCOPED_TRACE(std::to_string(c.style) + " after " + std::to_string(c.tabs) + " tabs");
        OnNextModal([c](QWidget* box) {
            for (int tab = 0; tab < c.tabs; ++tab) {
                QTest::keyClick(box->focusWidget(), Qt::Key_Tab);
            }
            QTest::keyClick(box->focusWidget(), c.key);
        });
        EXPECT_EQ(window->GameShell().ShowMessage("Coilrun", c.style), c.answer);
    }
}

// The same in a dialog's own question: "No" focused and Enter keeps the table. The list
// opens on OK, so that the Enter that closes it cannot ask to clear it.
TEST_F(MessageBoxWindow, EnterOnAFocusedNoKeepsTheHighScores) {
    const auto window = Started(1);
    HighScoreTable table = window->GameShell().HighScores().table;
    table.entries[9].score = 500;
    ShellSetUp(window->GameShell()).SetHighScores(table);
    const HighScoreStore& scores = window->GameShell().HighScores();
    OnNextModal([](QWidget* list) { QTest::keyClick(list->focusWidget(), Qt::Key_Return); });
    window->GameShell().Command(kCmdHighScores);
    EXPECT_FALSE(window->InnermostModal().IsOpen()) << "Enter closed the list";
    OnNextModal([](QWidget* list) {
        OnNextModal([](QWidget* question) {
            QTest::keyClick(question->focusWidget(), Qt::Key_Tab);
            QTest::keyClick(question->focusWidget(), Qt::Key_Return);
        });
        PressButton(list, QStringLiteral("Clear Scores"));  // returns once it is answered
        PressButton(list, QStringLiteral("OK"));
    });
    window->GameShell().Command(kCmdHighScores);
    EXPECT_EQ(scores.table.entries[9].score, 500);
}

TEST_F(MessageBoxWindow, CloseOnTheSystemMenuIsGreyedWhereItWouldDoNothing) {
    const auto window = Started(1);
    struct Case {
        int style;
        bool closes;
        int answer;  // to Close where it closes, else to the button pressed after it
    };
    for (const Case c : {Case{kMbOk, true, kIdOk}, Case{kMbYesNoCancel, true, kIdCancel},
                         Case{kMbYesNo, false, kIdNo}}) {
        SCOPED_TRACE(c.style);
        OnNextModal([c](QWidget* box) {
            auto* menu = box->findChild<QMenu*>();
            ASSERT_NE(menu, nullptr);
            QAction* close = menu->actions().value(0);
            ASSERT_NE(close, nullptr);
            EXPECT_EQ(close->isEnabled(), c.closes);
            box->close();  // as Alt+F4 asks the window manager to
            EXPECT_EQ(box->isVisible(), !c.closes);
            if (box->isVisible()) {
                QTest::keyClick(box, Qt::Key_N);
            }
        });
        EXPECT_EQ(window->GameShell().ShowMessage("Coilrun", c.style), c.answer);
    }
}

}  // namespace
}  // namespace coilrun
