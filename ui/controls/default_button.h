#pragma once

#include <QPushButton>

class QKeyEvent;

// Return or the keypad's Enter with Shift, Ctrl or Alt held: not the Enter that presses a
// dialog's default button.
bool IsModifiedEnter(const QKeyEvent* event);

// A dialog's default push button. Qt's button takes Enter with any modifier held; here Shift,
// Ctrl and Alt with Enter leave it alone, as the desktop the layout comes from does. Space
// and clicks press it as any button.
class DefaultButton : public QPushButton {
    Q_OBJECT
public:
    DefaultButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
