// The picture page: loading through the file dialog's seam, the error box, converting,
// the slider and check box, applying to the grid.
#include "window_fixture.h"

#include <QTemporaryDir>

#include "core/platform/error_text.h"
#include "core/support/fifo_guard.h"
#include "core/support/system_words.h"
#include "core/text/array_text.h"
#include "picture_files.h"
#include "ui/start_picture.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#endif

#include "../core/support/sanitized_allocator.h"

namespace {

#if defined(Q_OS_LINUX) && !defined(RASTREL_SANITIZED_ALLOCATOR)
// Limits the process's address space to what it has now and `room` more, as a machine without
// the memory would, until Lift() or the end of the scope.
class AddressSpaceLimit {
public:
    // The limit is counted from the size at this moment, so construct it only after large test
    // data is in place; memory taken later comes out of `room`.
    explicit AddressSpaceLimit(rlim_t room)
    {
        getrlimit(RLIMIT_AS, &before_);
        unsigned long pages = 0;
        // The first number in statm is the process's total virtual size in pages.
        std::ifstream("/proc/self/statm") >> pages;
        rlimit lowered = before_;
        // Only the soft limit is lowered, so Lift may raise it again without privileges. With
        // 50000 pages of 4096 bytes and 16 MB of room it becomes 204800000 + 16777216 = 221577216
        // bytes.
        lowered.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + room;
        set_ = setrlimit(RLIMIT_AS, &lowered) == 0;
    }
    ~AddressSpaceLimit() { Lift(); }
    // A copy would restore the old limit a second time, perhaps while the other object still
    // relies on the lowered one.
    AddressSpaceLimit(const AddressSpaceLimit&) = delete;
    AddressSpaceLimit& operator=(const AddressSpaceLimit&) = delete;
    // False when the system refused the lower limit, and again after Lift.
    bool Set() const { return set_; }
    // May be called more than once: the flag makes the destructor's call do nothing after an early
    // Lift.
    void Lift()
    {
        if (set_)
            setrlimit(RLIMIT_AS, &before_);
        set_ = false;
    }

private:
    rlimit before_{};
    bool set_ = false;
};
#endif

} // namespace

class PicturePageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<Windows> w;
    // Borrowed from w->form and replaced with each init.
    TForm1* f = nullptr;
    QTemporaryDir dir;
    std::optional<QString> chosen; // what the file dialog returns; empty: cancelled
    // Chooser calls over the whole run, so a test compares against the count it started with.
    int dialogs = 0;

    QString Write(const QString& name, const testbmp::Bytes& bytes)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, bytes);
        return path;
    }
    // Opens `path` through "Открыть изображение"; returns the error box's text, if any.
    QString Open(const std::optional<QString>& path)
    {
        // Set before the click, because the chooser reads it while the click is being handled.
        chosen = path;
        return TextOfErrorBox([this] { f->Button8->click(); });
    }
    int SetCells() const
    {
        int set = 0;
        // ReadPixel gives 1 for a set cell and 0 for a clear one, so the sum is the number of set
        // cells.
        for (int x = 0; x < f->Pixels().FrameWidth; ++x)
            for (int y = 0; y < f->Pixels().FrameHeight; ++y)
                set += f->Pixels().ReadPixel(x, y);
        return set;
    }
    // Coordinates are pixels of the view, two to a cell each way: cell (83, 47) covers 166 to 167
    // across and 94 to 95 down.
    QColor ConvertedAt(int x, int y) const { return PixelAt(f->Image4, x, y); }

private slots:
    void initTestCase()
    {
        // Takes the place of the real file dialog, which would wait for a user. It reads `chosen`
        // at each call, so one chooser serves the tests that go through Open.
        OpenDialog::SetChooser([this](QWidget*, const QString& filter, const QString&) {
            ++dialogs;
            // QCOMPARE leaves its function with a plain return on failure, which a lambda
            // returning a value cannot contain; the inner lambda gives it a void function to
            // return from.
            [&] { QCOMPARE(filter, QStringLiteral("Точечный рисунок|*.bmp")); }();
            return chosen;
        });
    }
    // The chooser captures this object, so it must not outlive it.
    void cleanupTestCase() { OpenDialog::SetChooser({}); }
    void init()
    {
        w = std::make_unique<Windows>();
        f = w->form.get();
        QVERIFY(w->Show());
    }
    void cleanup() { w.reset(); }

    void startState()
    {
        QCOMPARE(f->Label3->text(), QStringLiteral("2074602"));
        // The starting frame of 84 x 48 cells at two pixels a cell.
        QCOMPARE(f->Image4->geometry(), QRect(0, 0, 168, 96));
        QCOMPARE(ConvertedAt(0, 0), QColor(Qt::white));
        QCOMPARE(ConvertedAt(167, 95), QColor(Qt::white));
        QVERIFY(!f->HasPicture());
        QVERIFY(!f->CheckBox1->isChecked());
        QCOMPARE(f->TrackBar1->minimum(), 0);
        QCOMPARE(f->TrackBar1->maximum(), 16777216);
        QCOMPARE(f->TrackBar1->singleStep(), 1);
        QCOMPARE(f->TrackBar1->pageStep(), 2);
        const QPair<QWidget*, QString> captions[] = {{f->Button8, "Открыть изображение"},
                                                     {f->Button7, "Преобразовать"},
                                                     {f->Button9, "Применить"},
                                                     {f->Button10, "норма"},
                                                     {f->CheckBox1, "Инвертировать цвета"}};
        // The table holds only buttons and a check box, which is what makes the cast to
        // QAbstractButton valid.
        for (const auto& [widget, caption] : captions)
            QCOMPARE(static_cast<QAbstractButton*>(widget)->text(), caption);
        QCOMPARE(f->Label4->text(), QStringLiteral("Граница чёрного и белого"));
        QCOMPARE(f->Label5->text(), QStringLiteral("Примечание: ширина и высота настраиваются на первой вкладке"));
        QVERIFY(f->Image_buffer->isHidden());
    }

    void convertingWithoutAPictureGivesWhiteOrInvertedBlack()
    {
        f->Button7->click();
        QCOMPARE(ConvertedAt(100, 50), QColor(Qt::white));
        // Checking the box converts nothing, so a second click is needed to get black.
        f->CheckBox1->setChecked(true);
        f->Button7->click();
        QCOMPARE(ConvertedAt(100, 50), QColor(Qt::black));
        f->PageControl1->setCurrentIndex(2);
        f->Button9->click();
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        // Black cells are set cells, so the whole frame is filled: 84 * 48 = 4032.
        QCOMPARE(SetCells(), 84 * 48);
        // A grid cell is 8 pixels wide, so this is the middle of the last one: 8 * 83 + 4 = 668
        // across and 8 * 47 + 4 = 380 down.
        QCOMPARE(PixelAt(f->Image1, 8 * 83 + 4, 8 * 47 + 4), TForm1::kOnColour);
        QCOMPARE(PixelAt(f->Image2, 0, 0), TForm1::kOnColour);
    }

    void cancellingChangesNothing()
    {
        const int before = dialogs;
        QCOMPARE(Open(std::nullopt), QString());
        // Shows that the dialog really was asked; otherwise a dead button would pass too.
        QCOMPARE(dialogs, before + 1);
        QVERIFY(!f->HasPicture());
    }

    void loadFailuresShowTheirMessageAndKeepTheEarlierPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Neither this file nor photo.JPG is ever written, yet the message is about the extension:
        // the extension is checked before the file is opened.
        QTest::newRow("no extension") << "picture"
                                      << "Unknown picture file extension (.)";
        // The message repeats the extension in the letter case it was given.
        QTest::newRow("JPG") << "photo.JPG"
                             << "Unknown picture file extension (.JPG)";
        QTest::newRow("JPEG renamed to bmp") << "jpeg.bmp"
                                             << "Bitmap image is not valid.";
        // The %1 is replaced in the test by the full path with native separators.
        QTest::newRow("missing") << "missing.bmp"
                                 << "Cannot open file \"%1\". " + QString::fromStdString(testwords::MissingFile()) +
                                        ".";
    }
    void loadFailuresShowTheirMessageAndKeepTheEarlierPicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, message);
        WriteFile(dir.filePath(QStringLiteral("jpeg.bmp")), JpegStart());
        // A good picture comes first, so there is something for the failed load to damage.
        QCOMPARE(Open(Write(QStringLiteral("checker.bmp"), Checker())), QString());
        QVERIFY(f->HasPicture());
        const QImage viewBefore = f->Image3->Raster();

        QCOMPARE(Open(dir.filePath(name)), message.contains(QLatin1String("%1"))
                                               ? message.arg(QDir::toNativeSeparators(dir.filePath(name)))
                                               : message);
        QVERIFY(f->HasPicture());
        QCOMPARE(f->Image3->Raster(), viewBefore);
        QCOMPARE(ConvertedAt(0, 0), QColor(Qt::white)); // loading converts nothing
        // The earlier picture is the one the next conversion uses.
        f->Button7->click();
        QCOMPARE(ConvertedAt(0, 0), QColor(Qt::black));
        QCOMPARE(ConvertedAt(167, 0), QColor(Qt::white));
    }

    // The system without the memory for a picture (a one-bit picture is kept whole, here 50 MB
    // of it, with 16 MB left to the process): the usual error box with the system's
    // out-of-memory message instead of the end of the program, the earlier picture kept, and
    // the same picture loads once there is memory for it.
    void outOfMemoryShowsTheErrorBoxAndKeepsTheEarlierPicture()
    {
#if !defined(Q_OS_LINUX) || defined(RASTREL_SANITIZED_ALLOCATOR)
        // QSKIP itself, a variadic macro given one argument, is refused by clang's -Wpedantic.
        QTest::qSkip("needs an address-space limit that the allocator answers with std::bad_alloc (Linux, no "
                     "sanitizers)",
                     __FILE__, __LINE__);
        // qSkip as a plain function only records the skip, so the function has to return by
        // itself.
        return;
#else
        QCOMPARE(Open(Write(QStringLiteral("checker.bmp"), Checker())), QString());
        const QImage viewBefore = f->Image3->Raster();
        testbmp::BmpFields large;
        large.width = 20000;
        // A negative height means the bitmap's rows are stored from the top down.
        large.height = -20000;
        large.bitCount = 1;
        large.palette = {rastrel::clBlack, rastrel::clWhite};
        // One bit a pixel makes 20000 / 8 = 2500 bytes a row, a multiple of 4 that needs no
        // padding, and 50000000 bytes in total. The set bits pick the second palette entry, white.
        large.pixels.assign(std::size_t(20000 / 8) * 20000, 0xFF);
        const QString path = Write(QStringLiteral("large.bmp"), testbmp::Build(large));
        large.pixels = {};

        // Open is not used here, because the limit has to be lifted while the error box is still
        // open.
        chosen = path;
        QString text;
        {
            // 16 << 20 is 16777216 bytes, well short of the 50000000 the picture needs. The block
            // ends the limit even if a check returns early.
            AddressSpaceLimit limit(16 << 20);
            QVERIFY(limit.Set());
            WithModal<QMessageBox>([this] { f->Button8->click(); },
                                   [&](QMessageBox* box) {
                                       // Lifted first, since reading the text and closing the box
                                       // may need memory themselves.
                                       limit.Lift();
                                       text = box->text();
                                       box->button(QMessageBox::Ok)->click();
                                   });
        }
        QCOMPARE(text, QString::fromStdString(
                           rastrel::WithFullStop(rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory)))));
        QVERIFY(f->HasPicture());
        QCOMPARE(f->Image3->Raster(), viewBefore);
        // Black and white corners can come only from the checker, as the large picture is white
        // throughout.
        f->Button7->click();
        QCOMPARE(ConvertedAt(0, 0), QColor(Qt::black));
        QCOMPARE(ConvertedAt(167, 0), QColor(Qt::white));

        // The same file must load now, which shows the earlier failure came from the limit and not
        // from the picture.
        QCOMPARE(Open(path), QString());
        f->Button7->click();
        // White where the checker gave black: the large picture has replaced it.
        QCOMPARE(ConvertedAt(0, 0), QColor(Qt::white));
#endif
    }

    // A FIFO named like a picture would hold the window in its open call until another
    // program wrote to it: refused at once, through the dialog and as the start argument.
    void aFifoIsRefusedAtOnceWithTheCannotOpenMessage()
    {
#ifdef Q_OS_WIN
        QSKIP("FIFOs are POSIX's");
#else
        const QString path = dir.filePath(QStringLiteral("fifo.bmp"));
        testfifo::FifoGuard fifo(std::filesystem::path(path.toStdString()));
        // Without a real FIFO in place the checks below would prove nothing.
        QVERIFY(fifo.Made());
        const QString message = QStringLiteral("Cannot open file \"%1\". Is a FIFO, not a regular file.").arg(path);
        QString throughDialog;
        // The whole load runs under the guard, so an open call that waited for a writer is
        // reported as a failure instead of hanging the test.
        QVERIFY(fifo.RunsWithoutWaiting([&] { throughDialog = Open(path); }));
        QCOMPARE(throughDialog, message);
        QString atStart;
        QVERIFY(fifo.RunsWithoutWaiting([&] {
            atStart = TextOfErrorBox([&] {
                OpenPictureAtStart(f, {QStringLiteral("rastrel"), path});
                // The start argument is loaded once events are processed, so this call has to be
                // inside the guard as well.
                QApplication::processEvents();
            });
        }));
        QCOMPARE(atStart, message);
        QVERIFY(!f->HasPicture());
#endif
    }

    void extensionInCapitalsLoads()
    {
        // The extension is compared without regard to case.
        QCOMPARE(Open(Write(QStringLiteral("CHECKER.BMP"), Checker())), QString());
        QVERIFY(f->HasPicture());
        // Shown stretched over the whole 420 x 240 view.
        QCOMPARE(PixelAt(f->Image3, 0, 0), QColor(Qt::black));
        QCOMPARE(PixelAt(f->Image3, 419, 0), QColor(Qt::white));
        QCOMPARE(PixelAt(f->Image3, 419, 239), QColor(Qt::black));
    }

    void smallestFramePlacesTheConvertedPicture()
    {
        ApplyFrameSize(f, QStringLiteral("4"), QStringLiteral("8"));
        f->Button7->click();
        // Centred in the 168 x 96 area: (168 - 8) / 2 = 80 and (96 - 16) / 2 = 40.
        QCOMPARE(f->Image4->geometry(), QRect(80, 40, 8, 16));
    }

    void sliderAndCheckBoxActOnlyAtTheNextConversion()
    {
        // A single mid-grey pixel fills the whole result, and its colour depends on which side of
        // the threshold it falls.
        Open(Write(QStringLiteral("grey.bmp"), testbmp::Rgb24(1, 1, {rastrel::MakeColour(128, 128, 128)})));
        f->Button7->click();
        QCOMPARE(ConvertedAt(10, 10), QColor(Qt::white));
        // Raising the threshold from the default 2074602 is enough to turn this grey from white to
        // black, but only at the next click on Button7; the label follows at once.
        f->TrackBar1->setValue(2097152);
        QCOMPARE(f->Label3->text(), QStringLiteral("2097152"));
        QCOMPARE(ConvertedAt(10, 10), QColor(Qt::white));
        f->Button7->click();
        QCOMPARE(ConvertedAt(10, 10), QColor(Qt::black));
        // The box likewise leaves the black result alone until the conversion after it, which
        // gives white.
        f->CheckBox1->setChecked(true);
        QCOMPARE(ConvertedAt(10, 10), QColor(Qt::black));
        f->Button7->click();
        QCOMPARE(ConvertedAt(10, 10), QColor(Qt::white));
    }

    void normaRestoresTheDefaultThreshold()
    {
        f->TrackBar1->setValue(5);
        QCOMPARE(f->Label3->text(), QStringLiteral("5"));
        f->Button10->click();
        // The slider itself goes back, not just the label, so the next conversion uses the
        // default.
        QCOMPARE(f->TrackBar1->value(), 2074602);
        QCOMPARE(f->Label3->text(), QStringLiteral("2074602"));
    }

    void applyBringsTheConvertedPictureIntoTheGridAndTheArray()
    {
        ApplyFrameSize(f, QStringLiteral("8"), QStringLiteral("16"));
        Open(Write(QStringLiteral("checker.bmp"), Checker()));
        f->Button7->click();
        f->PageControl1->setCurrentIndex(2);
        f->Button9->click();
        QCOMPARE(f->PageControl1->currentIndex(), 0);
        // The frame size is unchanged by applying: the picture was converted to fit 8 x 16.
        QCOMPARE(f->windowTitle(), QStringLiteral("Rastrel 8x16"));
        QCOMPARE(PixelAt(f->Image1, 4, 4), TForm1::kOnColour);
        QCOMPARE(PixelAt(f->Image1, 8 * 7 + 4, 4), TForm1::kOffColour);
        // The small view uses two pixels a cell, so this is cell (7, 15), in the checker's black
        // bottom right quarter.
        QCOMPARE(PixelAt(f->Image2, 2 * 7, 2 * 15), TForm1::kOnColour);
        f->Button1->click();
        // Each byte is one column of an 8-row bank, and 8 columns by 2 banks make 16 bytes. In
        // rows 0 to 7 columns 0 to 3 are black, giving four 0xFF and then four 0x00; rows 8 to 15
        // are the reverse.
        QCOMPARE(f->Memo1->toPlainText(), QStringLiteral("static const char lcd_image_mas[16] =\n"
                                                         "{ 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00,\n"
                                                         "  0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};\n"));
    }

    void newLoadKeepsTheOldResultUntilTheNextConversion()
    {
        Open(Write(QStringLiteral("black.bmp"), testbmp::Rgb24(1, 1, {0})));
        f->Button7->click();
        Open(Write(QStringLiteral("white.bmp"), testbmp::Rgb24(1, 1, {0xFFFFFF})));
        QCOMPARE(ConvertedAt(50, 50), QColor(Qt::black));
        // Apply takes the last converted result, still the black one, although the white picture
        // is already loaded.
        f->Button9->click();
        QCOMPARE(SetCells(), 84 * 48);
        f->Button7->click();
        f->Button9->click();
        // Only converting again brings in the white picture, which sets no cells.
        QCOMPARE(SetCells(), 0);
    }

    void sizeFieldsChangedWithoutApplyKeepTheFrame()
    {
        // The text is typed but not applied, so the conversion must keep to the 84 x 48 frame.
        f->SpinEdit1->Edit()->setText(QStringLiteral("4"));
        f->Button7->click();
        QCOMPARE(f->Image4->geometry(), QRect(0, 0, 168, 96));
    }

    void dialogOffersTheNameLastChosen()
    {
        QString offered;
        // Replaces the shared chooser to see the name on offer. The file it returns has an
        // unsupported extension, so each click ends in an error box.
        OpenDialog::SetChooser([&](QWidget*, const QString&, const QString& last) {
            offered = last;
            return std::optional<QString>(dir.filePath(QStringLiteral("nothing.png")));
        });
        TextOfErrorBox([this] { f->Button8->click(); });
        // The second click is the one that counts: it is offered the name returned by the first,
        // which is remembered although that load failed.
        TextOfErrorBox([this] { f->Button8->click(); });
        QCOMPARE(offered, dir.filePath(QStringLiteral("nothing.png")));
        initTestCase();
    }
};

// Supplies main with the application object that the widgets need; the moc include after it
// belongs to the Q_OBJECT class above.
QTEST_MAIN(PicturePageTest)
#include "tst_picture_page.moc"
