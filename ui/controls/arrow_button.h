#pragma once

#include <QTimer>
#include <QWidget>

// One arrow button of a numeric field. A click of the left button counts when it is released
// over the button; held down, it repeats: first 400 ms after the press, then every 100 ms. It
// is down only while the pointer is over it: moving off draws it raised and skips the repeats
// that fall meanwhile, moving back resumes them on the same beat, timed from the press.
class ArrowButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    ArrowButton(Qt::ArrowType direction, QWidget* parent);

signals:
    void Pressed(); // the left button went down on it
    void Stepped(); // one step: a click, or a repeat while held

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetDown(bool down);

    Qt::ArrowType direction_;
    QTimer repeat_;
    bool held_ = false; // the left button went down here and is not yet released
    bool down_ = false; // held, and the pointer is over the button
};
