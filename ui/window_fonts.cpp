#include "ui/window_fonts.h"

namespace {

QFont PixelFont(const char* family, QFont::StyleHint hint)
{
    QFont font(QString::fromLatin1(family));
    font.setStyleHint(hint);
    font.setPixelSize(11);
    return font;
}

} // namespace

QFont WindowFont()
{
    return PixelFont("MS Sans Serif", QFont::SansSerif);
}

QFont MemoFont()
{
    return PixelFont("Courier New", QFont::Monospace);
}
