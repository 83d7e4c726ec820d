#pragma once

#include <QString>

class QWidget;

// The program's one way to report an error raised inside an event handler: a modal box with
// a stop icon, one OK button and the message, with a full stop appended where the rule adds
// one. The handler has ended by then; the event loop goes on.
void ShowErrorBox(QWidget* parent, const QString& message);
