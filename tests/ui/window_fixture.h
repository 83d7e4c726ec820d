#pragma once
// A fresh main window and About dialog for each test, as the program entry makes them.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

#include "ui/About.h"
#include "ui/Unit1.h"
#include "ui/controls/raster_image.h"
#include "ui/controls/spin_edit.h"

struct Windows {
    Windows() : form(std::make_unique<TForm1>()), about(new TAboutBox(form.get())) {}
    std::unique_ptr<TForm1> form;
    TAboutBox* about; // owned by the form
};

inline QColor PixelAt(const RasterImage* image, int x, int y)
{
    return image->Raster().pixelColor(x, y);
}

// Runs `action`, which must open a modal message box, and returns the box's text after
// pressing its OK button. Empty when no box appeared.
template <typename Action>
QString TextOfErrorBox(Action action)
{
    QString text;
    QTimer::singleShot(0, [&text] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            text = box->text();
            box->button(QMessageBox::Ok)->click();
        }
    });
    action();
    return text;
}
