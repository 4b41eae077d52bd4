#pragma once

#include <QPlainTextEdit>

// One editor of a list row: number, text, page, file path, page in file or address.
// All but the text hold a single line; a maximum length limits what is typed or pasted.
class TVRichEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit TVRichEdit(int posIndex, QWidget *parent = nullptr);

    int PosIndex() const { return m_posIndex; }
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int maxLength) { m_maxLength = maxLength; }
    bool singleLine() const { return m_posIndex != 2; }

    using QPlainTextEdit::setViewportMargins;

    // Shows a text without treating it as typed.
    void showText(const QString &text);
    // Drops the undo and redo history, as when the editor starts showing another row.
    void forgetEdits() { document()->clearUndoRedoStacks(); }

signals:
    void edited(int posIndex, const QString &text);
    void clicked(int posIndex);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    void showFromStart();
    void onTextChanged();
    void removeLineBreaks();
    void removeExcess();

    int m_posIndex;
    int m_maxLength = 0;
    bool m_showing = false;
};
