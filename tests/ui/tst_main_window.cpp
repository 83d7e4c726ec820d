// The main window: start-up, the grid editor and preview, the size fields' frame, the
// array page, keyboard focus and the look of the pages.
#include "window_fixture.h"

#include <QComboBox>
#include <QWheelEvent>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTabBar>
#include <QTemporaryDir>
#include <QWindow>

#include "core/text/array_text.h"

namespace {

// The layout name of the control that holds the focus: a field's text part and the page tabs
// answer for the control they belong to.
QString FocusName()
{
    // Climbs from the widget that really has the focus to the first one with a layout name. Names
    // starting with qt_ are those Qt gives to its own inner parts, such as the tab bar inside a
    // QTabWidget, so focus on that bar is reported as PageControl1.
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            return w->objectName();
    // Empty when no widget has the focus, for example while the window is not active.
    return {};
}

// A point of `widget` in the coordinates of its window, for events sent through the window.
QPoint InWindow(const QWidget* widget, QPoint point)
{
    // mapTo() needs an ancestor of the widget, and window() always is one or is the widget itself.
    return widget->mapTo(widget->window(), point);
}

QColor ShotPixel(const QImage& shot, const QWidget* widget, QPoint point)
{
    // The shot has to be a grab of the widget's whole window, with one image pixel for each widget
    // pixel; otherwise the translated point would hit another place.
    return shot.pixelColor(InWindow(widget, point));
}

} // namespace

// The tests work at two levels. Some call the grid's mouse handlers directly, which lets them pass
// any position, and others send events to the window so that Qt's own delivery and focus handling
// take part. Results are read from the pixel matrix and from the colours of the drawn grid and
// preview.
class MainWindowTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Windows> w;
    // Borrowed from w->form and set anew by init() for each test and each data row.
    TForm1* f = nullptr;

    // Inside of cell (x, y) in the grid and its preview block.
    QColor CellColour(int x, int y) const { return PixelAt(f->Image1, 8 * x + 4, 8 * y + 4); }
    // The grid draws a cell every 8 pixels and the preview a 2 x 2 block for each. Cell (3, 7) is
    // therefore read at (28, 60) in the grid and at (7, 15) in the preview, in both cases clear of
    // the grid's black lines.
    QColor PreviewColour(int x, int y) const { return PixelAt(f->Image2, 2 * x + 1, 2 * y + 1); }

private slots:
    void init()
    {
        w = std::make_unique<Windows>();
        f = w->form.get();
        QVERIFY(w->Show());
    }
    void cleanup() { w.reset(); }

    void startUpState()
    {
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 84x48"));
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        QCOMPARE(f->PageControl1->tabText(0), QStringLiteral("Рисунок"));
        QCOMPARE(f->PageControl1->tabText(1), QStringLiteral("Массив"));
        QCOMPARE(f->PageControl1->tabText(2), QStringLiteral("Вставить изображение"));
        QCOMPARE(f->Label3->text(), QStringLiteral("2074602"));
        QVERIFY(f->Memo1->toPlainText().isEmpty());
        QCOMPARE(f->size(), QSize(702, 580));
        // Equal limits make the window's size fixed, which is why it offers no maximise button but
        // keeps the minimise one.
        QCOMPARE(f->minimumSize(), f->maximumSize());
        QVERIFY(!(f->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(f->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(f->Pixels().FrameWidth, 84);
        QCOMPARE(f->Pixels().FrameHeight, 48);
        QCOMPARE(f->Pixels().CellSize, 8);
        QCOMPARE(f->Painting(), 0);
    }

    void controlsAreWhereTheLayoutPutsThem_data()
    {
        // The names are looked up with findChild() and each rectangle is relative to the control's
        // own parent, so the size fields at y = 16 are measured inside the group box.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("PageControl1") << "PageControl1" << QRect(0, 0, 689, 537) << "";
        QTest::newRow("Button3") << "Button3" << QRect(528, 544, 81, 25) << "О программе";
        QTest::newRow("Button5") << "Button5" << QRect(616, 544, 75, 25) << "Выход";
        QTest::newRow("Button1") << "Button1" << QRect(318, 392, 107, 25) << "Получить массив";
        QTest::newRow("Button2") << "Button2" << QRect(232, 392, 75, 25) << "Очистить";
        QTest::newRow("Panel1") << "Panel1" << QRect(0, 392, 178, 106) << "";
        QTest::newRow("GroupBox1") << "GroupBox1" << QRect(232, 432, 249, 49) << "Размер";
        QTest::newRow("SpinEdit1") << "SpinEdit1" << QRect(24, 16, 49, 22) << "84";
        QTest::newRow("SpinEdit2") << "SpinEdit2" << QRect(96, 16, 49, 22) << "48";
        QTest::newRow("Button6") << "Button6" << QRect(152, 16, 75, 22) << "Применить";
        QTest::newRow("Memo1") << "Memo1" << QRect(0, 4, 681, 469) << "";
        QTest::newRow("Button4") << "Button4" << QRect(576, 480, 97, 25) << "Очистить текст";
    }
    void controlsAreWhereTheLayoutPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(QString, caption);
        auto* widget = f->findChild<QWidget*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        // Only buttons, group boxes and size fields have their caption compared. For the other
        // rows the empty string is just a filler.
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QCOMPARE(button->text(), caption);
        if (auto* box = qobject_cast<QGroupBox*>(widget))
            QCOMPARE(box->title(), caption);
        if (auto* spin = qobject_cast<SpinEdit*>(widget))
            QCOMPARE(spin->Text(), caption);
    }

    void startUpGridFillsItsRasterAndPreviewSitsAt5_5()
    {
        QCOMPARE(f->Image1->pos(), QPoint(0, 0));
        // 84 cells of 8 pixels and a closing line make 84 * 8 + 1 = 673, and 48 * 8 + 1 = 385. The
        // preview has no lines, so it is 84 * 2 = 168 by 48 * 2 = 96.
        QCOMPARE(f->Image1->Raster().size(), QSize(673, 385));
        QCOMPARE(f->Image2->geometry(), QRect(5, 5, 168, 96));
        for (int x : {0, 8, 336, 672})
            QCOMPARE(PixelAt(f->Image1, x, 100), QColor(Qt::black));
        for (int y : {0, 8, 384})
            QCOMPARE(PixelAt(f->Image1, 100, y), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image1, 1, 1), TForm1::kOffColour);
        // The last pixel inside cell (83, 47), just before the closing lines at 672 and 384.
        QCOMPARE(PixelAt(f->Image1, 671, 383), TForm1::kOffColour);
        QCOMPARE(PixelAt(f->Image2, 167, 95), TForm1::kOffColour);
    }

    void smallestFrameGeometry()
    {
        ApplyFrameSize(f, QStringLiteral("4"), QStringLiteral("8"));
        // The small grid sits in the middle of the space of the full one: (673 - 33) / 2 = 320 and
        // (385 - 65) / 2 = 160. The preview follows the same rule from its corner at (5, 5): 5 +
        // (168 - 8) / 2 = 85 and 5 + (96 - 16) / 2 = 45.
        QCOMPARE(f->Image1->pos(), QPoint(320, 160));
        QCOMPARE(f->Image2->geometry(), QRect(85, 45, 8, 16));
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 4x8"));
        // The grid is 33 x 65 pixels: black borders at 0 and 32 / 64, button face beyond.
        const QColor face = f->palette().color(QPalette::Button);
        QCOMPARE(PixelAt(f->Image1, 32, 10), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image1, 10, 64), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image1, 33, 10), face);
        QCOMPARE(PixelAt(f->Image1, 10, 65), face);
        // The raster keeps its full 673 x 385 size for a small frame, so its far corner exists and
        // has to be filled with the button face, not with remains of the larger grid.
        QCOMPARE(PixelAt(f->Image1, 672, 384), face);
        QCOMPARE(CellColour(3, 7), TForm1::kOffColour);
    }

    void leftPressPaintsAndStartsAStroke()
    {
        // (QTest reads a null point as the widget's centre, so press at (1, 1).)
        QTest::mousePress(f->Image1, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(CellColour(0, 0), TForm1::kOnColour);
        QCOMPARE(PreviewColour(0, 0), TForm1::kOnColour);
        // The black lines around the cell must survive the painting, both the one before it at 0
        // and the one after it at 8.
        QCOMPARE(PixelAt(f->Image1, 0, 0), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image1, 8, 8), QColor(Qt::black));
        // The matrix is indexed by column first, then row.
        QCOMPARE(f->Pixels().PixelMatrix[0][0], 1);
        QCOMPARE(f->Painting(), 1);
        // Stroke buttons are numbered 0 for left, 1 for right and 2 for middle, as
        // rightAndMiddleClear() shows for the other two.
        QCOMPARE(f->StrokeButton(), 0);
        QTest::mouseRelease(f->Image1, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(f->Painting(), 0);
    }

    void pointerPositionsAtTheGridsEdges_data()
    {
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<bool>("paints");
        QTest::addColumn<QPoint>("cell");
        // The grid takes one pixel above and to the left of itself as part of the first cell, but
        // not two. On the far side the closing line, at 672 or 384, already lies outside.
        QTest::newRow("just outside top left") << QPoint(-1, -1) << true << QPoint(0, 0);
        QTest::newRow("two to the left") << QPoint(-2, 5) << false << QPoint();
        QTest::newRow("last pixel") << QPoint(8 * 84 - 1, 8 * 48 - 1) << true << QPoint(83, 47);
        QTest::newRow("right border line") << QPoint(8 * 84, 5) << false << QPoint();
        QTest::newRow("bottom border line") << QPoint(5, 8 * 48) << false << QPoint();
        QTest::newRow("far away") << QPoint(5000, -300) << false << QPoint();
    }
    void pointerPositionsAtTheGridsEdges()
    {
        QFETCH(QPoint, position);
        QFETCH(bool, paints);
        QFETCH(QPoint, cell);
        // As a press ...
        f->Image1MouseDown(Qt::LeftButton, {}, position);
        // A press off the grid must not start a stroke at all, so moving back onto the grid
        // afterwards would paint nothing.
        QCOMPARE(f->Painting(), paints ? 1 : 0);
        if (paints) {
            QCOMPARE(f->Pixels().PixelMatrix[std::size_t(cell.x())][std::size_t(cell.y())], 1);
            QCOMPARE(CellColour(cell.x(), cell.y()), TForm1::kOnColour);
        }
        // The release and the clearing leave an empty matrix and no stroke, so the count in the
        // second half starts from 0.
        f->Image1MouseUp(Qt::LeftButton, {}, position);
        f->Button2->click();
        // ... and as a move during a stroke begun elsewhere.
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(300, 300));
        // The stroke began at (300, 300), which is cell (37, 37) as 300 / 8 = 37. Moving off the
        // grid paints nothing but leaves the stroke running.
        f->Image1MouseMove({}, position);
        QCOMPARE(f->Painting(), 1);
        // Cells hold 0 or 1, so their sum is the number of painted ones: the cell of the press,
        // and a second one if the position lies on the grid. The last-pixel row thus gives 2 and
        // the far-away row 1.
        int set = 0;
        for (const auto& column : f->Pixels().PixelMatrix)
            for (std::uint8_t v : column)
                set += v;
        QCOMPARE(set, paints && cell != QPoint(37, 37) ? 2 : 1);
    }

    void rightAndMiddleClear()
    {
        for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
            // Each pass paints cell (2, 2) first, 20 / 8 being 2, so that the right or middle
            // press has something to clear.
            f->Image1MouseDown(Qt::LeftButton, {}, QPoint(20, 20));
            f->Image1MouseUp(Qt::LeftButton, {}, QPoint(20, 20));
            QCOMPARE(f->Pixels().PixelMatrix[2][2], 1);
            QTest::mousePress(f->Image1, button, {}, QPoint(20, 20));
            QCOMPARE(f->Pixels().PixelMatrix[2][2], 0);
            QCOMPARE(CellColour(2, 2), TForm1::kOffColour);
            QCOMPARE(PreviewColour(2, 2), TForm1::kOffColour);
            QCOMPARE(f->StrokeButton(), button == Qt::RightButton ? 1 : 2);
            QTest::mouseRelease(f->Image1, button, {}, QPoint(20, 20));
        }
    }

    void dragPaintsOnlyReportedCellsAndEndsOnRelease()
    {
        // The press paints cell 0 and the moves at x = 12, 20, 28, 36 and 44 paint cells 1 to 5.
        // The jump to 100 paints cell 12 alone, since 100 / 8 = 12: nothing is drawn between two
        // reported positions.
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(4, 4));
        for (int x = 12; x <= 44; x += 8)
            f->Image1MouseMove({}, QPoint(x, 4));
        f->Image1MouseMove({}, QPoint(100, 4)); // a jump: cells 6..11 are not painted
        f->Image1MouseMove({}, QPoint(-50, 4)); // off the grid: nothing, the stroke goes on
        f->Image1MouseMove({}, QPoint(4, 12));
        // The release counts wherever it happens. If it were ignored off the grid, the next move
        // would go on painting.
        f->Image1MouseUp(Qt::LeftButton, {}, QPoint(900, 900)); // released off the grid
        f->Image1MouseMove({}, QPoint(4, 20));                  // no button: nothing
        const int expected[] = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1};
        for (int x = 0; x < 13; ++x)
            QCOMPARE(int(f->Pixels().PixelMatrix[std::size_t(x)][0]), expected[x]);
        QCOMPARE(f->Pixels().PixelMatrix[0][1], 1);
        QCOMPARE(f->Pixels().PixelMatrix[0][2], 0);
        QCOMPARE(CellColour(0, 2), TForm1::kOffColour);
    }

    void secondButtonRestartsTheStroke()
    {
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(4, 4));
        f->Image1MouseMove({}, QPoint(12, 4));
        // A second press takes over without a release of the first: it clears its own cell at
        // once, and the following move clears too.
        f->Image1MouseDown(Qt::RightButton, {}, QPoint(12, 4));
        f->Image1MouseMove({}, QPoint(4, 4));
        QCOMPARE(f->Pixels().PixelMatrix[0][0], 0);
        QCOMPARE(f->Pixels().PixelMatrix[1][0], 0);
        // The release of the left button ends the stroke although the right one had taken it over,
        // so one release is enough whichever button it belongs to.
        f->Image1MouseUp(Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(f->Painting(), 0);
        f->Image1MouseMove({}, QPoint(20, 4));
        QCOMPARE(CellColour(2, 0), TForm1::kOffColour);
    }

    void clearAndEnlargeLeaveNothingOfTheEarlierPicture()
    {
        ApplyFrameSize(f, QStringLiteral("8"), QStringLiteral("8"));
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(4, 4));
        f->Image1MouseUp(Qt::LeftButton, {}, QPoint(4, 4));
        f->Button2->click();
        QCOMPARE(CellColour(0, 0), TForm1::kOffColour);
        QCOMPARE(PreviewColour(0, 0), TForm1::kOffColour);
        // 60 / 8 = 7, the last cell of the 8 x 8 frame. The frame is enlarged with this stroke
        // still open, and the cell must not come back in the new one.
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(60, 60));
        ApplyFrameSize(f, QStringLiteral("84"), QStringLiteral("48"));
        QCOMPARE(f->Pixels().PixelMatrix[7][7], 0);
        // The array text is built from the matrix, so it shows leftovers that the drawing could
        // hide. 0x01 is the byte that cell (0, 0) alone gives, as
        // arrayTextReplacesTheMemoAndShowsTheArrayPage() shows.
        f->Button1->click();
        QVERIFY(!f->Memo1->toPlainText().contains(QStringLiteral("0x80")));
        QVERIFY(!f->Memo1->toPlainText().contains(QStringLiteral("0x01")));
    }

    void sizeFieldsOffTheStepOrEmpty()
    {
        ApplyFrameSize(f, QStringLiteral("10"), QStringLiteral("48"));
        // A width of 10 is no multiple of 4 and is still taken as it is. Only the empty field
        // falls back to 4, and the field itself stays empty.
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 10x48"));
        ApplyFrameSize(f, QStringLiteral(""), QStringLiteral("48"));
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 4x48"));
        QCOMPARE(f->SpinEdit1->Text(), QString());
    }

    void arrayTextReplacesTheMemoAndShowsTheArrayPage()
    {
        // The handler is called directly, so a press at (0, 0) really means that point, and it
        // paints cell (0, 0).
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(0, 0));
        f->Image1MouseUp(Qt::LeftButton, {}, QPoint(0, 0));
        f->Memo1->setPlainText(QStringLiteral("typed by the user"));
        // Pressed twice over typed text: the result has to be a single array, so the memo is
        // replaced and not added to.
        f->Button1->click();
        f->Button1->click();
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QString expected = QString::fromLatin1(rastrel::BuildArrayText(f->Pixels()));
        // The builder ends its lines with CR LF, while a text edit gives its lines back separated
        // by LF alone. The memo also holds one more line break at the end than the built text.
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(f->Memo1->toPlainText(), expected + QLatin1Char('\n'));
        // One byte holds eight pixels, so 84 * 48 / 8 = 504, and the single painted cell (0, 0)
        // makes the first byte 0x01.
        QVERIFY(expected.startsWith(QStringLiteral("static const char lcd_image_mas[504] =\n{ 0x01,")));

        f->Button4->click();
        QVERIFY(f->Memo1->toPlainText().isEmpty());
        // Clearing the text leaves the drawing alone, so the same array can be made again.
        f->Button1->click();
        QCOMPARE(f->Memo1->toPlainText(), expected + QLatin1Char('\n'));
    }

    void sizeFieldsChangedWithoutApplyDoNotChangeTheText()
    {
        // The text is set in the fields without pressing the apply button. The array still has 504
        // bytes, where a 4 x 8 frame would have 4.
        f->SpinEdit1->Edit()->setText(QStringLiteral("4"));
        f->SpinEdit2->Edit()->setText(QStringLiteral("8"));
        f->Button1->click();
        QVERIFY(f->Memo1->toPlainText().startsWith(QStringLiteral("static const char lcd_image_mas[504] =")));
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 84x48"));
    }

    void paintingRepaintsOnlyTheChangedCell()
    {
        QRegion painted;
        // Watches the grid's paint events and adds up their regions. It needs no Q_OBJECT, as it
        // only overrides a virtual method, and it returns false so that the grid still gets its
        // events and draws itself.
        struct Spy : QObject {
            QRegion* region;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    *region += static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } spy;
        spy.region = &painted;
        f->Image1->installEventFilter(&spy);
        // Paints still pending from the start-up are let through and then forgotten. Without this
        // they would widen the region and hide what the click alone causes.
        QApplication::processEvents();
        painted = QRegion();
        f->Image1MouseDown(Qt::LeftButton, {}, QPoint(100, 100));
        f->Image1MouseUp(Qt::LeftButton, {}, QPoint(100, 100));
        // Updates are only queued by the handlers, so the event loop has to run before the paint
        // event arrives.
        QTest::qWait(50);
        QVERIFY(!painted.isEmpty());
        // A cell of 8 pixels and one line make 9. The region must not be empty either, or a grid
        // that never repaints would pass.
        QVERIFY2(painted.boundingRect().width() <= 9 && painted.boundingRect().height() <= 9,
                 qPrintable(QStringLiteral("repainted %1x%2")
                                .arg(painted.boundingRect().width())
                                .arg(painted.boundingRect().height())));
    }

    // ---- Keyboard focus ----

    void tabWalksTheCurrentPageThenTheButtonsUnderIt_data()
    {
        // Each chain starts with the control after the tabs and ends with the tabs themselves, so
        // one full round of Tab is covered. A new control on a page or below it has to be entered
        // at its place in the order.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("chain");
        QTest::newRow("Рисунок") << 0 << QStringList{"Button1", "Button2", "SpinEdit1", "SpinEdit2",
                                                     "Button6", "Button3", "Button5",   "PageControl1"};
        QTest::newRow("Массив") << 1 << QStringList{"Memo1", "Button4", "Button3", "Button5", "PageControl1"};
        QTest::newRow("Вставить изображение")
            << 2 << QStringList{"TrackBar1", "Button7", "Button8", "Button9",     "CheckBox1",
                                "Button10",  "Button3", "Button5", "PageControl1"};
    }
    void tabWalksTheCurrentPageThenTheButtonsUnderIt()
    {
        QFETCH(int, page);
        QFETCH(QStringList, chain);
        // Qt reports a focus widget only for an active window, so the test waits for that before
        // sending keys.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        // The page is switched before the tabs take the focus, so the switch cannot move it away
        // again.
        f->PageControl1->setCurrentIndex(page);
        f->PageControl1->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusName(), QStringLiteral("PageControl1"));

        QStringList forward;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            QTest::keyClick(f->windowHandle(), Qt::Key_Tab);
            forward << FocusName();
        }
        QCOMPARE(forward, chain);

        QStringList backward;
        for (qsizetype i = 0; i < chain.size(); ++i) {
            // Shift+Tab reaches Qt as the key Backtab together with the Shift modifier.
            QTest::keyClick(f->windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << FocusName();
        }
        // The tabs end the chain and are also the start, so they are left out of the reversed list
        // and put at its end. For the array page, backwards means Button5, Button3, Button4,
        // Memo1, PageControl1.
        QStringList reversed(chain.rbegin() + 1, chain.rend());
        reversed << QStringLiteral("PageControl1");
        QCOMPARE(backward, reversed);
    }

    void sizeFieldClampsWhenAPageSwitchTakesItsFocus()
    {
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->SpinEdit1->Edit()->setFocus(Qt::MouseFocusReason);
        // setText() puts in a value above the limit of 84 while the field has the focus. The test
        // expects the correction once the field loses it, here because its page is hidden by the
        // click on a tab.
        f->SpinEdit1->Edit()->setText(QStringLiteral("100"));
        QTabBar* tabs = f->PageControl1->tabBar();
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, InWindow(tabs, tabs->tabRect(1).center()));
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(f->SpinEdit1->Text(), QStringLiteral("84"));
    }

    // The wheel over the tab row, handed to the window as the window system does: no page
    // change, whichever way it turns. A click on a tab still changes the page.
    void wheelOverTheTabsLeavesThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QPoint>("step");
        // An angle of 120 is one notch of a common wheel, and a negative one turns it down. The
        // rows start where a notch would have a page to go to: down from the first, up from the
        // last and both ways from the middle.
        QTest::newRow("down from Рисунок") << 0 << QPoint(0, -120);
        QTest::newRow("up from Вставить изображение") << 2 << QPoint(0, 120);
        QTest::newRow("down from Массив") << 1 << QPoint(0, -120);
        QTest::newRow("up from Массив") << 1 << QPoint(0, 120);
        QTest::newRow("sideways from Массив") << 1 << QPoint(-120, 0);
    }
    void wheelOverTheTabsLeavesThePage()
    {
        QFETCH(int, page);
        QFETCH(QPoint, step);
        f->PageControl1->setCurrentIndex(page);
        QTabBar* tabs = f->PageControl1->tabBar();
        for (int tab = 0; tab < tabs->count(); ++tab) {
            const QPoint at = InWindow(tabs, tabs->tabRect(tab).center());
            // Two notches over each tab, so that a page change which needs more than one event
            // would also show.
            for (int i = 0; i < 2; ++i) {
                QWheelEvent wheel(at, f->windowHandle()->mapToGlobal(QPointF(at)), QPoint(), step, Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                QApplication::sendEvent(f->windowHandle(), &wheel);
            }
            QCOMPARE(f->PageControl1->currentIndex(), page);
        }
        // The next tab, with the last one wrapping round to the first, so the click always asks
        // for a page other than the current one.
        const int other = (page + 1) % tabs->count();
        QTest::mouseClick(f->windowHandle(), Qt::LeftButton, {}, InWindow(tabs, tabs->tabRect(other).center()));
        QCOMPARE(f->PageControl1->currentIndex(), other);
    }

    // ---- Mouse ----

    void extraMouseButtonsDoNothingOnTheGrid_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("back") << int(Qt::BackButton);
        QTest::newRow("forward") << int(Qt::ForwardButton);
        QTest::newRow("extra 3") << int(Qt::ExtraButton3);
        QTest::newRow("extra 4") << int(Qt::ExtraButton4);
    }
    void extraMouseButtonsDoNothingOnTheGrid()
    {
        QFETCH(int, button);
        QWindow* window = f->windowHandle();
        // The middle of a cell in window coordinates, since the events go to the window and Qt
        // finds the widget under them.
        const auto cell = [this](int x, int y) { return InWindow(f->Image1, QPoint(8 * x + 4, 8 * y + 4)); };
        QTest::mouseClick(window, Qt::LeftButton, {}, cell(2, 2));
        QCOMPARE(f->Pixels().PixelMatrix[2][2], 1);

        // On its own it starts no stroke and clears nothing.
        const auto extra = Qt::MouseButton(button);
        // The cell is already painted, so a wrong clear shows in the matrix. The move to cell (3,
        // 2) with the extra button held shows that it does not paint either.
        QTest::mousePress(window, extra, {}, cell(2, 2));
        QCOMPARE(f->Painting(), 0);
        QCOMPARE(f->Pixels().PixelMatrix[2][2], 1);
        QCOMPARE(CellColour(2, 2), TForm1::kOnColour);
        QTest::mouseMove(window, cell(3, 2));
        QTest::mouseRelease(window, extra, {}, cell(3, 2));
        QCOMPARE(f->Pixels().PixelMatrix[3][2], 0);

        // During a left stroke it neither changes the stroke nor ends it.
        QTest::mousePress(window, Qt::LeftButton, {}, cell(4, 2));
        // Pressed in the middle of a left stroke, the extra button must not become the stroke's
        // button, and its release below must not end the stroke: the move to cell (5, 2) still
        // paints.
        QTest::mousePress(window, extra, {}, cell(4, 2));
        QCOMPARE(f->StrokeButton(), 0);
        QCOMPARE(f->Pixels().PixelMatrix[4][2], 1);
        QTest::mouseRelease(window, extra, {}, cell(4, 2));
        QCOMPARE(f->Painting(), 1);
        QTest::mouseMove(window, cell(5, 2));
        QCOMPARE(f->Pixels().PixelMatrix[5][2], 1);
        QTest::mouseRelease(window, Qt::LeftButton, {}, cell(5, 2));
        QCOMPARE(f->Painting(), 0);
    }

    // ---- The look of the pages ----

    // The pages, the grid's surroundings and the window are one button-face surface, against
    // which the panels' lowered bevels read: dark top and left, light bottom and right.
    void pagesGridAndPanelsAreOneButtonFaceSurface()
    {
        // The smallest frame leaves most of the grid's and the previews' area uncovered, so the
        // surface behind them can be sampled.
        ApplyFrameSize(f, QStringLiteral("4"), QStringLiteral("8"));
        f->Button7->click(); // the converted preview shrinks to the small frame too
        const QColor face = f->palette().color(QPalette::Button);
        const QList<QPair<QWidget*, QPoint>> bare = {
            {f->TabSheet1, QPoint(100, 100)}, // beside the small grid
            {f->TabSheet1, QPoint(600, 300)}, // the grid image beyond the grid
            {f->TabSheet1, QPoint(200, 500)}, // between the preview and the buttons
            {f->TabSheet2, QPoint(20, 490)},  // under the memo
            {f->TabSheet3, QPoint(300, 400)}, // under the buttons
        };
        for (const auto& [page, point] : bare) {
            // The shot is taken of the whole window, which shows the current page alone, so the
            // page has to be switched before each grab.
            f->PageControl1->setCurrentWidget(page);
            const QImage shot = f->grab().toImage();
            QVERIFY2(ShotPixel(shot, page, point) == face,
                     qPrintable(page->objectName() + QStringLiteral(" at %1,%2 is %3, the button face %4")
                                                         .arg(point.x())
                                                         .arg(point.y())
                                                         .arg(ShotPixel(shot, page, point).name(), face.name())));
            // The pages end at y = 537 and the window is 580 high, so this point lies on the
            // window itself.
            QCOMPARE(shot.pixelColor(5, 560), face); // the window under the pages
        }
        for (QFrame* panel : {f->Panel1, f->Panel2, f->Panel3}) {
            // Works because each panel is a direct child of its page; setCurrentWidget() takes
            // only a page of the tab control.
            f->PageControl1->setCurrentWidget(panel->parentWidget());
            const QImage shot = f->grab().toImage();
            const int pw = panel->width(), ph = panel->height();
            const QColor top = ShotPixel(shot, panel, QPoint(pw / 2, 0));
            const QColor left = ShotPixel(shot, panel, QPoint(0, ph / 2));
            const QColor bottom = ShotPixel(shot, panel, QPoint(pw / 2, ph - 1));
            const QColor right = ShotPixel(shot, panel, QPoint(pw - 1, ph / 2));
            const QString what = panel->objectName();
            // Just darker or lighter than the face is asked for, not an exact colour, so the check
            // does not depend on the shades the style uses.
            QVERIFY2(top.lightness() < face.lightness() && left.lightness() < face.lightness(), qPrintable(what));
            QVERIFY2(bottom.lightness() > face.lightness() && right.lightness() > face.lightness(), qPrintable(what));
            // One pixel beyond the panel's bottom and right edges the face has to begin again, so
            // the bevel has no extra outline.
            QCOMPARE(ShotPixel(shot, panel, QPoint(pw / 2, ph)), face);
            QCOMPARE(ShotPixel(shot, panel, QPoint(pw, ph / 2)), face);
        }
    }

    // "Размер": the frame's top line runs through the middle of the caption, the caption
    // breaks it near its left end, and the fields and "Применить" lie below it.
    void groupBoxLineRunsThroughItsCaption()
    {
        // The group box is cut out of a shot of the whole window, so what lies behind it is in the
        // picture too. Its geometry is relative to the page and is therefore moved by the page's
        // place in the window.
        const QImage shot = f->grab().toImage().copy(f->GroupBox1->geometry().translated(InWindow(f->TabSheet1, {})));
        const QColor face = f->palette().color(QPalette::Button);
        const int width = shot.width();
        const auto bare = [&](int x, int y) { return shot.pixelColor(x, y) == face; };

        // The caption's ink: the dark text pixels above the controls.
        QRect ink;
        for (int y = 0; y < 16; ++y)
            for (int x = 2; x < width - 2; ++x)
                if (shot.pixelColor(x, y).lightness() < 100)
                    ink |= QRect(x, y, 1, 1);
        // The size fields and the button start at y = 16, so dark pixels above that belong to the
        // caption, and leaving out the two outer columns on each side keeps the frame's side lines
        // out. The rectangle grows by one pixel at a time and stays empty if there is no caption.
        QVERIFY(!ink.isEmpty());
        QVERIFY2(ink.left() >= 6 && ink.left() <= 14, qPrintable(QStringLiteral("caption at %1,%2 %3x%4")
                                                                     .arg(ink.left())
                                                                     .arg(ink.top())
                                                                     .arg(ink.width())
                                                                     .arg(ink.height())));

        // Column 3 lies left of the caption, so the first pixel there that is not the face is the
        // frame's top line. The height limits the search when there is no line.
        int line = 0;
        while (line < shot.height() && bare(3, line))
            ++line;
        const int middle = (ink.top() + ink.bottom()) / 2;
        QVERIFY2(
            qAbs(line - middle) <= 2,
            qPrintable(
                QStringLiteral("top line at %1, caption from %2 to %3").arg(line).arg(ink.top()).arg(ink.bottom())));
        // The line has to reach the caption on both sides, except for a small gap of a few pixels
        // around the text.
        for (int x = 1; x <= ink.left() - 5; ++x)
            QVERIFY2(!bare(x, line), qPrintable(QString::number(x)));
        for (int x = ink.right() + 6; x < width - 2; ++x)
            QVERIFY2(!bare(x, line), qPrintable(QString::number(x)));
        // One face-coloured pixel on the line's row within the caption is enough: an unbroken line
        // through the text would leave none.
        bool broken = false;
        for (int x = ink.left(); x <= ink.right(); ++x)
            broken = broken || bare(x, line);
        QVERIFY(broken);

        // Between the line and the controls only the face: no second line behind them.
        const QRect caption = ink.adjusted(-2, -2, 2, 2); // with the text's softened edges
        // Starts two rows below the line's first row, which allows for a line two pixels thick.
        for (int y = line + 2; y < 16; ++y)
            for (int x = 2; x < width - 2; ++x)
                if (!caption.contains(x, y))
                    QVERIFY2(bare(x, y), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        for (QWidget* child : f->GroupBox1->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            QVERIFY(child->y() > line + 1);
    }

    // "Открыть изображение" offers one filter entry, shown by its description alone, whose
    // pattern still decides which files the dialog lists.
    void openDialogShowsTheFilterDescriptionAndListsOnlyBitmaps()
    {
#ifdef Q_OS_WIN
        QSKIP("Windows shows its own file dialog, not Qt's: its entries are no widgets to read, and "
              "under Wine it cannot be closed from a test");
#endif
        QTemporaryDir dir;
        // The files are empty, as only their names matter to the list. The one called just "bmp"
        // has no dot, so it tells a pattern for the extension from a plain match on the last
        // letters.
        for (const char* name : {"picture.bmp", "photo.png", "notes.txt", "bmp"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        f->OpenDialog1.FileName = dir.filePath(QStringLiteral("picture.bmp"));
        QStringList entries, listed;
        WithModal<QFileDialog>([&] { f->Button8->click(); },
                               [&](QFileDialog* dialog) {
                                   // These are the object names Qt's own file dialog gives its
                                   // inner widgets. If one were not found, both lists would stay
                                   // empty and the comparisons after the dialog would fail.
                                   auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
                                   auto* files = dialog->findChild<QListView*>(QStringLiteral("listView"));
                                   if (types && files) {
                                       for (int i = 0; i < types->count(); ++i)
                                           entries << types->itemText(i);
                                       QTRY_VERIFY(files->model()->rowCount(files->rootIndex()) > 0);
                                       QTest::qWait(200); // the folder is read in the background: let it finish
                                       // Only the rows under the folder shown are read, and they
                                       // come from the view's model, so the filter has already
                                       // been applied to them.
                                       for (int row = 0; row < files->model()->rowCount(files->rootIndex()); ++row)
                                           listed
                                               << files->model()->index(row, 0, files->rootIndex()).data().toString();
                                   }
                                   // Cancelled, so that the main window must end up without a
                                   // picture even though a file was named beforehand.
                                   dialog->reject();
                               });
        QCOMPARE(entries, QStringList{QStringLiteral("Точечный рисунок")});
        QCOMPARE(listed, QStringList{QStringLiteral("picture.bmp")});
        QVERIFY(!f->HasPicture());
    }

    void exitClosesTheWindow()
    {
        // Closing only hides the window; the form is still owned by w, so it can be asked whether
        // it is visible.
        f->Button5->click();
        QVERIFY(!f->isVisible());
    }
};

// Creates the QApplication and runs the private slots in turn. The moc file below is needed
// because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
