#pragma once

#include <QImage>
#include <QWidget>

// The viewer's picture: the page at a scale, drawn only where it is exposed, so that a
// large scan is never copied at full size per zoom step. Without a page it shows a
// message or an icon in its middle.
class ImagePaintBox : public QWidget
{
    Q_OBJECT

public:
    explicit ImagePaintBox(QWidget *parent = nullptr);

    void setImage(const QImage &image, double scale);
    void setScale(double scale);
    void setMessage(const QString &message, const QPixmap &icon = {});
    void clear();

    const QImage &image() const { return m_image; }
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
    double m_scale = 1.0;
    QString m_message;
    QPixmap m_icon;
    QPoint m_dragStart;
};
