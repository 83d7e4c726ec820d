#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QMimeData;
class QWidget;

// The local file that a drag brings: its first URL, when that names a local file; empty for
// anything else (text, web addresses, no URL at all).
QString DraggedLocalFile(const QMimeData* data);

// Makes a whole window the drop target for local files, over its text fields too, which
// would otherwise take the dropped file's name as text. The drag shows the copy cursor only
// for a local file; other drags are refused by the window and left to the text fields.
// `open` runs once the drop has ended, so that the program that dragged is not held up by
// whatever the window shows meanwhile (an error box, for instance).
class FileDropTarget : public QObject {
    Q_OBJECT
public:
    FileDropTarget(QWidget* window, std::function<void(const QString& fileName)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(const QString&)> open_;
};
