#pragma once

// False where the window cannot be shown: on a Unix desktop system with neither an X nor a
// Wayland display and no other Qt platform asked for (QT_QPA_PLATFORM or -platform), as in a
// console or over ssh. True everywhere else.
bool HasGraphicalSession(int argc, char** argv);

// One line on standard error saying so, and how to convert pictures without the window.
void ReportNoGraphicalSession();
