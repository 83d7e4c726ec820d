// The program entry: --help and --version answered without a window, then the main window,
// the hidden About dialog and the event loop until the main window closes. A picture named on
// the command line is opened once the window is up.
#include <QApplication>
#include <QLocale>
#include <optional>

#include "app/command_line.h"
#include "app/graphical_session.h"
#include "ui/About.h"
#include "ui/Unit1.h"
#include "ui/start_picture.h"
#include "ui/toolkit_translations.h"

int main(int argc, char** argv)
{
    if (PrintedHelpOrVersion(argc, argv))
        return 0;
    if (!HasGraphicalSession(argc, argv)) {
        ReportNoGraphicalSession();
        return 1;
    }
    std::optional<SessionConnectionGuard> connecting(std::in_place);
    QApplication application(argc, argv);
    connecting.reset();
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    QApplication::setApplicationVersion(QStringLiteral(RASTREL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Velkor"));
    // Ties the windows to the installed desktop entry (and its icon) on desktops that ask.
    QGuiApplication::setDesktopFileName(QStringLiteral("rastrel"));
    InstallToolkitTranslations(QLocale::system());

    TForm1 form;
    TAboutBox about(&form);
    form.show();
    OpenPictureAtStart(&form, QApplication::arguments());
    return application.exec();
}
