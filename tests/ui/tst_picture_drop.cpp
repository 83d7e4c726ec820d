// Pictures dropped on the main window and pictures named on the command line: loaded as the
// open dialog's are, the picture page in front; anything but a local file is refused.
#include "window_fixture.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "core/support/system_words.h"
#include "picture_files.h"
#include "ui/file_drop.h"
#include "ui/start_picture.h"

namespace {

// Callers keep the returned pointer or pass .get() on a temporary, which lives until the end of
// the full expression. That is long enough, as DragAndDrop delivers its events synchronously.
std::unique_ptr<QMimeData> Files(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

// The defaults describe a refused drag, so DragAndDrop can return early at whatever stage the
// target turns the data down.
struct DragOutcome {
    bool entered = false; // the copy cursor shows
    Qt::DropAction action = Qt::IgnoreAction;
    bool dropped = false;
};

// Drags `data` over `window` to `position` and drops it there, as the platform's drag and
// drop delivers it: to the control under the pointer that takes drops, else to the nearest
// such control around it inside the window; the drop follows only an accepted move.
DragOutcome DragAndDrop(QWidget* window, QPoint position, const QMimeData* data)
{
    // childAt looks only at visible children and gives null where none lies under the point; the
    // window itself is then the target.
    QWidget* target = window->childAt(position);
    if (!target)
        target = window;
    // The isWindow test ends the climb at the top level, so parentWidget is never asked for
    // something beyond the window.
    while (!target->acceptDrops() && !target->isWindow())
        target = target->parentWidget();
    DragOutcome outcome;
    if (!target->acceptDrops())
        return outcome;
    // Event positions are in the receiver's own coordinates, not the window's.
    const QPoint local = target->mapFrom(window, position);
    // Three actions are on offer, so a copy reported in the outcome was chosen and is not merely
    // the one possibility.
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    // Qt creates drop events in the ignored state: a target that does nothing with the event has
    // refused it.
    QDragEnterEvent enter(local, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return outcome;
    // The move is a separate event with its own accepted flag, so accepting the enter alone does
    // not count as taking the drag.
    QDragMoveEvent move(local, offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    outcome.entered = move.isAccepted();
    outcome.action = move.dropAction();
    if (!outcome.entered)
        return outcome;
    QDropEvent drop(QPointF(local), offered, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    outcome.dropped = drop.isAccepted();
    return outcome;
}

} // namespace

// Each test function, and each data row, gets new windows from init, while the picture files are
// written once and shared. Drop, DropFile and Start run their action inside TextOfErrorBox, so
// tests compare the error text with an empty string when the load should succeed.
class PictureDropTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Windows> w;
    // Borrowed from w->form: valid from init until cleanup resets w.
    TForm1* f = nullptr;
    // Removes the folder and the pictures in it when the test object is destroyed.
    QTemporaryDir dir;
    // Full paths, set in initTestCase. Qt Test runs that before the _data functions, so rows may
    // already use notes, jpeg and checker.
    QString checker, black, notes, jpeg;

    // Drops and lets the window load what was dropped; returns the error box's text, if any.
    QString Drop(QPoint position, const QMimeData* data, DragOutcome* outcome = nullptr)
    {
        // Events are processed within the same call, so an error box is caught whether it opens
        // during the drop or from work the drop has queued.
        return TextOfErrorBox([&] {
            const DragOutcome result = DragAndDrop(f, position, data);
            if (outcome)
                *outcome = result;
            QApplication::processEvents();
        });
    }
    QString DropFile(QPoint position, const QString& path, DragOutcome* outcome = nullptr)
    {
        // The temporary QMimeData outlives Drop, including the event processing in it.
        return Drop(position, Files({QUrl::fromLocalFile(path)}).get(), outcome);
    }
    // Starts with `arguments` the way the program entry does, once the event loop runs.
    QString Start(const QStringList& arguments)
    {
        // OpenPictureAtStart must only queue the load: the picture is still absent when it returns
        // and appears once events are processed. A failed QVERIFY leaves just this lambda, though
        // the test is still marked as failed.
        return TextOfErrorBox([&] {
            OpenPictureAtStart(f, arguments);
            QVERIFY(!f->HasPicture()); // not before the normal start has ended
            QApplication::processEvents();
        });
    }
    // A point of the window over `control`.
    QPoint Over(const QWidget* control, QPoint inside = {4, 4}) const { return control->mapTo(f, inside); }
    bool ShowsChecker() const
    {
        // Three corners of the 420 x 240 view. The white top right is what tells the checker from
        // the all-black picture.
        return PixelAt(f->Image3, 0, 0) == QColor(Qt::black) && PixelAt(f->Image3, 419, 0) == QColor(Qt::white) &&
               PixelAt(f->Image3, 419, 239) == QColor(Qt::black);
    }

private slots:
    void initTestCase()
    {
        // The space and the Cyrillic letters have to survive both the conversion to a file URL and
        // back and the command line.
        checker = dir.filePath(QStringLiteral("мой рисунок.bmp"));
        WriteFile(checker, Checker());
        black = dir.filePath(QStringLiteral("black.bmp"));
        WriteFile(black, testbmp::Rgb24(1, 1, {0}));
        notes = dir.filePath(QStringLiteral("notes.txt"));
        WriteFile(notes, {'h', 'i'});
        // The name passes the extension check, so this file gets as far as the bitmap reader and
        // fails there on its contents.
        jpeg = dir.filePath(QStringLiteral("jpeg.bmp"));
        WriteFile(jpeg, JpegStart());
    }
    void init()
    {
        w = std::make_unique<Windows>();
        f = w->form.get();
        // If the window does not show, Qt Test skips the test function for this row.
        QVERIFY(w->Show());
    }
    void cleanup() { w.reset(); }

    // Anywhere on the window, over the text fields too, which would otherwise take the name.
    void droppedBitmapLoadsAndShowsThePicturePage_data()
    {
        // The page that is in front before the drop, and the object name of the control to drop
        // on.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("over");
        QTest::newRow("grid") << 0 << "Image1";
        QTest::newRow("size field") << 0 << "SpinEdit1";
        QTest::newRow("memo") << 1 << "Memo1";
        QTest::newRow("Выход") << 1 << "Button5";
        QTest::newRow("picture page's view") << 2 << "Image3";
    }
    void droppedBitmapLoadsAndShowsThePicturePage()
    {
        QFETCH(int, page);
        QFETCH(QString, over);
        // The control's page has to be in front first, because DragAndDrop finds its target among
        // visible children only.
        f->PageControl1->setCurrentIndex(page);
        auto* control = f->findChild<QWidget*>(over);
        QVERIFY(control);
        DragOutcome outcome;
        QCOMPARE(DropFile(Over(control), checker, &outcome), QString());
        QVERIFY(outcome.entered);
        // Move and link were offered too; the window must settle on copy, so the source keeps its
        // file.
        QCOMPARE(outcome.action, Qt::CopyAction);
        QVERIFY(outcome.dropped);
        QVERIFY(f->HasPicture());
        QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet3);
        QVERIFY(ShowsChecker());
        // Neither text control may have taken the path as text: the memo stays empty and the width
        // field keeps its 84.
        QCOMPARE(f->Memo1->toPlainText(), QString());
        QCOMPARE(f->SpinEdit1->Edit()->text(), QStringLiteral("84"));
        // Converted at once, as a picture named at start is.
        QCOMPARE(PixelAt(f->Image4, 0, 0), QColor(Qt::black));
        // The converted view draws a cell as 2 x 2 pixels, so the last of 84 columns ends at 2 *
        // 84 - 1 = 167.
        QCOMPARE(PixelAt(f->Image4, 167, 0), QColor(Qt::white));
    }

    // The conversion is the page's own: its threshold, its inversion and the frame in the
    // caption; "Применить" then puts the dropped picture on the grid, not an earlier result.
    void droppedPictureIsConvertedAndReadyToApply_data()
    {
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("84 x 48") << false << 84 << 48;
        QTest::newRow("inverted") << true << 84 << 48;
        QTest::newRow("4 x 8") << false << 4 << 8;
    }
    void droppedPictureIsConvertedAndReadyToApply()
    {
        QFETCH(bool, inverted);
        QFETCH(int, width);
        QFETCH(int, height);
        ApplyFrameSize(f, QString::number(width), QString::number(height));
        f->CheckBox1->setChecked(inverted);
        // Leaves a uniform result behind, so the mixed corners checked below can only come from
        // the dropped picture.
        f->Button7->click(); // an earlier result: all white, or all black when inverted
        QCOMPARE(DropFile(Over(f->Image1), checker), QString());
        // The result is centred in the 168 x 96 area at two pixels a cell. A 4 x 8 frame gives 84
        // - 4 = 80 and 48 - 8 = 40 for the corner and a size of 8 x 16.
        QCOMPARE(f->Image4->geometry(), QRect(84 - width, 48 - height, 2 * width, 2 * height));
        const QColor topLeft = inverted ? Qt::white : Qt::black, topRight = inverted ? Qt::black : Qt::white;
        QCOMPARE(PixelAt(f->Image4, 0, 0), topLeft);
        QCOMPARE(PixelAt(f->Image4, 2 * width - 1, 0), topRight);
        // No click on Button7 comes between the drop and this one: the drop itself must have
        // converted the picture.
        f->Button9->click();
        QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet1);
        // A set cell reads 1 and stands for black, so the checker's black top left gives 1, or 0
        // when inverted.
        QCOMPARE(int(f->Pixels().ReadPixel(0, 0)), inverted ? 0 : 1);
        QCOMPARE(int(f->Pixels().ReadPixel(width - 1, 0)), inverted ? 1 : 0);
        QCOMPARE(int(f->Pixels().ReadPixel(width - 1, height - 1)), inverted ? 0 : 1);
    }

    void droppedNameIsTheOneTheOpenDialogOffersNext()
    {
        DropFile(Over(f->Image1), checker);
        QString offered;
        // Records the name the dialog would start from and returns no file, which counts as
        // cancelling.
        OpenDialog::SetChooser([&](QWidget*, const QString&, const QString& last) {
            offered = last;
            return std::optional<QString>();
        });
        f->Button8->click();
        // The chooser holds a reference to the local variable, so it is removed before the
        // comparison, which returns early on failure.
        OpenDialog::SetChooser({});
        QCOMPARE(offered, checker);
    }

    void withSeveralFilesTheFirstCounts()
    {
        // Had the second file been loaded instead, the top right corner would be black and
        // ShowsChecker would fail.
        QCOMPARE(Drop(Over(f->Image1), Files({QUrl::fromLocalFile(checker), QUrl::fromLocalFile(black)}).get()),
                 QString());
        QVERIFY(ShowsChecker());
    }

    void failedDropShowsTheErrorAndKeepsTheEarlierPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The two rows fail at different stages: the first on the extension, the second on the
        // contents behind an accepted extension.
        QTest::newRow("not a picture") << notes << "Unknown picture file extension (.txt)";
        QTest::newRow("JPEG renamed to bmp") << jpeg << "Bitmap image is not valid.";
    }
    void failedDropShowsTheErrorAndKeepsTheEarlierPicture()
    {
        QFETCH(QString, file);
        QFETCH(QString, message);
        QCOMPARE(DropFile(Over(f->Image1), checker), QString());
        const QImage before = f->Image3->Raster();
        // Inversion is switched on after the conversion and does not touch the result by itself.
        // If the failed drop converted again, Image4 would come out inverted and differ from the
        // copy taken here.
        f->CheckBox1->setChecked(true);
        const QImage converted = f->Image4->Raster();
        f->PageControl1->setCurrentIndex(1);
        DragOutcome outcome;
        QCOMPARE(DropFile(Over(f->Memo1), file, &outcome), message);
        // The drop is accepted although the load fails: whether the file is a usable picture is
        // not decided while dragging.
        QVERIFY(outcome.dropped);
        QCOMPARE(f->Image3->Raster(), before);
        QCOMPARE(f->Image4->Raster(), converted);
        f->CheckBox1->setChecked(false);
        // A failed load must not bring the picture page to the front either.
        QCOMPARE(f->PageControl1->currentIndex(), 1);
        QCOMPARE(f->Memo1->toPlainText(), QString());
        // The earlier picture is the one the next conversion uses.
        f->Button7->click();
        QCOMPARE(PixelAt(f->Image4, 0, 0), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image4, 167, 0), QColor(Qt::white));
    }

    void dragsOfAnythingButALocalFileAreRefused_data()
    {
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<QString>("text");
        // The text looks like a path, but without a URL it must not be taken for a file.
        QTest::newRow("text") << QList<QUrl>() << "/tmp/picture.bmp";
        QTest::newRow("web address") << QList<QUrl>{QUrl(QStringLiteral("http://example.org/picture.bmp"))}
                                     << QString();
        // The local file in second place must not rescue the drag, since the first URL decides.
        QTest::newRow("web address first")
            << QList<QUrl>{QUrl(QStringLiteral("http://example.org/picture.bmp")), QUrl::fromLocalFile(checker)}
            << QString();
    }
    void dragsOfAnythingButALocalFileAreRefused()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(QString, text);
        auto data = Files(urls);
        if (!text.isEmpty())
            data->setText(text);
        for (QWidget* control : {static_cast<QWidget*>(f->Image1), static_cast<QWidget*>(f->Button3)}) {
            DragOutcome outcome;
            QCOMPARE(Drop(Over(control), data.get(), &outcome), QString());
            // DragAndDrop sends no drop after a refused move, so nothing can be loaded here.
            QVERIFY(!outcome.entered);
        }
        QVERIFY(!f->HasPicture());
        QCOMPARE(f->PageControl1->currentIndex(), 0);
    }

    void textDraggedOntoTheMemoStaysText()
    {
        // The memo has to be visible for the drag to find it.
        f->PageControl1->setCurrentIndex(1);
        auto data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("abc"));
        DragOutcome outcome;
        QCOMPARE(Drop(Over(f->Memo1, {20, 20}), data.get(), &outcome), QString());
        QVERIFY(outcome.dropped);
        // The window's handling of files must leave the memo's own text drops working.
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("abc"));
        QVERIFY(!f->HasPicture());
    }

    void aboutDialogTakesNoDrops()
    {
        auto data = Files({QUrl::fromLocalFile(checker)});
        // The data is a file the main window would load, so a refusal here is down to the dialog
        // and not to the data.
        for (QWidget* control : {static_cast<QWidget*>(w->about->Panel1), static_cast<QWidget*>(w->about->Label9),
                                 static_cast<QWidget*>(w->about->OKButton)})
            QVERIFY(!DragAndDrop(w->about, control->mapTo(w->about, QPoint(4, 4)), data.get()).entered);
        QVERIFY(!f->HasPicture());
    }

    void draggedLocalFileIsTheFirstUrlOnlyWhenLocal()
    {
        // A missing QMimeData is allowed and gives an empty name, just as an empty URL list does.
        QCOMPARE(DraggedLocalFile(nullptr), QString());
        QCOMPARE(DraggedLocalFile(Files({}).get()), QString());
        QCOMPARE(DraggedLocalFile(Files({QUrl::fromLocalFile(checker)}).get()), checker);
        QCOMPARE(
            DraggedLocalFile(Files({QUrl(QStringLiteral("ftp://host/a.bmp")), QUrl::fromLocalFile(checker)}).get()),
            QString());
    }

    // ---- rastrel PICTURE ----

    void pictureArgumentIsLoadedConvertedAndReadyToApply()
    {
        // The current folder belongs to the whole process. It is restored before the result
        // comparisons, so a failure there does not leave later tests in the temporary folder.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The first argument is the program's name; the picture is the second, given relative to
        // the current folder.
        const QString error = Start({QStringLiteral("rastrel"), QStringLiteral("мой рисунок.bmp")});
        QDir::setCurrent(before);
        QCOMPARE(error, QString());
        QVERIFY(ShowsChecker());
        QCOMPARE(f->PageControl1->currentWidget(), f->TabSheet3);
        QCOMPARE(PixelAt(f->Image4, 0, 0), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image4, 167, 0), QColor(Qt::white));
        // The dialog remembers the full path although the argument was relative.
        QCOMPARE(f->OpenDialog1.FileName, checker);
        f->Button9->click();
        f->Button1->click();
        // The top-left and bottom-right quarters set: 42 columns of 3 full bank bytes each.
        QCOMPARE(f->Memo1->toPlainText().count(QStringLiteral("0xFF")), 2 * 42 * 3);
        // 48 rows make 6 banks of 8, so 84 columns give 84 * 6 = 504 bytes: 252 full ones and 252
        // empty ones.
        QCOMPARE(f->Memo1->toPlainText().count(QStringLiteral("0x00")), 2 * 42 * 3);
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 84x48"));
    }

    void pictureArgumentThatCannotBeLoadedLeavesTheNormalStart_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        // The argument is relative, yet the message is expected to name the full path with the
        // platform's separators.
        QTest::newRow("missing") << "missing.bmp"
                                 << "Cannot open file \"" +
                                        QDir::toNativeSeparators(dir.filePath(QStringLiteral("missing.bmp"))) + "\". " +
                                        QString::fromStdString(testwords::MissingFile()) + ".";
        QTest::newRow("not a picture") << "notes.txt"
                                       << "Unknown picture file extension (.txt)";
    }
    void pictureArgumentThatCannotBeLoadedLeavesTheNormalStart()
    {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const QString error = Start({QStringLiteral("rastrel"), argument});
        QDir::setCurrent(before);
        QCOMPARE(error, message);
        QVERIFY(!f->HasPicture());
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        // The result view still has its starting white, so the failed load converted nothing.
        QCOMPARE(PixelAt(f->Image4, 0, 0), QColor(Qt::white));
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 84x48"));
    }

    void noArgumentIsTheNormalStart()
    {
        QCOMPARE(Start({QStringLiteral("rastrel")}), QString());
        QVERIFY(!f->HasPicture());
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        // An empty name is how PictureArgument reports that no picture was given.
        QCOMPARE(PictureArgument({QStringLiteral("rastrel")}), QString());
    }

    void pictureArgumentIsTakenFromTheCurrentFolder()
    {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        // The leading "./" must be gone from the result, which is compared with the plain full
        // path.
        const QString relative = PictureArgument({QStringLiteral("rastrel"), QStringLiteral("./мой рисунок.bmp")});
        const QString absolute = PictureArgument({QStringLiteral("rastrel"), checker});
        QDir::setCurrent(before);
        QCOMPARE(relative, checker);
        QCOMPARE(absolute, checker);
    }
};

// The class is declared in this .cpp file, so the moc output has to be included after it for
// Q_OBJECT to link.
QTEST_MAIN(PictureDropTest)
#include "tst_picture_drop.moc"
