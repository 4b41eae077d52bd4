#pragma once

#include "wordstream.h"

// The streams of the Word fixtures (tests/data/office/make_word_documents.py), by the
// counting rules. Each one's last paragraph is a plain one: the body's own section
// properties close the last section without a mark.
namespace WordFixtureStreams {

inline WordStream plainStream()
{
    return WordStream().paragraph(QStringLiteral("Первый абзац.")).paragraph(QStringLiteral("Второй абзац с  двумя пробелами."))
        .paragraph().paragraph(QStringLiteral("  Цель: здесь."));
}

inline WordStream tableStream()
{
    return WordStream().paragraph(QStringLiteral("Глава 1. Общие сведения"))
        .cell(QStringLiteral("А1")).cell(QStringLiteral("Б1")).endRow()
        .paragraph(QStringLiteral("А2")).cell(QStringLiteral("вторая строка")).cell(QStringLiteral("Б2")).endRow()
        .paragraph(QStringLiteral("ЦЕЛЕВОЙ абзац после таблицы."));
}

inline WordStream emptyCellsStream()
{
    return WordStream().cell().cell(QStringLiteral("Б1")).endRow().cell(QStringLiteral("А2")).cell().endRow()
        .paragraph(QStringLiteral("После."));
}

// The inner table's marks count like the outer's; the outer cell's own empty paragraph
// after the inner table is that cell's mark.
inline WordStream nestedStream()
{
    return WordStream().cell(QStringLiteral("Внешняя"))
        .cell(QStringLiteral("в1")).cell(QStringLiteral("в2")).endRow().cell().endRow()
        .paragraph(QStringLiteral("После вложенной."));
}

inline WordStream fieldsStream()
{
    return WordStream()
        .text(QStringLiteral("Страница ")).field(QStringLiteral(" PAGE "), QStringLiteral("1")).paragraph(QStringLiteral(" из отчёта"))
        .paragraph(QStringLiteral("Текст метки"))
        .text(QStringLiteral("См. ")).field(QStringLiteral(" REF Метка \\h "), QStringLiteral("Текст метки")).paragraph(QStringLiteral(" выше."))
        .text(QStringLiteral("Сайт ")).field(QStringLiteral(" HYPERLINK \"http://example.org/\" "), QStringLiteral("пример"))
        .paragraph(QStringLiteral(" тут."))
        .text(QStringLiteral("Всего ")).field(QStringLiteral(" NUMPAGES "), QStringLiteral("1")).paragraph(QStringLiteral(" стр."))
        .text(QStringLiteral("Вложенное ")).mark(u'\x13').text(QStringLiteral(" IF 1 = 1 \"да "))
        .field(QStringLiteral(" PAGE "), QStringLiteral("1")).text(QStringLiteral("\" ")).mark(u'\x14').text(QStringLiteral("да 1")).mark(u'\x15')
        .paragraph(QStringLiteral(" поле."))
        .paragraph(QStringLiteral("ЦЕЛЬ после полей."));
}

// Word keeps a hyperlink as a HYPERLINK field and writes its code itself.
inline WordStream hyperlinkStream()
{
    return WordStream().text(QStringLiteral("Ссылка "))
        .field(QStringLiteral(" HYPERLINK \"http://example.org/\" "), QStringLiteral("на сайт")).text(QStringLiteral(" и "))
        .field(QStringLiteral(" HYPERLINK \\l \"Метка\" "), QStringLiteral("закладку")).paragraph(QStringLiteral("."))
        .paragraph(QStringLiteral("ЦЕЛЬ"));
}

inline WordStream breaksStream()
{
    return WordStream().text(QStringLiteral("До разрыва")).mark(u'\x0c').paragraph(QStringLiteral("после разрыва."))
        .mark(u'\x0c').paragraph(QStringLiteral("Абзац с новой страницы."))
        .text(QStringLiteral("Строка")).mark(u'\x0b').text(QStringLiteral("перенос\tтабуляция.")).mark(u'\r')
        .text(QStringLiteral("Конец раздела.")).mark(u'\x0c') // the section mark ends that paragraph
        .paragraph(QStringLiteral("ЦЕЛЬ в новом разделе."));
}

// The deleted text counts; written without xml:space="preserve", its trailing blank is
// not part of it.
inline WordStream objectsStream()
{
    return WordStream().text(QStringLiteral("Сноска")).mark(u'\x02').text(QStringLiteral(" и рисунок ")).mark(u'\x01')
        .paragraph(QStringLiteral(" в строке."))
        .text(QStringLiteral("Плавающий")).mark(u'\x08').paragraph(QStringLiteral(" рисунок."))
        .text(QStringLiteral("Неразрывный")).mark(u'\x1e').text(QStringLiteral("дефис и мяг")).mark(u'\x1f').paragraph(QStringLiteral("кий."))
        .text(QStringLiteral("Символ \uF0B7 и примечание.")).mark(u'\x05').paragraph()
        .paragraph(QStringLiteral("Правка: удаленовставлено."))
        .paragraph(QStringLiteral("Поле формы за ним."))
        .paragraph(QStringLiteral("ЦЕЛЬ после объектов."));
}

}
