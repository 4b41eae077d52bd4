#pragma once

#include <QList>
#include <QString>

// Builds the stream Word counts for a document, by the counting rules, so that a test
// states what it expects in the terms of the rules instead of in raw control characters.
class WordStream
{
public:
    WordStream &text(const QString &value)
    {
        m_stream += value;
        return *this;
    }
    WordStream &paragraph(const QString &value = {}) { return text(value).mark(u'\r'); }
    // A cell's text: its last paragraph ends with the cell mark.
    WordStream &cell(const QString &value = {}) { return text(value).mark(u'\x07'); }
    WordStream &endRow()
    {
        m_rowMarks.append(m_stream.size());
        return mark(u'\x07');
    }
    WordStream &field(const QString &code, const QString &result)
    {
        return mark(u'\x13').text(code).mark(u'\x14').text(result).mark(u'\x15');
    }
    WordStream &mark(char16_t character)
    {
        m_stream += QChar(character);
        return *this;
    }

    const QString &stream() const { return m_stream; }
    const QList<qint64> &rowMarks() const { return m_rowMarks; }
    qint64 length() const { return m_stream.size(); }

private:
    QString m_stream;
    QList<qint64> m_rowMarks;
};
