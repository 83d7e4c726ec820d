/*
 * Blocks the caller in a nested event loop until the box is closed; the text passes through
 * WithFullStop as UTF-8 first.
 */
#include "ui/controls/error_box.h"

#include <QApplication>
#include <QMessageBox>

#include "core/platform/error_text.h"

void ShowErrorBox(QWidget* parent, const QString& message)
{
    const QString shown = QString::fromStdString(rastrel::WithFullStop(message.toStdString()));
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), shown, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.exec();
}
