#pragma once

#include <QGroupBox>

// A group box with the classic look the window's layout is measured for: an etched frame whose
// top line runs through the middle of the caption's height, the caption breaking that line
// near its left end, and the client area below the line left to the controls placed in it.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
