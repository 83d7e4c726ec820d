// The program entry: the main window, then the hidden About dialog, then the event loop
// until the main window closes.
#include <QApplication>
#include <QIcon>

#include "ui/About.h"
#include "ui/Unit1.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Rastrel"));
    QApplication::setApplicationVersion(QStringLiteral(RASTREL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Velkor"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/rastrel/rastrel-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/rastrel/rastrel-16.png"), QSize(16, 16));
    QApplication::setWindowIcon(icon);

    TForm1 form;
    TAboutBox about(&form);
    form.show();
    return application.exec();
}
