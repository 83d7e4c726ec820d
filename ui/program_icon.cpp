/*
 * Registers both sizes so that Qt can choose the fitting one.
 */
#include "ui/program_icon.h"

QIcon ProgramIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/rastrel/rastrel-32.png"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/rastrel/rastrel-16.png"), QSize(16, 16));
    return icon;
}
