#include "contentview/tvrichedit.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QScopedValueRollback>

namespace {

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::ParagraphSeparator
        || c == QChar::LineSeparator;
}

}

TVRichEdit::TVRichEdit(int posIndex, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_posIndex(posIndex)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(singleLine() ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);

    connect(this, &QPlainTextEdit::textChanged, this, &TVRichEdit::onTextChanged);
}

void TVRichEdit::showText(const QString &text)
{
    if (toPlainText() == text)
        return;
    const QScopedValueRollback showing(m_showing, true);
    setPlainText(text);
}

void TVRichEdit::onTextChanged()
{
    if (m_showing)
        return;
    {
        const QScopedValueRollback showing(m_showing, true);
        if (singleLine())
            removeLineBreaks();
        if (m_maxLength > 0 && document()->characterCount() - 1 > m_maxLength)
            removeExcess();
    }
    emit edited(m_posIndex, toPlainText());
}

void TVRichEdit::removeLineBreaks()
{
    const QString text = toPlainText();
    QTextCursor cursor(document());
    for (int i = int(text.size()) - 1; i >= 0; --i) {
        if (isLineBreak(text.at(i))) {
            cursor.setPosition(i);
            cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
}

void TVRichEdit::removeExcess()
{
    // What went over the limit is what was just typed or pasted before the caret.
    const int length = document()->characterCount() - 1;
    const int excess = length - m_maxLength;
    const int caret = textCursor().position();
    const int from = qMax(0, caret - excess);
    QTextCursor cursor(document());
    cursor.setPosition(from);
    cursor.setPosition(qMin(length, from + excess), QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

// The list makes the text editor as tall as its wrapped lines, a line height each; the text's
// own line spacing is a fraction of a pixel more, so after typing, pasting or moving the caret
// the editor would scroll by a line and hide the first one. All lines are there to be shown.
void TVRichEdit::showFromStart()
{
    if (!singleLine())
        verticalScrollBar()->setValue(0);
}

void TVRichEdit::keyPressEvent(QKeyEvent *event)
{
    QPlainTextEdit::keyPressEvent(event);
    showFromStart();
}

void TVRichEdit::inputMethodEvent(QInputMethodEvent *event)
{
    QPlainTextEdit::inputMethodEvent(event);
    showFromStart();
}

void TVRichEdit::insertFromMimeData(const QMimeData *source)
{
    QPlainTextEdit::insertFromMimeData(source);
    showFromStart();
}

void TVRichEdit::mousePressEvent(QMouseEvent *event)
{
    QPlainTextEdit::mousePressEvent(event);
    emit clicked(m_posIndex);
}
