/*
 * A read-only line edit with a trailing "..." action. Triggering the action emits buttonClicked.
 * Each text change scrolls the box back to its start and copies the text into the tooltip.
 */
#include "dialogs/buttonedit.h"

#include <QAction>
#include <QPainter>
#include <QPixmap>

namespace {

QIcon dotsIcon()
{
    // The dots are drawn in black, centred on a transparent 16 by 16 pixmap.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pixmap);
}

}

ButtonEdit::ButtonEdit(const QString &name, QWidget *parent)
    : QLineEdit(parent), m_button(addAction(dotsIcon(), QLineEdit::TrailingPosition))
{
    setObjectName(name);
    setReadOnly(true);
    // The action is named after the box plus "Button", for example "edtXButton" for a box "edtX".
    m_button->setObjectName(name + QStringLiteral("Button"));
    connect(m_button, &QAction::triggered, this, &ButtonEdit::buttonClicked);
    // A long summary shows its beginning.
    connect(this, &QLineEdit::textChanged, this, [this](const QString &text) {
        setCursorPosition(0);
        setToolTip(text);
    });
}
