#include "ui/controls/default_button.h"

#include <QKeyEvent>

bool IsModifiedEnter(const QKeyEvent* event)
{
    const int key = event->key();
    return (key == Qt::Key_Return || key == Qt::Key_Enter) &&
           (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

DefaultButton::DefaultButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{
    setDefault(true);
}

void DefaultButton::keyPressEvent(QKeyEvent* event)
{
    if (IsModifiedEnter(event)) {
        // Taken here so that the dialog does not press the button in its stead either.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
