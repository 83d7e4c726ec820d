#pragma once

#include <QString>
#include <QStringList>

class TForm1;

// The picture named on the command line (`rastrel PICTURE`, as a file manager's "Open with"
// runs it): the first argument after the program's name, made absolute from the current
// folder; empty when there is none.
QString PictureArgument(const QStringList& arguments);

// Once the event loop runs after the normal start: loads and converts the picture named in
// `arguments` as a drop does, so that one "Применить" puts it on the grid. A picture that
// cannot be loaded shows its error box over the window, which carries on as started. Does
// nothing without a picture argument.
void OpenPictureAtStart(TForm1* form, const QStringList& arguments);
