/*
 * Hands the first command-line argument to the form as a dropped picture, through a zero timer
 * that is dropped if the form is destroyed before it fires.
 */
#include "ui/start_picture.h"

#include <QFileInfo>
#include <QTimer>

#include "ui/Unit1.h"

QString PictureArgument(const QStringList& arguments)
{
    if (arguments.size() < 2 || arguments.at(1).isEmpty())
        return {};
    return QFileInfo(arguments.at(1)).absoluteFilePath();
}

void OpenPictureAtStart(TForm1* form, const QStringList& arguments)
{
    const QString fileName = PictureArgument(arguments);
    if (fileName.isEmpty())
        return;
    QTimer::singleShot(0, form, [form, fileName] { form->DropPicture(fileName); });
}
