#include "ui/Unit1.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QWindow>

#include <filesystem>
#include <functional>
#include <new>

#include "core/text/array_text.h"
#include "core/converting/kept_picture.h"
#include "core/platform/error_text.h"
#include "core/converting/picture_sampling.h"
#include "ui/About.h"
#include "ui/controls/error_box.h"
#include "ui/controls/group_box.h"
#include "ui/controls/raster_image.h"
#include "ui/controls/spin_edit.h"
#include "ui/file_drop.h"
#include "ui/program_icon.h"
#include "ui/window_fonts.h"

TForm1* Form1 = nullptr;

// The resources live in a static library, whose initialiser the linker would drop.
static void InitResources()
{
    Q_INIT_RESOURCE(rastrel);
}

const QColor TForm1::kOnColour(0, 255, 0);
const QColor TForm1::kOffColour(0, 128, 0);

namespace {

constexpr int kFullGridWidth = rastrel::kMaxFrameWidth * rastrel::kCellSize + 1;   // 673
constexpr int kFullGridHeight = rastrel::kMaxFrameHeight * rastrel::kCellSize + 1; // 385
constexpr int kPictureViewWidth = 420, kPictureViewHeight = 240;

template <typename T>
T* Named(T* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, const QRect& geometry)
{
    auto* button = Named(new QPushButton(caption, parent), name);
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QPoint position)
{
    auto* label = Named(new QLabel(text, parent), name);
    label->move(position);
    label->adjustSize();
    return label;
}

QFrame* MakeLoweredPanel(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* panel = Named(new QFrame(parent), name);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    panel->setFocusPolicy(Qt::NoFocus);
    return panel;
}

// The window, its pages and the grid's surroundings are one surface in the button-face
// colour; left to the style, a page would draw its own lighter pane.
void TakeButtonFace(QWidget* widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QImage ToImage(const rastrel::Raster& raster)
{
    QImage image(raster.width, raster.height, QImage::Format_RGB32);
    for (int y = 0; y < raster.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < raster.width; ++x) {
            const rastrel::Colour c = raster.At(x, y);
            line[x] = qRgb(rastrel::RedOf(c), rastrel::GreenOf(c), rastrel::BlueOf(c));
        }
    }
    return image;
}

// Runs a step of the picture page, loading or converting a picture. When the system has no
// memory for it (a one-bit picture is kept whole, up to the picture limit), the step ends in
// the error box with the system's out-of-memory message, as any other failed load does,
// instead of ending the program; false then. A step changes the page only once it has all it
// needs, so the page stays as it was.
bool WithinMemory(QWidget* parent, const std::function<void()>& step)
{
    try {
        step();
        return true;
    } catch (const std::bad_alloc&) {
    }
    ShowErrorBox(parent, QString::fromStdString(rastrel::ErrorText(rastrel::Error(rastrel::ErrorCode::OutOfMemory))));
    return false;
}

// The picture page's view: the whole picture stretched to the view's size.
QImage PictureView(const rastrel::Picture& picture)
{
    rastrel::Raster view(kPictureViewWidth, kPictureViewHeight);
    rastrel::SamplePicture(picture, view.width, view.height, view.pixels.data(), std::size_t(view.width), false);
    return ToImage(view);
}

std::uint8_t StrokeButtonOf(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    default:
        return 2;
    }
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), OpenDialog1(QStringLiteral("Точечный рисунок|*.bmp"))
{
    InitResources();
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Rastrel"));
    // No maximise button, and the fixed size takes maximising away from the window manager
    // too. openbox draws a maximise button all the same, one that does nothing, whenever its
    // title layout puts the minimise button between it and the title (its stock "NLIMC"): it
    // keeps the button's place for every window with a minimise button, whatever the hints.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(702, 580);
    setFont(WindowFont());
    TakeButtonFace(this);
    setWindowIcon(ProgramIcon());

    PageControl1 = Named(new QTabWidget(this), "PageControl1");
    PageControl1->setGeometry(0, 0, 689, 537);
    TabSheet1 = Named(new QWidget, "TabSheet1");
    TabSheet2 = Named(new QWidget, "TabSheet2");
    TabSheet3 = Named(new QWidget, "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("Рисунок"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Массив"));
    PageControl1->addTab(TabSheet3, QStringLiteral("Вставить изображение"));
    // Only a click on a tab changes the page: the tab row ignores the mouse wheel.
    PageControl1->tabBar()->installEventFilter(this);
    Button3 = MakeButton(this, "Button3", QStringLiteral("О программе"), QRect(528, 544, 81, 25));
    Button5 = MakeButton(this, "Button5", QStringLiteral("Выход"), QRect(616, 544, 75, 25));

    BuildDrawingPage();
    BuildArrayPage();
    BuildPicturePage();
    SetTabOrder();
    PageControl1->setCurrentIndex(0);

    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TForm1::Button3Click);
    connect(Button4, &QPushButton::clicked, this, &TForm1::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button7, &QPushButton::clicked, this, &TForm1::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm1::Button8Click);
    connect(Button9, &QPushButton::clicked, this, &TForm1::Button9Click);
    connect(Button10, &QPushButton::clicked, this, &TForm1::Button10Click);
    connect(TrackBar1, &QSlider::valueChanged, this, &TForm1::TrackBar1Change);
    connect(Image1, &RasterImage::MouseDown, this, &TForm1::Image1MouseDown);
    connect(Image1, &RasterImage::MouseMove, this, &TForm1::Image1MouseMove);
    connect(Image1, &RasterImage::MouseUp, this, &TForm1::Image1MouseUp);
    new FileDropTarget(this, [this](const QString& fileName) { DropPicture(fileName); });

    FormCreate();
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::BuildDrawingPage()
{
    TakeButtonFace(TabSheet1);
    // The grid comes first so that every other control of the page lies over it.
    Image1 = Named(new RasterImage(TabSheet1, QRect(0, 0, kFullGridWidth, kFullGridHeight)), "Image1");
    Button1 = MakeButton(TabSheet1, "Button1", QStringLiteral("Получить массив"), QRect(318, 392, 107, 25));
    Button2 = MakeButton(TabSheet1, "Button2", QStringLiteral("Очистить"), QRect(232, 392, 75, 25));
    Panel1 = MakeLoweredPanel(TabSheet1, "Panel1", QRect(0, 392, 178, 106));
    const QSize preview(kPreviewScale * rastrel::kMaxFrameWidth, kPreviewScale * rastrel::kMaxFrameHeight);
    Image2 = Named(new RasterImage(Panel1, QRect(QPoint(10, 9), preview)), "Image2");
    GroupBox1 = Named(new GroupBox(QStringLiteral("Размер"), TabSheet1), "GroupBox1");
    GroupBox1->setGeometry(232, 432, 249, 49);
    Label1 = MakeLabel(GroupBox1, "Label1", QStringLiteral("X"), QPoint(8, 20));
    SpinEdit1 = Named(new SpinEdit(GroupBox1, QRect(24, 16, 49, 22), rastrel::kMinFrameWidth, rastrel::kMaxFrameWidth,
                                   4, rastrel::kMaxFrameWidth),
                      "SpinEdit1");
    Label2 = MakeLabel(GroupBox1, "Label2", QStringLiteral("Y"), QPoint(80, 20));
    SpinEdit2 = Named(new SpinEdit(GroupBox1, QRect(96, 16, 49, 22), rastrel::kMinFrameHeight, rastrel::kMaxFrameHeight,
                                   8, rastrel::kMaxFrameHeight),
                      "SpinEdit2");
    Button6 = MakeButton(GroupBox1, "Button6", QStringLiteral("Применить"), QRect(152, 16, 75, 22));
}

void TForm1::BuildArrayPage()
{
    TakeButtonFace(TabSheet2);
    Memo1 = Named(new QPlainTextEdit(TabSheet2), "Memo1");
    Memo1->setGeometry(0, 4, 681, 469);
    Memo1->setFont(MemoFont());
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setTabChangesFocus(true);
    Button4 = MakeButton(TabSheet2, "Button4", QStringLiteral("Очистить текст"), QRect(576, 480, 97, 25));
}

void TForm1::BuildPicturePage()
{
    TakeButtonFace(TabSheet3);
    const QSize view(kPictureViewWidth, kPictureViewHeight);
    Panel2 = MakeLoweredPanel(TabSheet3, "Panel2", QRect(QPoint(8, 8), view));
    Image3 = Named(new RasterImage(Panel2, QRect(QPoint(0, 0), view)), "Image3");
    Image3->SetStretch(true);
    const QSize converted(rastrel::kConvertedRasterWidth, rastrel::kConvertedRasterHeight);
    Panel3 = MakeLoweredPanel(TabSheet3, "Panel3", QRect(QPoint(472, 24), converted));
    Image4 = Named(new RasterImage(Panel3, QRect(QPoint(0, 0), converted)), "Image4");
    Label4 = MakeLabel(TabSheet3, "Label4", QStringLiteral("Граница чёрного и белого"), QPoint(496, 152));
    TrackBar1 = Named(new QSlider(Qt::Horizontal, TabSheet3), "TrackBar1");
    TrackBar1->setGeometry(456, 168, 209, 33);
    TrackBar1->setRange(0, rastrel::kMaxThreshold);
    TrackBar1->setSingleStep(1);
    TrackBar1->setPageStep(2);
    TrackBar1->setValue(rastrel::kDefaultThreshold);
    TrackBar1->setFocusPolicy(Qt::StrongFocus);
    Label3 = MakeLabel(TabSheet3, "Label3", QStringLiteral("0000000"), QPoint(528, 202));
    Button10 = MakeButton(TabSheet3, "Button10", QStringLiteral("норма"), QRect(616, 200, 41, 17));
    CheckBox1 = Named(new QCheckBox(QStringLiteral("Инвертировать цвета"), TabSheet3), "CheckBox1");
    CheckBox1->setGeometry(496, 232, 137, 17);
    const QSize work(rastrel::kWorkRasterWidth, rastrel::kWorkRasterHeight);
    Image_buffer = Named(new RasterImage(TabSheet3, QRect(QPoint(456, 256), work)), "Image_buffer");
    Image_buffer->hide();
    Button8 = MakeButton(TabSheet3, "Button8", QStringLiteral("Открыть изображение"), QRect(8, 264, 129, 25));
    Button7 = MakeButton(TabSheet3, "Button7", QStringLiteral("Преобразовать"), QRect(150, 264, 115, 25));
    Button9 = MakeButton(TabSheet3, "Button9", QStringLiteral("Применить"), QRect(280, 264, 105, 25));
    Label5 = MakeLabel(TabSheet3, "Label5",
                       QStringLiteral("Примечание: ширина и высота настраиваются на первой вкладке"), QPoint(8, 312));
}

void TForm1::SetTabOrder()
{
    // One chain for the whole window: each page's controls sit at their container's place,
    // right after the page tabs and before the buttons under the pages. Tab skips the
    // controls of the hidden pages, so switching pages changes which ones are in the chain.
    // clang-format off
    const QList<QWidget*> chain = {
        PageControl1,
        Button1, Button2, SpinEdit1, SpinEdit2, Button6,            // "Рисунок"
        Memo1, Button4,                                             // "Массив"
        TrackBar1, Button7, Button8, Button9, CheckBox1, Button10,  // "Вставить изображение"
        Button3, Button5,
    };
    // clang-format on
    for (int i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::showEvent(QShowEvent* event)
{
    // Centred on the desktop when first shown, frame included. An X11 window manager frames
    // the window only once it is mapped: until then it is centred with the frame known so far
    // (none there), and the first exposure centres the real one.
    if (!placed_) {
        placed_ = true;
        QWindow* window = windowHandle();
        CentreOnDesktop(window ? window->frameMargins() : QMargins());
        if (window) {
            framing_ = true;
            window->installEventFilter(this);
        }
    }
    QWidget::showEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (framing_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        framing_ = false;
        windowHandle()->removeEventFilter(this);
        CentreOnDesktop(windowHandle()->frameMargins());
    }
    if (watched == PageControl1->tabBar() && event->type() == QEvent::Wheel)
        return true;
    return QWidget::eventFilter(watched, event);
}

void TForm1::CentreOnDesktop(const QMargins& frame)
{
    const QScreen* screen = QApplication::primaryScreen();
    if (!screen)
        return;
    QRect outer(QPoint(), size().grownBy(frame));
    outer.moveCenter(screen->availableGeometry().center());
    // The client area's place: the window manager keeps it and puts the frame round it.
    setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), size()));
}

void TForm1::FormCreate()
{
    Label3->setText(QString::number(TrackBar1->value()));
    Label3->adjustSize();
    Painting_ = 0;
    Button2->click();
    Button7->click();
}

// ---- Drawing page ----

void TForm1::Button2Click()
{
    ClearFrame();
}

void TForm1::ClearFrame()
{
    Pixels_.SetFrameSize(SpinEdit1->Value(), SpinEdit2->Value());
    const int w = Pixels_.FrameWidth, h = Pixels_.FrameHeight, cell = Pixels_.CellSize;

    Image1->move(4 * (rastrel::kMaxFrameWidth - w), 4 * (rastrel::kMaxFrameHeight - h));
    Image1->FillRect(Image1->Raster().rect(), palette().color(QPalette::Button));
    Image1->FillRect(QRect(QPoint(0, 0), QPoint(cell * w, cell * h)), Qt::black);
    Image1->FillRect(QRect(QPoint(1, 1), QPoint(cell * w - 1, cell * h - 1)), kOffColour);
    setWindowTitle(QStringLiteral("Rastrel %1x%2").arg(w).arg(h));

    Image2->FillRect(QRect(QPoint(0, 0), QPoint(kPreviewScale * w - 1, kPreviewScale * h - 1)), kOffColour);
    Image2->move(89 - w, 53 - h);
    Image2->resize(kPreviewScale * w, kPreviewScale * h);

    for (int i = 1; i <= w; ++i)
        Image1->DrawLine(QPoint(cell * i, 0), QPoint(cell * i, cell * h - 1), Qt::black);
    for (int j = 1; j <= h; ++j)
        Image1->DrawLine(QPoint(0, cell * j), QPoint(cell * w, cell * j), Qt::black);

    Pixels_.ZeroFrame();
}

void TForm1::PaintCell(int x, int y, std::uint8_t value)
{
    const QColor colour = value ? kOnColour : kOffColour;
    const int cell = Pixels_.CellSize;
    Image1->FillRect(QRect(cell * x, cell * y, cell + 1, cell + 1), Qt::black);
    Image1->FillRect(QRect(cell * x + 1, cell * y + 1, cell - 1, cell - 1), colour);
    Image2->FillRect(QRect(kPreviewScale * x, kPreviewScale * y, kPreviewScale, kPreviewScale), colour);
}

bool TForm1::CellAt(QPoint position, int& column, int& row) const
{
    const int w = Pixels_.FrameWidth, h = Pixels_.FrameHeight, cell = Pixels_.CellSize;
    if (position.x() < -1 || position.x() > cell * w - 1 || position.y() < -1 || position.y() > cell * h - 1)
        return false;
    // Truncated toward zero, so that -1 still belongs to the first column and row.
    column = position.x() / cell;
    row = position.y() / cell;
    return true;
}

void TForm1::StrokeCell(int column, int row)
{
    const std::uint8_t value = StrokeButton_ == 0 ? 1 : 0;
    PaintCell(column, row, value);
    Pixels_.WritePixel(column, row, value);
}

void TForm1::Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, QPoint position)
{
    int column = 0, row = 0;
    if (!CellAt(position, column, row))
        return;
    StrokeButton_ = StrokeButtonOf(button);
    StrokeCell(column, row);
    Painting_ = 1;
}

void TForm1::Image1MouseMove(Qt::KeyboardModifiers, QPoint position)
{
    int column = 0, row = 0;
    if (Painting_ == 1 && CellAt(position, column, row))
        StrokeCell(column, row);
}

void TForm1::Image1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)
{
    Painting_ = 0;
}

// ---- Array page and the buttons under the pages ----

void TForm1::Button1Click()
{
    Memo1->clear();
    QString text = QString::fromLatin1(rastrel::BuildArrayText(Pixels_));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Memo1->setPlainText(text + QLatin1Char('\n'));
    QTextCursor cursor = Memo1->textCursor();
    cursor.movePosition(QTextCursor::End);
    Memo1->setTextCursor(cursor);
    // Show the declaration line first, even where the text is taller than the memo.
    Memo1->verticalScrollBar()->setValue(0);
    PageControl1->setCurrentIndex(1);
}

void TForm1::Button4Click()
{
    Memo1->clear();
}

void TForm1::Button3Click()
{
    if (AboutBox)
        AboutBox->exec();
}

void TForm1::Button5Click()
{
    close();
}

// ---- Picture page ----

void TForm1::Button8Click()
{
    if (OpenDialog1.Execute(this))
        OpenPicture(OpenDialog1.FileName);
}

bool TForm1::OpenPicture(const QString& fileName)
{
    OpenDialog1.FileName = fileName;
    std::optional<rastrel::Result<rastrel::Picture>> load;
    QImage view;
    const bool inMemory = WithinMemory(this, [&] {
        load = rastrel::LoadKeptPicture(std::filesystem::path(fileName.toStdU16String()),
                                        rastrel::SampledStorage{kPictureViewWidth, kPictureViewHeight});
        if (*load)
            view = PictureView(**load);
    });
    if (!inMemory)
        return false;
    if (!*load) {
        ShowErrorBox(this, QString::fromStdString(rastrel::ErrorText(load->Failure())));
        return false;
    }
    LoadedPicture_ = std::move(**load);
    Image3->SetImage(view);
    return true;
}

bool TForm1::DropPicture(const QString& fileName)
{
    if (!OpenPicture(fileName))
        return false;
    PageControl1->setCurrentWidget(TabSheet3);
    Button7->click();
    return true;
}

void TForm1::Button7Click()
{
    std::optional<rastrel::ConversionRasters> converted;
    const bool inMemory = WithinMemory(this, [&] {
        converted = Rasters_;
        rastrel::ConvertPicture(*converted, Pixels_, LoadedPicture_ ? &*LoadedPicture_ : nullptr, TrackBar1->value(),
                                CheckBox1->isChecked());
    });
    if (!inMemory)
        return;
    Rasters_ = std::move(*converted);
    const int w = Pixels_.FrameWidth, h = Pixels_.FrameHeight;
    Image4->setGeometry(rastrel::kMaxFrameWidth - w, rastrel::kMaxFrameHeight - h, kPreviewScale * w,
                        kPreviewScale * h);
    Image4->SetImage(ToImage(Rasters_.ConvertedRaster));
    Image_buffer->SetImage(ToImage(Rasters_.WorkRaster));
}

void TForm1::Button9Click()
{
    rastrel::ApplyPicture(Rasters_, Pixels_, [this](int x, int y, std::uint8_t value) { PaintCell(x, y, value); });
    PageControl1->setCurrentIndex(0);
}

void TForm1::Button10Click()
{
    TrackBar1->setValue(rastrel::kDefaultThreshold);
}

void TForm1::TrackBar1Change()
{
    Label3->setText(QString::number(TrackBar1->value()));
    Label3->adjustSize();
}
