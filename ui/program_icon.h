#pragma once

#include <QIcon>

// The program's icon, 32 x 32 and 16 x 16: the main window's title bar and task bar button
// (the program file and the desktop entry carry the same drawing). Other windows show none.
QIcon ProgramIcon();
