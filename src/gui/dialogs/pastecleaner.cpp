/*
 * Watches one plain-text box for the Ctrl+V shortcut and, when V is released, replaces the box's
 * text with its StripPasteChars form.
 */
#include "dialogs/pastecleaner.h"

#include "model/partytexts.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

// Parented to the box, so the filter is deleted with it and install needs no owner.
PasteCleaner::PasteCleaner(QPlainTextEdit *box) : QObject(box), m_box(box)
{
    box->installEventFilter(this);
}

void PasteCleaner::install(QPlainTextEdit *box)
{
    new PasteCleaner(box);
}

bool PasteCleaner::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_V && (key->modifiers() & Qt::ControlModifier))
            m_pasting = true;
    } else if (event->type() == QEvent::KeyRelease && m_pasting) {
        auto *key = static_cast<QKeyEvent *>(event);
        // By the release the pasted text is already in the box, because this filter passes the
        // press on; auto-repeated releases are skipped.
        if (key->key() == Qt::Key_V && !key->isAutoRepeat()) {
            m_pasting = false;
            const QString text = m_box->toPlainText();
            const QString clean = StripPasteChars(text);
            // The text is reset only when something was stripped, which also puts the cursor at
            // the end.
            if (clean != text) {
                m_box->setPlainText(clean);
                m_box->moveCursor(QTextCursor::End);
            }
        }
    }
    return false;
}
