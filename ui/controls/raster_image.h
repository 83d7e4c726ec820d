#pragma once

#include <QImage>
#include <QWidget>

// An image control holding a fixed raster: drawn on with filled rectangles, one-pixel lines
// and single pixels, shown unscaled from its top-left corner (or stretched to fill the
// control), movable and sizable without touching the raster. Presses and releases are
// reported for the left, right and middle buttons only; from a press until the release every
// move and the release are reported, wherever the pointer goes.
class RasterImage : public QWidget {
    Q_OBJECT
public:
    RasterImage(QWidget* parent, const QRect& geometry);

    // The raster is made at the control's size when first drawn on, and never resized.
    QImage& Raster();
    const QImage& Raster() const;
    void FillRect(const QRect& rect, const QColor& colour);
    // A one-pixel horizontal or vertical line between two points, both included.
    void DrawLine(const QPoint& from, const QPoint& to, const QColor& colour);
    // Replaces the raster's content with `image`, placed at the top left.
    void SetImage(const QImage& image);
    // Show the raster scaled to fill the whole control instead of unscaled.
    void SetStretch(bool stretch);

signals:
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);
    void MouseMove(Qt::KeyboardModifiers shift, QPoint position);
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void EnsureRaster();
    QImage raster_;
    QSize rasterSize_;
    bool stretch_ = false;
};
