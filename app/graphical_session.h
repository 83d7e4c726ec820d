#pragma once

// False where the window cannot be shown: on a Unix desktop system with neither an X nor a
// Wayland display and no other Qt platform asked for (QT_QPA_PLATFORM or -platform), as in a
// console or over ssh. True everywhere else.
bool HasGraphicalSession(int argc, char** argv);

// One line on standard error saying so, and how to convert pictures without the window.
void ReportNoGraphicalSession();

// Held while the toolkit connects to the graphical session: a display that cannot be reached
// (DISPLAY=:199) ends the program with one line on standard error and exit code 1, instead of
// the toolkit's abort and its lines about platform plugins. The toolkit's messages meanwhile
// are held back, and passed on when the connection succeeds.
class SessionConnectionGuard {
public:
    SessionConnectionGuard();
    ~SessionConnectionGuard();
    SessionConnectionGuard(const SessionConnectionGuard&) = delete;
    SessionConnectionGuard& operator=(const SessionConnectionGuard&) = delete;
};
