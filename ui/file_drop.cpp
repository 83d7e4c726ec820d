#include "ui/file_drop.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QWidget>

QString DraggedLocalFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return {};
    return urls.constFirst().toLocalFile();
}

FileDropTarget::FileDropTarget(QWidget* window, std::function<void(const QString&)> open)
    : QObject(window), window_(window), open_(std::move(open))
{
    window->setAcceptDrops(true);
    // The window's text fields take drops of their own and would see the drag first; watching
    // at the application's level covers them all, made before or after this.
    QCoreApplication::instance()->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return false;
    const auto* control = qobject_cast<const QWidget*>(watched);
    if (!control || control->window() != window_)
        return false;

    auto* drop = static_cast<QDropEvent*>(event);
    const QString fileName = DraggedLocalFile(drop->mimeData());
    if (fileName.isEmpty() || !(drop->possibleActions() & Qt::CopyAction)) {
        if (watched != window_)
            return false; // a text field's own drag
        drop->ignore();
        return true;
    }
    drop->setDropAction(Qt::CopyAction);
    drop->accept();
    if (type == QEvent::Drop)
        QTimer::singleShot(0, window_, [open = open_, fileName] { open(fileName); });
    return true;
}
