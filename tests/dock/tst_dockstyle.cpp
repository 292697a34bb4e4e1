// The styles: painting of each item in each style, the style registry, the icon font.
#include "docktestsupport.h"

#include "dockarea.h"
#include "dockcontainer.h"
#include "docktabbar.h"
#include "docktabbutton.h"
#include "dockwidget.h"
#include "dockwidgetheader.h"
#include "dockwidgetheaderbutton.h"
#include "style/defaultstyle.h"
#include "style/vsdarkstyle.h"
#include "style/vslightstyle.h"

#include <QFontDatabase>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRawFont>
#include <QTest>

namespace {
// Calls paint() directly on an image, so only the item's own drawing is seen, without its
// children. The image starts transparent, so any alpha above 0 means something was painted there.
// The minimum of one pixel keeps the image valid for an item without a size; a painter can't work
// on a null image.
QImage paintItem(QQuickPaintedItem *item)
{
    QImage image(qMax(1, int(item->width())), qMax(1, int(item->height())), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item->paint(&painter);
    return image;
}

// Any name other than "dark" or "light" gives the default style. The caller passes the new object
// on to setStyle().
DefaultStyle *makeStyle(const QString &name)
{
    if (name == "dark")
        return new VSDarkStyle();
    if (name == "light")
        return new VSLightStyle();
    return new DefaultStyle();
}
} // namespace

// The current style is global to the process, so a style set by one test would reach the next;
// cleanup() puts a default one back after each test and each data row.
class TestDockStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { DockTest::init(); }
    void cleanup()
    {
        // The flag deletes the style the test left behind. The warnings are checked last, so those
        // caused by this change count too.
        AbstractStyle::setStyle(new DefaultStyle(), true);
        DOCK_CHECK_WARNINGS();
    }

    void colours_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("widget");
        QTest::addColumn<QColor>("border");
        QTest::addColumn<QColor>("tabArea");
        QTest::newRow("default") << "default" << QColor("#e4e4e4") << QColor(Qt::white) << QColor("#4fc1e9")
                                 << QColor(Qt::white);
        QTest::newRow("dark") << "dark" << QColor("#323234") << QColor("#1E1E1C") << QColor("#595E63")
                              << QColor("#1E1E1C");
        QTest::newRow("light") << "light" << QColor("#F8F7F9") << QColor("#F8F7F9") << QColor("#CBCEDB")
                               << QColor("#CBCEDB");
    }

    void colours()
    {
        QFETCH(QString, style);
        QFETCH(QColor, background);
        QFETCH(QColor, widget);
        QFETCH(QColor, border);
        QFETCH(QColor, tabArea);
        // The two panes cover both ways of drawing: "split" in a Left panel with the default
        // display type, "tab" in a Bottom panel set to tabs.
        DockTest::Scene scene(
            QStringLiteral("DockArea { area: Dock.Bottom; displayType: Dock.TabbedView }\n"
                           "DockWidget { objectName: \"split\"; title: \"Split pane\"; area: Dock.Left }\n"
                           "DockWidget { objectName: \"tab\"; title: \"Tab pane\"; area: Dock.Bottom }\n"));
        // Items made before the style change paint in the new colours.
        AbstractStyle::setStyle(makeStyle(style), true);

        const QImage container = paintItem(scene.container());
        // The children are not painted into this image, so the point shows the container's
        // background even where a panel covers it on screen.
        QCOMPARE(container.pixelColor(500, 400), background);

        // A pane in a split panel has a one-pixel frame in the border colour.
        const QImage split = paintItem(scene.widget("split"));
        // Column 0 is the frame and column 1 the first pixel inside it, which proves the frame is
        // exactly one pixel wide.
        QCOMPARE(split.pixelColor(0, 50), border);
        QCOMPARE(split.pixelColor(1, 50), widget);
        // A tabbed pane has none.
        const QImage tab = paintItem(scene.widget("tab"));
        QCOMPARE(tab.pixelColor(0, 50), widget);

        // The tabbed panel: its tab area framed below the tab bar.
        DockArea *bottom = scene.container()->dockArea(Dock::Bottom);
        const QImage panel = paintItem(bottom);
        QCOMPARE(panel.pixelColor(0, 60), border);
        QCOMPARE(panel.pixelColor(10, 60), tabArea);

        // The checked tab: tab-area fill, border on top.
        DockTabButton *tabButton = bottom->dockTabBar()->tab(0);
        // The only tab is the current one; the colours below are those of a checked tab.
        QCOMPARE(tabButton->status(), Dock::Checked);
        const QImage tabImage = paintItem(tabButton);
        QCOMPARE(tabImage.pixelColor(int(tabButton->width()) / 2, 0), border);
        QCOMPARE(tabImage.pixelColor(3, int(tabButton->height()) - 3), tabArea);

        // The header draws its title and the hatch in the main colour; the close glyph is drawn.
        DockWidgetHeader *header = scene.widget("split")->header();
        const QImage headerImage = paintItem(header);
        // Looks for any painted pixel in the title's area and stops at the first. Alpha is tested,
        // not colour, because smoothed text edges blend.
        bool text = false;
        for (int x = 8; x < 40 && !text; ++x)
            for (int y = 0; y < 20 && !text; ++y)
                text = headerImage.pixelColor(x, y).alpha() > 0;
        QVERIFY(text);
        const QImage glyph = paintItem(header->closeButton());
        // Counts painted pixels: each comparison adds 0 or 1. The lower limit fails when no glyph
        // is drawn, the upper one when large parts of the button are filled.
        int inked = 0;
        for (int x = 0; x < glyph.width(); ++x)
            for (int y = 0; y < glyph.height(); ++y)
                inked += glyph.pixelColor(x, y).alpha() > 0;
        QVERIFY2(inked > 10 && inked < 200, qPrintable(QString::number(inked)));
    }

    void setStyleOwnership()
    {
        // A QPointer becomes null when its object is deleted, which is how the test sees who was
        // deleted and who was kept.
        QPointer<DefaultStyle> first = new DefaultStyle();
        AbstractStyle::setStyle(first, true);
        QCOMPARE(AbstractStyle::style(), static_cast<AbstractStyle *>(first.data()));
        // The current style given again: nothing is deleted.
        AbstractStyle::setStyle(first, true);
        QVERIFY(first);
        QCOMPARE(AbstractStyle::style(), static_cast<AbstractStyle *>(first.data()));
        // Replaced without the flag: the old one lives on.
        QPointer<DefaultStyle> second = new VSDarkStyle();
        // The flag concerns the style being replaced, not the new one: false here spares "first",
        // and true in the next call deletes "second".
        AbstractStyle::setStyle(second, false);
        QVERIFY(first);
        // Replaced with the flag: the old one is deleted.
        AbstractStyle::setStyle(first, true);
        QVERIFY(!second);
        // A deleted current style leaves no dangling pointer behind: a default one is made.
        delete first;
        // style() is called with no current style left and must still return one, which cleanup()
        // then replaces.
        QVERIFY(AbstractStyle::style());
    }

    void registry()
    {
        // Items may already be registered, so the counts are compared with this number and not
        // with zero.
        const int before = AbstractStyle::themableItems().count();
        {
            // The inner block destroys the scene before the final count.
            DockTest::Scene scene(QStringLiteral("DockWidget { title: \"A\"; area: Dock.Left }\n"));
            QVERIFY(AbstractStyle::themableItems().count() > before + 5);
            QVERIFY(AbstractStyle::themableItems().contains(scene.container()));
        }
        // Objects released with deleteLater() stay registered until their delete event runs. No
        // event loop is running here, so the events are delivered by hand, for all receivers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(AbstractStyle::themableItems().count(), before);
    }

    void glyphs()
    {
        QCOMPARE(DefaultStyle::iconToStr(Dock::CloseIcon), QStringLiteral("c"));
        QCOMPARE(DefaultStyle::iconToStr(Dock::CenterDropIcon), QStringLiteral("C"));
        QCOMPARE(DefaultStyle::iconToStr(Dock::DownArrowIcon), QStringLiteral("D"));
        // A value outside the known icons gives an empty string.
        QCOMPARE(DefaultStyle::iconToStr(Dock::Icon(99)), QString());
        QVERIFY(QFontDatabase().families().contains("dock_font_default"));
        QVERIFY(QFontDatabase().families().contains("icons"));
        // The raw font is the one really chosen for the request, so the family name check catches
        // a silent substitute font.
        const QRawFont font = QRawFont::fromFont(QFont("dock_font_default"));
        QCOMPARE(font.familyName(), QStringLiteral("dock_font_default"));
        // Case matters: "c" is the close icon and "C" the centre drop icon, so both need a glyph
        // of their own.
        for (QChar c : QStringLiteral("cpoClrudLRUD"))
            QVERIFY2(font.supportsCharacter(c), qPrintable(QString(c)));
    }

    void dropButtonPaint()
    {
        AbstractStyle::setStyle(new VSDarkStyle(), true);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        AbstractStyle::style()->paintDropButton(&painter, Dock::Center, QRectF(0, 0, 40, 40), true);
        // Painting ends before the pixels are read.
        painter.end();
        QCOMPARE(image.pixelColor(1, 1), QColor(Qt::lightGray));
        // One pixel of the exact colour is enough; blended edge pixels don't match.
        bool hotInk = false;
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 40; ++y)
                hotInk = hotInk || image.pixelColor(x, y) == QColor("#0179C2");
        QVERIFY(hotInk);
    }
};

QTEST_MAIN(TestDockStyle)
#include "tst_dockstyle.moc"
