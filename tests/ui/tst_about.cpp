// The About dialog: texts, keys, placement and the link.
#include "window_fixture.h"

#include <QDesktopServices>
#include <QUrl>

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

class AboutTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Windows> w;
    TAboutBox* about = nullptr;

    // Opens the dialog with "О программе", runs `whileOpen` while it is shown, and returns
    // whether that closed it.
    template <typename Action>
    bool ClosesWith(Action whileOpen)
    {
        bool closed = false;
        WithModal<TAboutBox>([this] { w->form->Button3->click(); }, [&](TAboutBox* box) {
            whileOpen();
            QApplication::processEvents();
            closed = !box->isVisible();
            if (!closed)
                box->close();
        });
        return closed;
    }

private slots:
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
        const QPair<QLabel*, QString> labels[] = {
            {about->Label1, "Имя продукта"}, {about->Label6, "Rastrel"}, {about->Label7, "1.001"},
            {about->Label8, "Velkor"}, {about->Label3, "Автор"}, {about->Label2, "Версия"},
            {about->Label4, "Сайт разработчика"}, {about->Label5, "Обратная связь"}, {about->Label10, "через сайт"},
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
        QCOMPARE(logo.size(), QSize(64, 64));
        QCOMPARE(logo.toImage().pixelColor(0, 0), QColor(255, 204, 0));
        QCOMPARE(about->Image1->geometry(), QRect(8, 8, 65, 65));
    }

    void closesByOkEnterSpaceAndCloseBoxButNotEscape_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<bool>("closes");
        QTest::newRow("OK clicked") << 0 << true;
        QTest::newRow("Enter") << 1 << true;
        QTest::newRow("Space on OK") << 2 << true;
        QTest::newRow("close command") << 3 << true;
        QTest::newRow("Escape") << 4 << false;
        QTest::newRow("Shift+Enter") << 5 << false;
    }
    void closesByOkEnterSpaceAndCloseBoxButNotEscape()
    {
        QFETCH(int, way);
        QFETCH(bool, closes);
        const bool closed = ClosesWith([&] {
            QVERIFY(about->OKButton->hasFocus());
            switch (way) {
            case 0: about->OKButton->click(); break;
            case 1: QTest::keyClick(about, Qt::Key_Return); break;
            case 2: QTest::keyClick(about->OKButton, Qt::Key_Space); break;
            case 3: about->close(); break;
            case 4: QTest::keyClick(about, Qt::Key_Escape); break;
            case 5: QTest::keyClick(about, Qt::Key_Return, Qt::ShiftModifier); break;
            }
        });
        QCOMPARE(closed, closes);
        QCOMPARE(w->form->windowTitle(), QStringLiteral("Rastrel 84x48"));
        QVERIFY(w->form->isVisible());
    }

    void firstShowingIsCentredOverTheMainWindowAndLaterOnesKeepThePlace()
    {
        w->form->move(200, 150);
        QPoint first, second;
        ClosesWith([&] { first = about->pos(); });
        const QRect outer = w->form->frameGeometry();
        QCOMPARE(first.x(), qMax(0, outer.left() + (outer.width() - about->frameGeometry().width()) / 2));
        QCOMPARE(first.y(), qMax(0, outer.top() + (outer.height() - about->frameGeometry().height()) / 2));
        w->form->move(0, 0);
        ClosesWith([&] { about->move(13, 17); });
        ClosesWith([&] { second = about->pos(); });
        QCOMPARE(second, QPoint(13, 17));
    }

    void centringNeverGoesBelowZero()
    {
        w->form->move(-400, -400);
        QPoint first;
        ClosesWith([&] { first = about->pos(); });
        QVERIFY(first.x() >= 0 && first.y() >= 0);
    }

    void linkHandsItsOwnTextToTheDesktopEachClick()
    {
        LinkCatcher catcher;
        const QString scheme = QUrl(about->Label9->text()).scheme();
        QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        ClosesWith([&] {
            QTest::mouseClick(about->Label9, Qt::LeftButton, {}, QPoint(3, 3));
            QTest::mouseClick(about->Label9, Qt::LeftButton, {}, QPoint(3, 3));
            QVERIFY(about->isVisible());
        });
        QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(catcher.opened.size(), 2);
        QCOMPARE(catcher.opened.first().toString(), about->Label9->text());
    }
};

QTEST_MAIN(AboutTest)
#include "tst_about.moc"
