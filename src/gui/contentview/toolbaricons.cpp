/*
 * Draws the toolbar's icons in code onto transparent square pixmaps, one drawing routine per kind.
 * Each is scaled from a 32-unit design grid and drawn in a single ink colour.
 */
#include "contentview/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

const QColor Ink(0x24, 0x5E, 0xA8);

void drawArrow(QPainter &painter, int size, qreal angle)
{
    // Translating before rotating turns the arrow about the pixmap's centre. It is drawn pointing
    // up, so 180, −90 and 90 degrees give down, left and right.
    painter.translate(size / 2.0, size / 2.0);
    painter.rotate(angle);
    // Pixels per design unit: a 28-pixel pixmap gives 0.875.
    const qreal s = size / 32.0;
    QPainterPath path;
    path.moveTo(0, -12 * s);
    path.lineTo(10 * s, 0);
    path.lineTo(4 * s, 0);
    path.lineTo(4 * s, 11 * s);
    path.lineTo(-4 * s, 11 * s);
    path.lineTo(-4 * s, 0);
    path.lineTo(-10 * s, 0);
    path.closeSubpath();
    painter.fillPath(path, Ink);
}

void drawGlyph(QPainter &painter, int size, const QString &glyph, bool bold = true)
{
    QFont font(QStringLiteral("Sans Serif"));
    // The glyph is three quarters of the pixmap's height: 24 pixels for a 32-pixel icon.
    font.setPixelSize(size * 3 / 4);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(Ink);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, glyph);
}

void drawLink(QPainter &painter, int size)
{
    const qreal s = size / 32.0;
    painter.setPen(QPen(Ink, 3 * s));
    painter.translate(size / 2.0, size / 2.0);
    // Turns the two overlapping rounded links so they lie on the diagonal.
    painter.rotate(-45);
    painter.drawRoundedRect(QRectF(-13 * s, -5 * s, 15 * s, 10 * s), 5 * s, 5 * s);
    painter.drawRoundedRect(QRectF(-2 * s, -5 * s, 15 * s, 10 * s), 5 * s, 5 * s);
}

void drawSearch(QPainter &painter, int size)
{
    const qreal s = size / 32.0;
    painter.setPen(QPen(Ink, 3 * s));
    painter.drawEllipse(QRectF(5 * s, 5 * s, 15 * s, 15 * s));
    painter.setPen(QPen(Ink, 4 * s, Qt::SolidLine, Qt::RoundCap));
    // The handle starts on the lens rim and has a round cap.
    painter.drawLine(QPointF(18 * s, 18 * s), QPointF(27 * s, 27 * s));
}

// A page whose lines are headings of three levels.
void drawDocument(QPainter &painter, int size)
{
    const qreal s = size / 32.0;
    painter.setPen(QPen(Ink, 2 * s));
    painter.drawRect(QRectF(6 * s, 3 * s, 20 * s, 26 * s));
    painter.setPen(QPen(Ink, 3 * s, Qt::SolidLine, Qt::RoundCap));
    // Indents of 0, 3 and 6 units show the three heading levels; the lines fall 5.5 units apart
    // from y 9.
    const qreal indents[] = {0, 3, 6, 0};
    for (int line = 0; line < 4; ++line)
        painter.drawLine(QPointF((10 + indents[line]) * s, (9 + 5.5 * line) * s), QPointF(22 * s, (9 + 5.5 * line) * s));
}

}

QPixmap ToolbarIcons::pixmap(Kind kind, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap's contents are undefined, so it is cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (kind) {
    case Kind::Up: drawArrow(painter, size, 0); break;
    case Kind::Down: drawArrow(painter, size, 180); break;
    case Kind::Left: drawArrow(painter, size, -90); break;
    case Kind::Right: drawArrow(painter, size, 90); break;
    case Kind::Insert: drawGlyph(painter, size, QStringLiteral("+")); break;
    case Kind::Minus: drawGlyph(painter, size, QStringLiteral("\u2212")); break;
    case Kind::LinkCapture: drawLink(painter, size); break;
    case Kind::TextCapture: drawGlyph(painter, size, QStringLiteral("T"), false); break;
    case Kind::SplitNumber: drawGlyph(painter, size, QStringLiteral("\u2116"), false); break;
    case Kind::Search: drawSearch(painter, size); break;
    case Kind::FillFromDocument: drawDocument(painter, size); break;
    }
    return pixmap;
}

QIcon ToolbarIcons::icon(Kind kind, int size)
{
    // The icon holds just this one pixmap size.
    return QIcon(pixmap(kind, size));
}
