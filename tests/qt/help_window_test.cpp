/*
 * Checks the help window against the pages and pictures in the folder that COILRUN_HELP_DIR names.
 * The window tests open a page with Show, drive it by the buttons, SetScale and resizing, then
 * read the QTextBrowser inside to see what came up. The page tests read the HTML files with no
 * window at all. ContentsOf serves both routes, so a page as drawn can be compared with the same
 * page as written. Each test that needs a window builds its own, and Qt needs a QApplication to
 * exist before that.
 */
#include "help_window.h"
#include "window_place.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "artwork.h"

namespace coilrun {
namespace {

// The pages as the build ships them beside the program, pictures included.
const QString kHelpDirectory = QStringLiteral(COILRUN_HELP_DIR);

// The page tests walk this list, and a link to a page that is not in it fails as leading nowhere,
// so a new help page has to be added here.
const QStringList kPageFiles{
    QStringLiteral("index.html"),   QStringLiteral("helponhelp.html"),
    QStringLiteral("playing.html"), QStringLiteral("scoring.html"),
    QStringLiteral("objects.html"), QStringLiteral("options.html"),
    QStringLiteral("custom.html"),
};

// Found by type, so the window must hold a QTextBrowser; the result is dereferenced without a
// check.
QTextBrowser& BrowserOf(HelpWindow& window) {
    return *window.findChild<QTextBrowser*>();
}

// The text is matched whole, mnemonic ampersand included: "&Back" finds the button and "Back" does
// not. Throwing makes a renamed button fail the test with its name rather than by a null pointer.
QPushButton& ButtonOf(HelpWindow& window, const QString& text) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return *button;
        }
    }
    throw std::runtime_error("no button " + text.toStdString());
}

// Takes the bare file name from the browser's source URL, so the folder and any "#anchor" drop out
// and tests can compare with plain names.
std::string ShownFile(HelpWindow& window) {
    return QFileInfo(BrowserOf(window).source().toLocalFile()).fileName().toStdString();
}

// Looks at level 1 headings alone and gives an empty string when there is none, which then fails
// the comparison with the expected heading.
QString FirstHeading(const QTextDocument& document) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == 1) {
            return block.text().trimmed();
        }
    }
    return {};
}

// What a page holds that can go wrong: where its links go, what its pictures are, and
// which anchors it offers to links from elsewhere.
struct PageContents {
    // Targets as the page writes them, in document order and with repeats, not resolved against
    // the folder.
    QStringList links;
    // The name is the picture's source as the page writes it. The size is the one set in the text
    // format: the page's own in a file read from disk, the enlarged one in a window at a larger
    // scale.
    struct Image {
        QString name;
        int width;
        int height;
    };
    std::vector<Image> images;
    QSet<QString> anchors;
    std::vector<double> fixedColumnWidths;
};

// Goes down through nested frames, so a table inside another table's cell is found too. A table's
// own columns come before those of the tables in it; as the order depends on the page alone, two
// lists from one page can be compared item by item.
void CollectFixedColumns(QTextFrame* frame, std::vector<double>& widths) {
    for (QTextFrame* child : frame->childFrames()) {
        if (const auto* table = qobject_cast<QTextTable*>(child)) {
            for (const QTextLength& width : table->format().columnWidthConstraints()) {
                // Percentage and variable columns follow the window's width, so a scale factor
                // says nothing about them.
                if (width.type() == QTextLength::FixedLength) {
                    widths.push_back(width.rawValue());
                }
            }
        }
        CollectFixedColumns(child, widths);
    }
}

PageContents ContentsOf(const QTextDocument& document) {
    PageContents contents;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) {
                contents.anchors.insert(name);
            }
            // A named anchor also counts as an anchor in Qt but has no target, so it must not land
            // among the links.
            if (format.isAnchor() && !format.anchorHref().isEmpty()) {
                contents.links.append(format.anchorHref());
            }
            if (format.isImageFormat()) {
                const QTextImageFormat image = format.toImageFormat();
                contents.images.push_back({image.name(), static_cast<int>(image.width()),
                                           static_cast<int>(image.height())});
            }
        }
    }
    CollectFixedColumns(document.rootFrame(), contents.fixedColumnWidths);
    return contents;
}

// Parses the markup without a window, so sizes and column widths are the page's own, before any
// scaling. A file that cannot be opened records a failure and yields empty contents; an ASSERT
// cannot be used in a function that returns a value.
PageContents ReadPage(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QTextDocument document;
    document.setHtml(QString::fromUtf8(file.readAll()));
    return ContentsOf(document);
}

struct PageCase {
    HelpCommand command;
    int context;
    const char* file;
    const char* heading;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of PageCase. Without
// it a failing case would be printed as raw bytes.
void PrintTo(const PageCase& page, std::ostream* out) {
    *out << page.file;
}

class HelpPageTest : public ::testing::TestWithParam<PageCase> {};

TEST_P(HelpPageTest, ShowsItsPageInTheHelpWindow) {
    const PageCase& page = GetParam();
    HelpWindow window(kHelpDirectory, QIcon(), 1);
    ASSERT_TRUE(window.Show(page.command, page.context));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle().toStdString(), "Coilrun Help");
    EXPECT_EQ(ShownFile(window), page.file);
    const QTextDocument& document = *BrowserOf(window).document();
    EXPECT_EQ(FirstHeading(document).toStdString(), page.heading);
    EXPECT_TRUE(document.metaInformation(QTextDocument::DocumentTitle)
                    .startsWith(QStringLiteral("Coilrun Help")));
}

// Contexts 2 to 6 have a page each. Index and HelpOnHelp are asked for with context 0, which has
// no page of its own under Context.
INSTANTIATE_TEST_SUITE_P(
    EveryHelpCommand, HelpPageTest,
    ::testing::Values(PageCase{HelpCommand::Index, 0, "index.html", "Welcome to Coilrun!"},
                      PageCase{HelpCommand::HelpOnHelp, 0, "helponhelp.html", "Help on Help"},
                      PageCase{HelpCommand::Context, 2, "playing.html", "Playing"},
                      PageCase{HelpCommand::Context, 3, "scoring.html", "Scoring"},
                      PageCase{HelpCommand::Context, 4, "objects.html", "Game Objects"},
                      PageCase{HelpCommand::Context, 5, "options.html", "Menu Options"},
                      PageCase{HelpCommand::Context, 6, "custom.html", "Custom Worlds"}));

// The numbers lie on both sides of the valid 2 to 6, with 1 and 7 right at its edges.
TEST(HelpWindowTest, ContextsWithoutAPageShowNothing) {
    HelpWindow window(kHelpDirectory, QIcon(), 1);
    for (int context : {-1, 0, 1, 7, 30}) {
        EXPECT_FALSE(window.Show(HelpCommand::Context, context)) << context;
    }
    EXPECT_FALSE(window.isVisible());
}

TEST(HelpWindowTest, AMissingFolderOrPageShowsNothing) {
    HelpWindow nowhere(QStringLiteral("/nonexistent/coilrun/help"), QIcon(), 1);
    EXPECT_FALSE(nowhere.Show(HelpCommand::Index, 0));
    EXPECT_FALSE(nowhere.isVisible());

    // Only the contents, and a folder where the playing page should be.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QFile::copy(kHelpDirectory + QStringLiteral("/index.html"),
                            folder.filePath(QStringLiteral("index.html"))));
    // The name exists but cannot be read as a page, so a mere check that the path exists would not
    // be enough to pass.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("playing.html")));
    HelpWindow partial(folder.path(), QIcon(), 1);
    EXPECT_FALSE(partial.Show(HelpCommand::Context, 2));
    EXPECT_FALSE(partial.Show(HelpCommand::Context, 3));
    EXPECT_FALSE(partial.Show(HelpCommand::HelpOnHelp, 0));
    EXPECT_FALSE(partial.isVisible());
    // The refusals before this must not stop a good page from opening in the same window.
    ASSERT_TRUE(partial.Show(HelpCommand::Index, 0));
    // A later failure leaves the page that is shown.
    EXPECT_FALSE(partial.Show(HelpCommand::Context, 6));
    EXPECT_EQ(ShownFile(partial), "index.html");
}

// The first page shown has nothing behind it, not even a blank page, so both buttons start
// disabled. The button references are held throughout, so the window must keep the same buttons
// from page to page.
TEST(HelpWindowTest, BackForwardAndContentsWalkThePages) {
    HelpWindow window(kHelpDirectory, QIcon(), 1);
    QPushButton& back = ButtonOf(window, QStringLiteral("&Back"));
    QPushButton& forward = ButtonOf(window, QStringLiteral("&Forward"));
    QPushButton& contents = ButtonOf(window, QStringLiteral("&Contents"));

    ASSERT_TRUE(window.Show(HelpCommand::Context, 3));
    EXPECT_FALSE(back.isEnabled());
    EXPECT_FALSE(forward.isEnabled());
    ASSERT_TRUE(window.Show(HelpCommand::Context, 4));
    EXPECT_TRUE(back.isEnabled());

    back.click();
    EXPECT_EQ(ShownFile(window), "scoring.html");
    EXPECT_TRUE(forward.isEnabled());
    forward.click();
    EXPECT_EQ(ShownFile(window), "objects.html");
    EXPECT_FALSE(forward.isEnabled());
    // Contents is one more step in the history and does not clear it: Back from index.html returns
    // to objects.html.
    contents.click();
    EXPECT_EQ(ShownFile(window), "index.html");
    back.click();
    EXPECT_EQ(ShownFile(window), "objects.html");
}

TEST(HelpWindowTest, TheTextGrowsWithTheGame) {
    HelpWindow window(kHelpDirectory, QIcon(), 3);
    ASSERT_TRUE(window.Show(HelpCommand::Index, 0));
    const QTextDocument& document = *BrowserOf(window).document();
    // The text is 13 pixels high per unit of scale: 3 x 13 = 39 here, and 13 after SetScale(1).
    // The document reference is read again after that call, so the browser must keep the same
    // document.
    EXPECT_EQ(document.defaultFont().pixelSize(), 39);
    const QSize atThree = window.size();
    window.SetScale(1);
    EXPECT_EQ(document.defaultFont().pixelSize(), 13);
    EXPECT_EQ(window.size(), atThree) << "an open window keeps the size it has";
    window.close();
    window.SetScale(2);
    EXPECT_EQ(window.size(), QSize(1200, 680)) << "a closed one takes the size it likes";
}

// Every picture of the page shown is drawn at `scale` times its size, pixel for pixel, in
// columns as many times as wide as the page has them.
void ExpectPicturesAt(HelpWindow& window, int scale) {
    // As wide as the window likes to be at that scale, where every page fits.
    window.resize(kHelpLikedWidth * scale, window.height());
    // Lets the new size reach the browser and its page before the document is read.
    QApplication::processEvents();
    const QTextDocument& document = *BrowserOf(window).document();
    const PageContents contents = ContentsOf(document);
    // Without this a page with no pictures would pass the loop below unchecked. An ASSERT here
    // leaves this helper alone; the calling test goes on.
    ASSERT_FALSE(contents.images.empty()) << ShownFile(window);
    for (const PageContents::Image& image : contents.images) {
        const std::string where = ShownFile(window) + ": " + image.name.toStdString() +
                                  " at scale " + std::to_string(scale);
        const QImage picture(kHelpDirectory + QLatin1Char('/') + image.name);
        ASSERT_FALSE(picture.isNull()) << where;
        EXPECT_EQ(QSize(image.width, image.height), picture.size() * scale) << where;
        // This is the bitmap the document holds, not just the size it is given, so a small picture
        // stretched by the page would be caught. QImage's comparison also looks at the pixel
        // format, hence the conversion first.
        const QImage shown = document.resource(QTextDocument::ImageResource, QUrl(image.name))
                                 .value<QImage>()
                                 .convertToFormat(picture.format());
        EXPECT_EQ(shown, Enlarged(picture, scale)) << where;
    }
    // The expected widths come from the file on disk times the scale, so an error that builds up
    // over several scale changes in the window shows here.
    std::vector<double> widths =
        ReadPage(kHelpDirectory + QLatin1Char('/') + QString::fromStdString(ShownFile(window)))
            .fixedColumnWidths;
    for (double& width : widths) {
        width *= scale;
    }
    EXPECT_EQ(contents.fixedColumnWidths, widths) << ShownFile(window);
}

TEST(HelpWindowTest, PicturesGrowWithTheGamePixelForPixel) {
    HelpWindow window(kHelpDirectory, QIcon(), 2);
    ASSERT_TRUE(window.Show(HelpCommand::Index, 0));
    ExpectPicturesAt(window, 2);
    window.SetScale(3);
    ExpectPicturesAt(window, 3);
    // A page opened after the change must come up at the current scale, not just the page that was
    // open when it changed.
    ASSERT_TRUE(window.Show(HelpCommand::Context, 4));
    ExpectPicturesAt(window, 3);
    window.SetScale(1);
    ExpectPicturesAt(window, 1);
    ButtonOf(window, QStringLiteral("&Back")).click();
    EXPECT_EQ(ShownFile(window), "index.html");
    ExpectPicturesAt(window, 1);
    // The scale changes while index.html is shown, and objects.html was last drawn at 1. Going
    // Forward must therefore draw it at 2 and not bring back the old sizes.
    window.SetScale(2);
    ButtonOf(window, QStringLiteral("&Forward")).click();
    EXPECT_EQ(ShownFile(window), "objects.html");
    ExpectPicturesAt(window, 2);
}

TEST(HelpWindowTest, APictureWiderThanThePageShowsAtTheLargestWholeScaleThatFits) {
    HelpWindow window(kHelpDirectory, QIcon(), 3);
    ASSERT_TRUE(window.Show(HelpCommand::Context, 2));  // the game's screen, 552 wide
    QTextBrowser& browser = BrowserOf(window);
    const auto screenWidth = [&] {
        for (const PageContents::Image& image : ContentsOf(*browser.document()).images) {
            if (image.name.endsWith(QStringLiteral("game_screen.png"))) {
                return image.width;
            }
        }
        // A width of 0 matches no expected value, so a missing picture fails the test.
        return 0;
    };
    // At scale 3 the picture needs 1656 pixels, which fit in 1800 but not in 1300; there 2 x 552 =
    // 1104 fits. In 700 just the plain 552 does. The order shrinks the window and then widens it,
    // so the picture must also grow back.
    for (const auto& [width, scale] : {std::pair{1300, 2}, std::pair{700, 1}, std::pair{1800, 3}}) {
        SCOPED_TRACE(width);
        window.resize(width, 700);
        QApplication::processEvents();
        EXPECT_EQ(screenWidth(), 552 * scale);
        EXPECT_FALSE(browser.horizontalScrollBar()->isVisible()) << "no needless scroll bar across";
    }
}

TEST(HelpWindowTest, ANewScaleKeepsTheTextAtTheTop) {
    HelpWindow window(kHelpDirectory, QIcon(), 1);
    ASSERT_TRUE(window.Show(HelpCommand::Context, 4));
    QTextBrowser& browser = BrowserOf(window);
    browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum() / 2);
    // The text position of the character at the top left corner of the view. It must be above 0,
    // or the view never scrolled and the checks below would prove nothing.
    const int top = browser.cursorForPosition(QPoint(0, 0)).position();
    ASSERT_GT(top, 0);
    // Goes up to 3 and then down to 2, both compared with the position first read, so a small
    // drift at each change would show.
    for (int scale : {3, 2}) {
        window.SetScale(scale);
        EXPECT_EQ(browser.cursorForPosition(QPoint(0, 0)).position(), top) << scale;
    }
}

// Closing must just hide the window, so that the same object can open again, here on another page.
TEST(HelpWindowTest, ShowOpensAClosedWindowAgain) {
    HelpWindow window(kHelpDirectory, QIcon(), 1);
    ASSERT_TRUE(window.Show(HelpCommand::Context, 2));
    window.close();
    EXPECT_FALSE(window.isVisible());
    ASSERT_TRUE(window.Show(HelpCommand::Context, 5));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ShownFile(window), "options.html");
}

TEST(HelpPagesTest, EveryLinkLeadsToAPageAndAnchorThatExist) {
    // All pages are read before a link is checked, since links lead forward as well as back in the
    // list.
    std::map<QString, PageContents> pages;
    for (const QString& file : kPageFiles) {
        pages[file] = ReadPage(kHelpDirectory + QLatin1Char('/') + file);
    }
    for (const auto& [file, contents] : pages) {
        EXPECT_FALSE(contents.links.isEmpty()) << file.toStdString();
        for (const QString& link : contents.links) {
            const QUrl url(link);
            const std::string where = file.toStdString() + ": " + link.toStdString();
            // Our own pages only: nothing that leaves the help folder.
            ASSERT_TRUE(url.scheme().isEmpty() && !url.path().contains(QLatin1Char('/'))) << where;
            // A link such as "#rules" has no path and points into its own page.
            const QString target = url.path().isEmpty() ? file : url.path();
            ASSERT_EQ(pages.count(target), 1u) << where;
            if (url.hasFragment()) {
                EXPECT_TRUE(pages[target].anchors.contains(url.fragment())) << where;
            }
        }
    }
    // The contents lead to every page.
    for (const QString& file : kPageFiles) {
        // The contents page need not link to itself. The match is on the whole link, so one with
        // an anchor, such as "playing.html#keys", does not count as leading to the page.
        if (file != QStringLiteral("index.html")) {
            EXPECT_TRUE(pages[QStringLiteral("index.html")].links.contains(file))
                << file.toStdString();
        }
    }
}

TEST(HelpPagesTest, EveryPictureLoadsAtItsOwnSize) {
    for (const QString& file : kPageFiles) {
        const PageContents contents = ReadPage(kHelpDirectory + QLatin1Char('/') + file);
        for (const PageContents::Image& image : contents.images) {
            const std::string where = file.toStdString() + ": " + image.name.toStdString();
            // A name without a scheme can be joined to the help folder below.
            ASSERT_TRUE(QUrl(image.name).scheme().isEmpty()) << where;
            const QImage picture(kHelpDirectory + QLatin1Char('/') + image.name);
            ASSERT_FALSE(picture.isNull()) << where;
            // Shown at its own size, a picture is never smoothed by the page.
            EXPECT_EQ(image.width, picture.width()) << where;
            EXPECT_EQ(image.height, picture.height()) << where;
        }
    }
}

TEST(HelpPagesTest, PagesHoldNoScripts) {
    for (const QString& file : kPageFiles) {
        QFile page(kHelpDirectory + QLatin1Char('/') + file);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        // Searches the raw text in either case, so even a script tag inside an HTML comment fails.
        EXPECT_FALSE(QString::fromUtf8(page.readAll())
                         .contains(QStringLiteral("<script"), Qt::CaseInsensitive))
            << file.toStdString();
    }
}

TEST(HelpPicturesTest, TilesAreTheGamesOwnPicturesThreeTimesOnABlackRim) {
    const Artwork art;
    const std::map<TileCode, const char*> tiles{
        {SnakeHeadLeft, "snake_head_left"}, {PlayerRight, "player_right"},
        {PushBlock, "push_block"},          {TopLeftCornerWall, "top_left_corner_wall"},
        {SingleWall, "single_wall"},        {TimeWarp, "time_warp"},
    };
    for (const auto& [code, name] : tiles) {
        const QImage picture(kHelpDirectory + QStringLiteral("/pictures/%1.png").arg(name));
        // A tile is 12 pixels wide with a rim of one on both sides, all three times enlarged: (12
        // + 2) x 3 = 42. A missing file loads as a null image of size 0 by 0 and fails here too.
        ASSERT_EQ(picture.size(), QSize(42, 42)) << name;
        const QImage& tile = art.Tile(code);
        for (int y = 0; y < 42; ++y) {
            for (int x = 0; x < 42; ++x) {
                // Back from the enlarged picture to the tile: x 0 to 2 gives -1, the left rim; 3
                // to 5 gives tile column 0; 39 to 41 gives 12, the right rim.
                const int tx = x / 3 - 1;
                const int ty = y / 3 - 1;
                const bool onTile = tx >= 0 && tx < 12 && ty >= 0 && ty < 12;
                const QRgb expected = onTile ? tile.pixel(tx, ty) : qRgb(0, 0, 0);
                // Stops at the first wrong pixel instead of reporting up to 1764 of them for one
                // picture.
                ASSERT_EQ(picture.pixel(x, y), expected) << name << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace coilrun
