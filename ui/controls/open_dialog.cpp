/*
 * Asks for one file name, through the replacement chooser if one is set, otherwise through a Qt
 * file dialog. Execute hands Filter and FileName to whichever is used and writes back only a
 * confirmed choice, so a cancel keeps the earlier name for the next call.
 */
#include "ui/controls/open_dialog.h"

#include <QFileDialog>

namespace {

OpenDialog::Chooser& TestChooser()
{
    // Built on first use, so SetChooser can be called at any point; the one chooser serves every
    // OpenDialog object.
    static OpenDialog::Chooser chooser;
    return chooser;
}

std::optional<QString> AskWithDialog(QWidget* parent, const QString& filter, const QString& fileName)
{
    // "Description|*.ext" is written "Description (*.ext)" for Qt.
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    // "Pictures|*.bmp" becomes "Pictures (*.bmp)"; a filter without a bar goes to Qt unchanged.
    const QString nameFilter =
        bar < 0 ? filter : filter.left(bar) + QStringLiteral(" (") + filter.mid(bar + 1) + QLatin1Char(')');
    QFileDialog dialog(parent);
    dialog.setFileMode(QFileDialog::AnyFile); // a typed name need not exist
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setOption(QFileDialog::ReadOnly, false);
    dialog.setNameFilter(nameFilter);
    // The entry reads as its description alone; the pattern still filters.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setSizeGripEnabled(true);
    if (!fileName.isEmpty())
        dialog.selectFile(fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace

void OpenDialog::SetChooser(Chooser chooser)
{
    TestChooser() = std::move(chooser);
}

bool OpenDialog::Execute(QWidget* parent)
{
    const Chooser& chooser = TestChooser();
    const std::optional<QString> chosen = chooser ? chooser(parent, Filter, FileName)
                                                  : AskWithDialog(parent, Filter, FileName);
    if (!chosen)
        return false;
    FileName = *chosen;
    return true;
}
