#!/usr/bin/env python3
"""Writes the office tests' documents: make_office_documents.py DIRECTORY

text/a.odt    120 paragraphs "строка 001" ... "строка 120" (11 characters each with its
              paragraph break), so an offset tells the line and the line the offset;
text/contents.odt  contents lines "2.1 Геологическое строение<TAB>15" and others;
tables/b.ods  sheets "Лист1" and "Лист2" whose cells A1:J40 hold their own names ("C7").
"""
import os
import sys
import zipfile

MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="{mime}"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""

NAMESPACES = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
              'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
              'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2"')


def write(path, mime, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content %s><office:body>%s'
               '</office:body></office:document-content>\n' % (NAMESPACES, body))
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), mime)  # first and stored, as ODF wants
        archive.writestr("META-INF/manifest.xml", MANIFEST.format(mime=mime), zipfile.ZIP_DEFLATED)
        archive.writestr("content.xml", content, zipfile.ZIP_DEFLATED)


def column(index):
    return "ABCDEFGHIJ"[index]


def main():
    root = sys.argv[1]
    lines = "".join("<text:p>строка %03d</text:p>" % n for n in range(1, 121))
    write(os.path.join(root, "text", "a.odt"), "application/vnd.oasis.opendocument.text",
          "<office:text>%s</office:text>" % lines)
    contents = "".join("<text:p>%s<text:tab/>%d</text:p>" % (title, page) for title, page in (
        ("1 Введение", 3), ("2.1 Геологическое строение", 15), ("2.2 Полезные ископаемые", 27)))
    write(os.path.join(root, "text", "contents.odt"), "application/vnd.oasis.opendocument.text",
          "<office:text>%s</office:text>" % contents)
    sheets = ""
    for name in ("Лист1", "Лист2"):
        rows = "".join(
            "<table:table-row>%s</table:table-row>" % "".join(
                '<table:table-cell office:value-type="string"><text:p>%s%d</text:p></table:table-cell>' % (column(c), r)
                for c in range(10))
            for r in range(1, 41))
        sheets += '<table:table table:name="%s">%s</table:table>' % (name, rows)
    write(os.path.join(root, "tables", "b.ods"), "application/vnd.oasis.opendocument.spreadsheet",
          "<office:spreadsheet>%s</office:spreadsheet>" % sheets)


main()
