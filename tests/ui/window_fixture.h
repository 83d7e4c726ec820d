#pragma once
// A fresh main window and About dialog for each test, as the program entry makes them.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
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
    bool Show()
    {
        form->show();
        return QTest::qWaitForWindowExposed(form.get());
    }
    std::unique_ptr<TForm1> form;
    TAboutBox* about; // owned by the form
};

// Types a frame size into the size fields and presses the size group's "Применить".
inline void ApplyFrameSize(TForm1* form, const QString& width, const QString& height)
{
    form->SpinEdit1->Edit()->setText(width);
    form->SpinEdit2->Edit()->setText(height);
    form->Button6->click();
}

inline QColor PixelAt(const RasterImage* image, int x, int y)
{
    return image->Raster().pixelColor(x, y);
}

// Calls `whileOpen` once a visible top-level widget of type T exists (a modal box opened by
// `action`), then runs `action` to its end. Gives up after five seconds.
template <typename T, typename Open, typename WhileOpen>
void WithModal(Open action, WhileOpen whileOpen)
{
    auto* poll = new QTimer;
    int tries = 0;
    QObject::connect(poll, &QTimer::timeout, [poll, &tries, &whileOpen] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* modal = qobject_cast<T*>(widget); modal && modal->isVisible()) {
                poll->stop();
                poll->deleteLater();
                // The application's own active window, not the platform's word: on Windows a
                // dialog counts as active while its owner still is, until the activation arrives.
                if (QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }))
                    whileOpen(modal);
                else
                    modal->close(); // never active: the test fails instead of waiting for ever
                return;
            }
        }
        if (++tries > 500) {
            poll->stop();
            poll->deleteLater();
        }
    });
    QPointer<QTimer> alive(poll);
    poll->start(10);
    action();
    delete alive.data(); // no box came: stop looking before the captures go out of scope
}

// Runs `action`, which may open the error box, and returns the box's text after pressing
// its OK button; empty when no box appeared.
template <typename Action>
QString TextOfErrorBox(Action action)
{
    QString text;
    WithModal<QMessageBox>(action, [&text](QMessageBox* box) {
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    return text;
}
