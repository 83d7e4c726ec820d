#include "ui/controls/group_box.h"

#include <QPainter>
#include <QStyle>

namespace {
constexpr int kCaptionLeft = 8; // where the caption's text starts
constexpr int kCaptionGap = 2;  // bare line on either side of the text
} // namespace

GroupBox::GroupBox(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {}

void GroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect caption(kCaptionLeft, 0, metrics.horizontalAdvance(title()), metrics.height());

    // The etched frame: a light rectangle one pixel down and right, a dark one over it; the
    // caption's place is kept free of both.
    painter.setClipRegion(QRegion(rect()) - caption.adjusted(-kCaptionGap, 0, kCaptionGap, 0));
    const QRect frame(0, top, width() - 2, height() - top - 2); // stroked one pixel wider and taller
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(frame);
    painter.setClipping(false);

    style()->drawItemText(&painter, caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                          isEnabled(), title(), QPalette::WindowText);
}
