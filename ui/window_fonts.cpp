#include "ui/window_fonts.h"

#include <QStringList>

namespace {

// The first family is the one the layout was measured with; the next ones have close metrics.
QFont PixelFont(const QStringList& families, QFont::StyleHint hint)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(hint);
    font.setPixelSize(11);
    return font;
}

} // namespace

QFont WindowFont()
{
    return PixelFont({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
                     QFont::SansSerif);
}

QFont MemoFont()
{
    return PixelFont({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")}, QFont::Monospace);
}
