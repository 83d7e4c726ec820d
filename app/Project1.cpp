// The program entry: the main window, then the hidden About dialog, then the event loop
// until the main window closes. A picture named on the command line is opened once the
// window is up.
#include <QApplication>
#include <QLocale>

#include "app/graphical_session.h"
#include "ui/About.h"
#include "ui/Unit1.h"
#include "ui/start_picture.h"
#include "ui/toolkit_translations.h"

int main(int argc, char** argv)
{
    if (!HasGraphicalSession(argc, argv)) {
        ReportNoGraphicalSession();
        return 1;
    }
    QApplication application(argc, argv);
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
