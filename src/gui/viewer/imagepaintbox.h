#pragma once

#include <QImage>
#include <QWidget>

// The viewer's picture: the page at a scale, drawn only where it is exposed, so that a
// large scan is never copied at full size per zoom step. The image may hold the page at
// fewer pixels than the page has (the decoder sends it as large as it is shown); the
// scale is always of the page's own pixels. Without a page it shows a message or an
// icon in its middle.
class ImagePaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePaintBox(QWidget *parent = nullptr);

    // pageSize: the page's own size; empty: the image's.
    void setImage(const QImage &image, double scale, QSize pageSize = {});
    void setScale(double scale);
    void setMessage(const QString &message, const QPixmap &icon = {});
    void clear();

    const QImage &image() const { return m_image; }
    QSize pageSize() const { return m_pageSize; }
    double scale() const { return m_scale; }
    QString message() const { return m_message; }
    // The size the page takes at the scale.
    QSize scaledSize() const;

signals:
    void wheelTurned(int notches, QPoint position);
    void dragged(QPoint delta);

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void fitSize();

    QImage m_image;
    QSize m_pageSize;
    double m_scale = 1.0;
    QString m_message;
    QPixmap m_icon;
    QPoint m_dragStart;
};
