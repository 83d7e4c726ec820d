#pragma once

#include <QFont>

// The window font: a sans-serif user-interface font 11 pixels high ("MS Sans Serif" where
// there is one).
QFont WindowFont();
// The memo's font: a monospaced font 11 pixels high ("Courier New" where there is one).
QFont MemoFont();
