/*
 * The press sets held_ and starts the one timer, moves change only down_, and the release clears
 * both and stops the timer. Timer ticks and the release end in the same Stepped signal, so a
 * listener cannot tell a click from a repeat. Painting depends on down_ alone.
 */
#include "ui/controls/arrow_button.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

ArrowButton::ArrowButton(Qt::ArrowType direction, QWidget* parent) : QWidget(parent), direction_(direction)
{
    setFocusPolicy(Qt::NoFocus);
    repeat_.setSingleShot(false);
    repeat_.setTimerType(Qt::PreciseTimer); // a steady beat
    // The repeats keep the pace set by the press for as long as the button is held; one that
    // falls while the pointer is off the button is skipped.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        // The press starts the timer with 400 ms and the first tick shortens it to 100 ms, so
        // ticks fall at about 400, 500 and 600 ms.
        repeat_.setInterval(kRepeatMs);
        if (down_)
            emit Stepped();
    });
}

void ArrowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton panel;
    panel.initFrom(this);
    panel.state |= down_ ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = rect().adjusted(3, 2, -3, -2);
    style()->drawPrimitive(direction_ == Qt::UpArrow ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                           &arrow, &painter, this);
}

void ArrowButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    held_ = true;
    emit Pressed();
    repeat_.start(kFirstRepeatMs);
    SetDown(true);
}

void ArrowButton::mouseMoveEvent(QMouseEvent* event)
{
    if (held_)
        SetDown(rect().contains(event->position().toPoint()));
}

void ArrowButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !held_)
        return;
    held_ = false;
    repeat_.stop();
    SetDown(false);
    // The release adds its own step even after repeats: held for 550 ms, the ticks at 400 and 500
    // ms and the release make three.
    if (rect().contains(event->position().toPoint()))
        emit Stepped();
}

void ArrowButton::SetDown(bool down)
{
    if (down == down_)
        return;
    down_ = down;
    update();
}
