#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The file-open dialog: one filter, the file name last chosen offered again, and the path
// returned exactly as picked or typed (no extension added, no check that it exists).
class OpenDialog {
public:
    // Asks for a file; empty when the user cancels.
    using Chooser =
        std::function<std::optional<QString>(QWidget* parent, const QString& filter, const QString& fileName)>;

    explicit OpenDialog(QString filter) : Filter(std::move(filter)) {}

    // Shows the dialog; true when the user confirmed, with FileName set.
    bool Execute(QWidget* parent);

    // Tests replace the dialog with their own chooser; an empty function restores it.
    static void SetChooser(Chooser chooser);

    QString Filter;   // "Description|*.ext"
    QString FileName; // the name last chosen
};
