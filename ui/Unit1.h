#pragma once

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>

#include "core/reading/picture.h"
#include "core/frame/pixel_frame.h"
#include "core/converting/raster_conversion.h"
#include "ui/controls/open_dialog.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class RasterImage;
class SpinEdit;

// The main window: the drawing page with the grid editor, the array page and the picture
// page, and the program's state for the whole run.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Screen pixels per frame pixel in the grid editor and in the preview.
    static constexpr int kPreviewScale = 2;
    static const QColor kOnColour;  // clLime: a set pixel
    static const QColor kOffColour; // clGreen: a clear pixel

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Program state, read by the tests.
    const rastrel::PixelFrame& Pixels() const { return Pixels_; }
    std::uint8_t Painting() const { return Painting_; }
    std::uint8_t StrokeButton() const { return StrokeButton_; }
    bool HasPicture() const { return LoadedPicture_.has_value(); }

    // Draws frame pixel (x, y) in the grid editor and the preview; stores nothing.
    void PaintCell(int x, int y, std::uint8_t value);
    // Takes the size fields' frame, draws the empty grid and preview, sets the caption and
    // clears the frame.
    void ClearFrame();
    // Loads a picture file into the picture page as "Открыть изображение" does once its dialog
    // has closed: on failure the error box, and the earlier picture stays. The name becomes
    // the one that the open dialog offers next time. True when the picture was loaded.
    bool OpenPicture(const QString& fileName);
    // A picture dropped on the window or named at start: loaded as above; on success the
    // picture page comes to the front and the picture is converted, ready to apply.
    bool DropPicture(const QString& fileName);

public slots:
    void FormCreate();
    void Button1Click();  // "Получить массив"
    void Button2Click();  // "Очистить" and the size group's "Применить"
    void Button3Click();  // "О программе"
    void Button4Click();  // "Очистить текст"
    void Button5Click();  // "Выход"
    void Button7Click();  // "Преобразовать"
    void Button8Click();  // "Открыть изображение"
    void Button9Click();  // "Применить" on the picture page
    void Button10Click(); // "норма"
    void TrackBar1Change();
    void Image1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void Image1MouseMove(Qt::KeyboardModifiers shift, QPoint position);
    void Image1MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Centres the window, framed by `frame`, on the desktop.
    void CentreOnDesktop(const QMargins& frame);
    void BuildDrawingPage();
    void BuildArrayPage();
    void BuildPicturePage();
    void SetTabOrder();
    // The cell under a pointer position, false when the position is off the grid.
    bool CellAt(QPoint position, int& column, int& row) const;
    // Stores and draws one cell with the value of the stroke's button.
    void StrokeCell(int column, int row);

public:
    // Controls, named as in the window's layout.
    QTabWidget* PageControl1;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    QPushButton* Button3;
    QPushButton* Button5;
    OpenDialog OpenDialog1;
    // "Рисунок"
    RasterImage* Image1;
    QPushButton* Button1;
    QPushButton* Button2;
    QFrame* Panel1;
    RasterImage* Image2;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    SpinEdit* SpinEdit1;
    QLabel* Label2;
    SpinEdit* SpinEdit2;
    QPushButton* Button6;
    // "Массив"
    QPlainTextEdit* Memo1;
    QPushButton* Button4;
    // "Вставить изображение"
    QFrame* Panel2;
    RasterImage* Image3;
    QFrame* Panel3;
    RasterImage* Image4;
    QLabel* Label4;
    QSlider* TrackBar1;
    QLabel* Label3;
    QPushButton* Button10;
    QCheckBox* CheckBox1;
    RasterImage* Image_buffer;
    QPushButton* Button8;
    QPushButton* Button7;
    QPushButton* Button9;
    QLabel* Label5;

private:
    rastrel::PixelFrame Pixels_;
    rastrel::ConversionRasters Rasters_;
    std::optional<rastrel::Picture> LoadedPicture_;
    std::uint8_t Painting_ = 0;
    std::uint8_t StrokeButton_ = 0; // 0 left, 1 right, 2 middle
    bool placed_ = false;
    bool framing_ = false; // placed once, waiting for the window manager's frame
};

// The one main window, set as soon as it exists.
extern TForm1* Form1;
