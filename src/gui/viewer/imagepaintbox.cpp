/*
 * Paints one page at a scale, or a message with an optional icon in its place. The widget resizes
 * itself to the scaled page size, or to its parent's size while showing a message, and repaints
 * only the exposed rectangle. Wheel notches and left-button drags are passed on as signals rather
 * than handled here.
 */
#include "viewer/imagepaintbox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QWheelEvent>

#include <cmath>

ImagePaintBox::ImagePaintBox(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("spbImage"));
    // The picture covers what it paints: no background to erase first, no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ImagePaintBox::scaledSize() const
{
    // With no image the size is empty.
    if (m_image.isNull())
        return {};
    // The scale applies to the page's own size, not the image's, because the image may be smaller
    // than the page: a 2000 px wide page at 0.5 is 1000 px wide.
    return QSize(int(std::lround(m_pageSize.width() * m_scale)), int(std::lround(m_pageSize.height() * m_scale)));
}

void ImagePaintBox::setImage(const QImage &image, double scale, QSize pageSize)
{
    m_image = image;
    // An empty page size means the image is the whole page.
    m_pageSize = pageSize.isEmpty() ? image.size() : pageSize;
    m_message.clear();
    m_icon = QPixmap();
    m_scale = scale;
    fitSize();
}

void ImagePaintBox::setScale(double scale)
{
    m_scale = scale;
    fitSize();
}

void ImagePaintBox::setMessage(const QString &message, const QPixmap &icon)
{
    m_image = QImage();
    m_pageSize = QSize();
    m_message = message;
    m_icon = icon;
    fitSize();
}

void ImagePaintBox::clear()
{
    setMessage(QString());
}

void ImagePaintBox::fitSize()
{
    // A page keeps at least a 1 by 1 size; a message fills the parent so it centres in the visible
    // area, and is 1 by 1 without a parent.
    const QSize size = m_image.isNull() ? QSize(1, 1) : scaledSize().expandedTo(QSize(1, 1));
    if (m_image.isNull() && parentWidget())
        resize(parentWidget()->size());
    else
        resize(size);
    update();
}

void ImagePaintBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect exposed = event->rect();
    // Because of WA_OpaquePaintEvent nothing erases the area first, so the exposed part is filled
    // before drawing.
    painter.fillRect(exposed, palette().color(QPalette::Button));
    if (m_image.isNull()) {
        QRect text = rect();
        if (!m_icon.isNull()) {
            const QPoint corner = rect().center() - QPoint(m_icon.width() / 2, m_icon.height() / 2);
            painter.drawPixmap(corner, m_icon);
            // The text starts 8 pixels below the icon.
            text.setTop(corner.y() + m_icon.height() + 8);
        }
        painter.drawText(text.adjusted(12, 0, -12, 0), (m_icon.isNull() ? Qt::AlignCenter : Qt::AlignHCenter | Qt::AlignTop) | Qt::TextWordWrap, m_message);
        return;
    }
    // Only the exposed part is drawn, from the matching part of the image.
    const double perImagePixel = m_scale * m_pageSize.width() / m_image.width();
    // Widget pixels per image pixel: a 2000 px page decoded at 1000 px and shown at 0.5 gives 0.5
    // * 2000 / 1000 = 1.0. Smoothing is used only when the image is shrunk.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, perImagePixel < 1.0);
    // The exposed widget rectangle is mapped back into image coordinates by dividing by that
    // factor.
    const QRectF source(exposed.x() / perImagePixel, exposed.y() / perImagePixel, exposed.width() / perImagePixel,
                        exposed.height() / perImagePixel);
    painter.drawImage(QRectF(exposed), m_image, source);
}

void ImagePaintBox::wheelEvent(QWheelEvent *event)
{
    // 120 units make one notch; smaller deltas round to zero and emit nothing, but the event is
    // still accepted.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0)
        emit wheelTurned(notches, event->position().toPoint());
    event->accept();
}

void ImagePaintBox::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragStart = event->position().toPoint();
}

void ImagePaintBox::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() & Qt::LeftButton)
        emit dragged(event->position().toPoint() - m_dragStart);
}
