/*
 * Keeps the picture in an image of its own and copies it to the screen in paintEvent. Drawing
 * calls change raster_ first and then ask for a repaint. The image is created white on first
 * access, at the size given to the constructor, so a later resize of the control does not affect
 * it.
 */
#include "ui/controls/raster_image.h"

#include <QMouseEvent>
#include <QPainter>

RasterImage::RasterImage(QWidget* parent, const QRect& geometry) : QWidget(parent), rasterSize_(geometry.size())
{
    setGeometry(geometry);
}

void RasterImage::EnsureRaster()
{
    if (raster_.isNull()) {
        raster_ = QImage(rasterSize_, QImage::Format_RGB32);
        raster_.fill(Qt::white);
    }
}

QImage& RasterImage::Raster()
{
    // Writing through the returned reference asks for no repaint; the caller has to call update()
    // itself.
    EnsureRaster();
    return raster_;
}

const QImage& RasterImage::Raster() const
{
    // Reading may come before any drawing, so this overload creates the raster too and a reader
    // gets a white image, not a null one.
    const_cast<RasterImage*>(this)->EnsureRaster();
    return raster_;
}

void RasterImage::FillRect(const QRect& rect, const QColor& colour)
{
    EnsureRaster();
    const QRect clipped = rect.intersected(raster_.rect());
    if (clipped.isEmpty())
        return;
    QPainter painter(&raster_);
    painter.fillRect(clipped, colour);
    // Unscaled, raster and control coordinates agree and the changed part is enough; stretched,
    // they differ, so the whole control is repainted.
    if (stretch_)
        update();
    else
        update(clipped);
}

void RasterImage::DrawLine(const QPoint& from, const QPoint& to, const QColor& colour)
{
    FillRect(QRect(from, to).normalized(), colour);
}

void RasterImage::SetImage(const QImage& image)
{
    EnsureRaster();
    QPainter painter(&raster_);
    // Source mode copies instead of blending, so the old content does not show through transparent
    // parts of the image.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, image);
    update();
}

void RasterImage::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

void RasterImage::paintEvent(QPaintEvent* event)
{
    // Painting does not create the raster; until the first access nothing is drawn here.
    if (raster_.isNull())
        return;
    QPainter painter(this);
    if (stretch_) {
        painter.drawImage(rect(), raster_);
        return;
    }
    const QRect area = event->rect().intersected(raster_.rect());
    painter.drawImage(area.topLeft(), raster_, area);
}

namespace {

// Only the three buttons of a classic mouse are reported: back, forward and the other extra
// buttons are meant for the system's own navigation, not for drawing.
bool Reported(Qt::MouseButton button)
{
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace

void RasterImage::mousePressEvent(QMouseEvent* event)
{
    if (Reported(event->button()))
        emit MouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void RasterImage::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(event->modifiers(), event->position().toPoint());
}

void RasterImage::mouseReleaseEvent(QMouseEvent* event)
{
    if (Reported(event->button()))
        emit MouseUp(event->button(), event->modifiers(), event->position().toPoint());
}
