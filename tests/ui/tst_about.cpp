// The About dialog: texts, keys, placement and the link.
#include "window_fixture.h"

#include <QDesktopServices>
#include <QUrl>
#include <QWindow>

// Stands in for the desktop's link opener. QDesktopServices::setUrlHandler finds the receiving
// method by its name through the meta-object, so the class needs Q_OBJECT and open() must stay a
// slot taking a QUrl; nothing in C++ code calls it directly, and a rename must also change the
// "open" strings in the tests.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

// Each test gets its own pair of windows from init(). The checks on the closed dialog read it
// directly, while those that need it on screen go through ClosesWith(), which opens it by the main
// window's button and leaves it closed afterwards.
class AboutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Windows> w;
    // Borrowed from w, so it points to a live dialog only between init() and cleanup().
    TAboutBox* about = nullptr;

    // Opens the dialog with "О программе", runs `whileOpen` while it is shown, and returns
    // whether that closed it.
    template <typename Action>
    bool ClosesWith(Action whileOpen)
    {
        // Set inside the callback while the dialog is up and read after WithModal returns. A
        // QVERIFY that fails inside whileOpen returns only from that lambda, so the visibility
        // check and the closing below still run.
        bool closed = false;
        WithModal<TAboutBox>([this] { w->form->Button3->click(); },
                             [&](TAboutBox* box) {
                                 whileOpen();
                                 // Delivers what whileOpen left in the event queue before the
                                 // visibility is read, so a close that arrives through a queued
                                 // event also counts.
                                 QApplication::processEvents();
                                 closed = !box->isVisible();
                                 // The result is already recorded here, so closing the box by hand
                                 // does not turn a "stayed open" into a "closed"; it only leaves
                                 // the dialog hidden for the next step of the test.
                                 if (!closed)
                                     box->close();
                             });
        return closed;
    }

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for data-driven
    // tests around each row. A place or a flag changed by one row therefore cannot reach the next
    // one.
    void init()
    {
        w = std::make_unique<Windows>();
        about = w->about;
        QVERIFY(w->Show());
    }
    void cleanup() { w.reset(); }

    void layoutAndTexts()
    {
        QVERIFY(!about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About"));
        QCOMPARE(about->size(), QSize(302, 247));
        QVERIFY(!(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(about->OKButton->geometry(), QRect(111, 212, 75, 25));
        QCOMPARE(about->Panel1->geometry(), QRect(8, 8, 281, 201));
        // The texts are compared literally, double space and spelling included, so correcting a
        // caption in the dialog means changing it here too. The loop stops at the first label that
        // differs.
        const QPair<QLabel*, QString> labels[] = {
            {about->Label1, "Имя продукта"},
            {about->Label6, "Rastrel"},
            {about->Label7, "1.001"},
            {about->Label8, "Velkor"},
            {about->Label3, "Автор"},
            {about->Label2, "Версия"},
            {about->Label4, "Сайт разработчика"},
            {about->Label5, "Обратная связь"},
            {about->Label10, "через сайт"},
            {about->Label12, "Назначение программы:"},
            {about->Label13, "Программа создавалась для  дисплея от nokia3310."},
            {about->Label11, "Программа для подготовки изображений для графических дисплеев, размером кратным 4х8, "
                             "максимальным разрешение 84х48."},
        };
        for (const auto& [label, text] : labels)
            QCOMPARE(label->text(), text);
        QCOMPARE(about->Label11->geometry(), QRect(8, 92, 257, 45));
        QVERIFY(about->Label11->wordWrap());
        QCOMPARE(about->Label9->pos(), QPoint(152, 160));
        QVERIFY(about->Label9->font().underline());
        QCOMPARE(about->Label9->cursor().shape(), Qt::PointingHandCursor);
        const QPixmap logo = about->Image1->pixmap();
        // The picture is 64 x 64 while the label that holds it is 65 x 65, so the two sizes are
        // checked apart.
        QCOMPARE(logo.size(), QSize(64, 64));
        QCOMPARE(logo.toImage().pixelColor(0, 0), QColor(255, 204, 0));
        QCOMPARE(about->Image1->geometry(), QRect(8, 8, 65, 65));
    }

    // Keys go through the dialog's window, as the platform delivers them: to the focused OK.
    void closesByOkBareEnterSpaceAndCloseBoxButNotEscapeOrModifiedEnter_data()
    {
        // A row gives the way of closing, then the key and its modifiers, which are 0 when no key
        // is involved. All are stored as int, so the test casts them back to Qt's types.
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        // The enum is local to this function and the test's switch uses bare numbers: Click is 0,
        // Key is 1 and Close is 2. Reordering the names here would silently send rows to the wrong
        // branch.
        enum { Click, Key, Close };
        QTest::newRow("OK clicked") << int(Click) << 0 << 0 << true;
        QTest::newRow("close command") << int(Close) << 0 << 0 << true;
        QTest::newRow("Enter") << int(Key) << int(Qt::Key_Return) << 0 << true;
        // Qt marks keypad keys with KeypadModifier, so this flag alone must not count as a held
        // modifier. The last two rows add Shift or Ctrl to it, and then the dialog has to stay
        // open.
        QTest::newRow("keypad Enter") << int(Key) << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space on OK") << int(Key) << int(Qt::Key_Space) << 0 << true;
        QTest::newRow("Escape") << int(Key) << int(Qt::Key_Escape) << 0 << false;
        QTest::newRow("Shift+Enter") << int(Key) << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Ctrl+Enter") << int(Key) << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
        QTest::newRow("Alt+Enter") << int(Key) << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
        QTest::newRow("Shift+keypad Enter")
            << int(Key) << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier) << false;
        QTest::newRow("Ctrl+keypad Enter")
            << int(Key) << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier) << false;
    }
    void closesByOkBareEnterSpaceAndCloseBoxButNotEscapeOrModifiedEnter()
    {
        QFETCH(int, way);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        const bool closed = ClosesWith([&] {
            // The Enter and Space rows rest on OK having the focus as soon as the dialog appears,
            // so this is checked before the key is sent.
            QVERIFY(about->OKButton->hasFocus());
            switch (way) {
            case 0:
                about->OKButton->click();
                break;
            case 1:
                QTest::keyClick(about->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                break;
            case 2:
                about->close();
                break;
            }
        });
        QCOMPARE(closed, closes);
        // Whatever closed the dialog, or failed to, must not have reached the main window: it
        // keeps its title and stays on screen.
        QCOMPARE(w->form->windowTitle(), QStringLiteral("Rastrel 84x48"));
        QVERIFY(w->form->isVisible());
    }

    void theIconIsTheMainWindowsNotTheDialogs()
    {
        const QList<QSize> sizes = w->form->windowIcon().availableSizes();
        QVERIFY(sizes.contains(QSize(32, 32)));
        QVERIFY(sizes.contains(QSize(16, 16)));
        // QWidget::windowIcon() and QWindow::icon() fall back to the application's icon when none
        // is set. With an application-wide icon the null checks on the dialog below would fail, so
        // the icon has to be set on the main window itself.
        QVERIFY(QApplication::windowIcon().isNull());
        ClosesWith([&] {
            QVERIFY(about->windowIcon().isNull());
            QVERIFY(about->windowHandle()->icon().isNull());
        });
    }

    // Outer bevel lowered (dark top and left, light bottom and right), inner bevel raised
    // (light top and left, dark bottom and right), one pixel each, then the panel's face.
    void panelHasALoweredOuterAndARaisedInnerBevel()
    {
        const QImage panel = about->Panel1->grab().toImage();
        QCOMPARE(panel.size(), QSize(281, 201));
        const QColor dark = about->Panel1->palette().color(QPalette::Dark);
        const QColor light = about->Panel1->palette().color(QPalette::Light);
        const QColor face = about->palette().color(QPalette::Window);
        // The pixel checks can tell the bevels from the face only if the three palette colours
        // differ, so a style that makes two of them equal fails here and not with a misleading
        // result later.
        QVERIFY(dark != light && dark != face && light != face);
        // Last column and row: 280 and 200 for the 281 x 201 panel. The points at 140 and 100 lie
        // midway along the edges, and the corners where a dark and a light edge meet are not
        // sampled.
        const int r = panel.width() - 1, b = panel.height() - 1;
        const struct {
            int x, y;
            QColor colour;
        } pixels[] = {
            {0, 0, dark},         {140, 0, dark},     {0, 100, dark},     // outer top, left
            {r, b, light},        {140, b, light},    {r, 100, light},    // outer bottom, right
            {1, 1, light},        {140, 1, light},    {1, 100, light},    // inner top, left
            {r - 1, b - 1, dark}, {140, b - 1, dark}, {r - 1, 100, dark}, // inner bottom, right
            {2, 100, face},       {r - 2, 100, face}, {140, b - 2, face}, // inside
        };
        for (const auto& p : pixels) {
            // Compared through rgb(), which leaves 8 bits a channel, because QColor's own equality
            // also looks at the colour model and at 16-bit components.
            QVERIFY2(panel.pixelColor(p.x, p.y).rgb() == p.colour.rgb(),
                     qPrintable(QStringLiteral("(%1, %2) is %3, expected %4")
                                    .arg(p.x)
                                    .arg(p.y)
                                    .arg(panel.pixelColor(p.x, p.y).name(), p.colour.name())));
        }
    }

    void firstShowingIsCentredOverTheMainWindowAndLaterOnesKeepThePlace()
    {
        w->form->move(200, 150);
        QPoint first, second;
        ClosesWith([&] { first = about->pos(); });
        // Read after the dialog has closed, which works because the main window has not moved
        // since. Without window frames the sizes 702 x 580 and 302 x 247 would give x = 200 + 400
        // / 2 = 400 and y = 150 + 333 / 2 = 316.
        const QRect outer = w->form->frameGeometry();
        QCOMPARE(first.x(), qMax(0, outer.left() + (outer.width() - about->frameGeometry().width()) / 2));
        QCOMPARE(first.y(), qMax(0, outer.top() + (outer.height() - about->frameGeometry().height()) / 2));
        w->form->move(0, 0);
        // The second showing moves the dialog and the third reads its place. With the main window
        // now at (0, 0), a dialog centred anew would not come up at (13, 17).
        ClosesWith([&] { about->move(13, 17); });
        ClosesWith([&] { second = about->pos(); });
        QCOMPARE(second, QPoint(13, 17));
    }

    // Outer sizes, frames included, each half truncated toward zero, never below 0.
    void centringRuleUsesOuterSizesTruncatesTowardZeroAndStopsAtZero_data()
    {
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("place");
        // The main window and the dialog framed by openbox's theme: 1 pixel round, a title of 20.
        QTest::newRow("at start on 1280 x 1024") << QRect(288, 202, 704, 601) << QSize(304, 268) << QPoint(488, 368);
        QTest::newRow("main window moved") << QRect(100, 30, 704, 601) << QSize(304, 268) << QPoint(300, 196);
        // 705 - 304 = 401, and its half is cut to 200; 602 - 268 = 334 gives 167.
        QTest::newRow("odd differences") << QRect(0, 0, 705, 602) << QSize(304, 268) << QPoint(200, 167);
        // Here the differences are negative: (101 - 304) / 2 = -203 / 2 = -101, so x is 500 - 101
        // = 399, and -167 / 2 = -83 gives y = 417. Rounding down would give 398 and 416, so a
        // shift in place of the division fails this row.
        QTest::newRow("owner smaller: negative halves")
            << QRect(500, 500, 101, 101) << QSize(304, 268) << QPoint(399, 417);
        // x would be -300 + 200 = -100 and becomes 0, while y = 40 + 166 = 206 is kept: each
        // coordinate is limited on its own.
        QTest::newRow("left of the screen") << QRect(-300, 40, 704, 601) << QSize(304, 268) << QPoint(0, 206);
        QTest::newRow("above the screen") << QRect(40, -400, 704, 601) << QSize(304, 268) << QPoint(240, 0);
    }
    void centringRuleUsesOuterSizesTruncatesTowardZeroAndStopsAtZero()
    {
        QFETCH(QRect, owner);
        QFETCH(QSize, outer);
        QFETCH(QPoint, place);
        QCOMPARE(TAboutBox::CentredOver(owner, outer), place);
    }

    // Only the close button: no minimise or maximise in the hints, and the window type that
    // X11 window managers which give every dialog a minimise button leave it off (openbox).
    void asksForTheCloseButtonOnlyAtEachShowing()
    {
        // Two showings, because flags that are right the first time could be lost when the dialog
        // is hidden and shown again. They are read from the QWindow, which holds what the platform
        // was asked for.
        for (int showing = 0; showing < 2; ++showing) {
            ClosesWith([&] {
                const Qt::WindowFlags flags = about->windowHandle()->flags();
                QVERIFY(flags & Qt::WindowCloseButtonHint);
                QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
                QVERIFY(about->testAttribute(Qt::WA_X11NetWmWindowTypeToolBar));
                QCOMPARE(about->windowModality(), Qt::ApplicationModal);
            });
        }
    }

    void centringNeverGoesBelowZero()
    {
        // Without frames the centre rule would give -400 + 200 = -200 across and -400 + 166 = -234
        // down, so both coordinates need the limit.
        w->form->move(-400, -400);
        QPoint first;
        ClosesWith([&] { first = about->pos(); });
        QVERIFY(first.x() >= 0 && first.y() >= 0);
    }

    void linkHandsItsOwnTextToTheDesktopEachClick()
    {
        LinkCatcher catcher;
        // The handler is registered for the scheme of the label's own text, so the test follows
        // the link if its text changes, and no browser is started.
        const QString scheme = QUrl(about->Label9->text()).scheme();
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        ClosesWith([&] {
            QTest::mouseClick(about->Label9, Qt::LeftButton, {}, QPoint(3, 3));
            QTest::mouseClick(about->Label9, Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY(about->isVisible());
        });
        // The handler is registered for the whole process, so it is removed before the local
        // catcher goes out of scope and before another test clicks the link.
        QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened.first().toString(), about->Label9->text());
    }

    // Real pointer events through the dialog's window; the label keeps the pointer from its
    // press to the release, wherever that happens.
    void linkOpensOnlyOnAPressAndReleaseOverIt_data()
    {
        // The gesture is a word that picks a branch in the test, and opened is the number of links
        // handed over. An unknown word ends up in the last branch, the right click.
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("opened");
        QTest::newRow("click") << "click" << 1;
        QTest::newRow("release off the label") << "off" << 0;
        QTest::newRow("release back over the label") << "back" << 1;
        // A double click holds two presses and two releases but has to open the link once.
        QTest::newRow("double click") << "double" << 1;
        QTest::newRow("right click") << "right" << 0;
    }
    void linkOpensOnlyOnAPressAndReleaseOverIt()
    {
        QFETCH(QString, gesture);
        QFETCH(int, opened);
        LinkCatcher catcher;
        const QString scheme = QUrl(about->Label9->text()).scheme();
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        ClosesWith([&] {
            QWindow* window = about->windowHandle();
            // The events go to the dialog's window, so the label's points are translated to the
            // dialog's coordinates first.
            const QPoint on = about->Label9->mapTo(about, QPoint(3, 3));
            const QPoint off = about->Label9->mapTo(about, QPoint(3, 40));
            // Guards the "off" and "back" rows: if the label grew taller than 40 pixels, the point
            // would lie on it and the rows would test nothing.
            QVERIFY(!about->Label9->rect().contains(about->Label9->mapFrom(about, off)));
            if (gesture == QLatin1String("click")) {
                QTest::mouseClick(window, Qt::LeftButton, {}, on);
            } else if (gesture == QLatin1String("off")) {
                QTest::mousePress(window, Qt::LeftButton, {}, on);
                QTest::mouseMove(window, off);
                QTest::mouseRelease(window, Qt::LeftButton, {}, off);
            } else if (gesture == QLatin1String("back")) {
                QTest::mousePress(window, Qt::LeftButton, {}, on);
                QTest::mouseMove(window, off);
                QTest::mouseMove(window, on);
                QTest::mouseRelease(window, Qt::LeftButton, {}, on);
            } else if (gesture == QLatin1String("double")) {
                QTest::mouseDClick(window, Qt::LeftButton, {}, on);
            } else {
                QTest::mouseClick(window, Qt::RightButton, {}, on);
            }
            QVERIFY(about->isVisible());
        });
        QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(catcher.opened.size(), opened);
    }
};

// QTEST_MAIN creates the QApplication and runs the private slots as tests, pairing each with the
// slot of the same name ending in _data. The moc file has to be included below because the
// Q_OBJECT classes are declared in this .cpp.
QTEST_MAIN(AboutTest)
#include "tst_about.moc"
