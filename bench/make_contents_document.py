#!/usr/bin/env python3
"""Writes a text document of a report about 300 pages long: make_contents_document.py OUT.odt

200 headings of levels 1 to 3 with typed numbers, each followed by body paragraphs of about
500 characters; after every second heading a figure caption ("Рисунок N – …") or a table
caption ("Таблица N – …"), 100 captions in all.
"""
import sys
import zipfile

NAMESPACES = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
              'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"')
MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""
WORDS = ("порода", "разрез", "скважина", "интервал", "опробование", "содержание", "золото", "кварц", "жила", "зона",
         "участок", "профиль", "мощность", "простирание", "падение", "контакт", "свита", "горизонт")


def paragraph(seed):
    words = [WORDS[(seed * 7 + i * 3) % len(WORDS)] for i in range(70)]
    return "<text:p>%s.</text:p>" % " ".join(words).capitalize()


def main():
    parts = []
    numbers = [0, 0, 0]
    figures = tables = 0
    for heading in range(200):
        level = (0, 1, 1, 2)[heading % 4] if heading else 0
        numbers[level] += 1
        for deeper in range(level + 1, 3):
            numbers[deeper] = 0
        number = ".".join(str(n) for n in numbers[:level + 1])
        parts.append('<text:h text:outline-level="%d">%s Раздел %d</text:h>' % (level + 1, number, heading + 1))
        for body in range(12):
            parts.append(paragraph(heading * 12 + body))
        if heading % 2 == 1:
            if heading % 4 == 1:
                figures += 1
                parts.append("<text:p>Рисунок %d – Схема участка %d</text:p>" % (figures, figures))
            else:
                tables += 1
                parts.append("<text:p>Таблица %d – Результаты опробования %d</text:p>" % (tables, tables))
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content %s><office:body><office:text>%s'
               '</office:text></office:body></office:document-content>\n' % (NAMESPACES, "".join(parts)))
    with zipfile.ZipFile(sys.argv[1], "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text")
        archive.writestr("META-INF/manifest.xml", MANIFEST, zipfile.ZIP_DEFLATED)
        archive.writestr("content.xml", content, zipfile.ZIP_DEFLATED)


main()
