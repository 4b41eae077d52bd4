#!/usr/bin/env python3
"""Writes the office tests' documents: make_office_documents.py DIRECTORY [print]

text/a.odt    120 paragraphs "строка 001" ... "строка 120" (11 characters each with its
              paragraph break), so an offset tells the line and the line the offset;
text/contents.odt  contents lines "2.1 Геологическое строение<TAB>15" and others;
tables/b.ods  sheets "Лист1" and "Лист2" whose cells A1:J40 hold their own names ("C7");
text/words.docx    a heading, a 2×2 table, a paragraph with a PAGE field, a long target paragraph,
              a paragraph broken by a page break and a last one: in Word's positions the heading
              takes 0-23, the table 24-37 (cell and row marks), the field's paragraph 38-67, the
              target 68-1298, "Перед разрывом" 1299, the break 1313, "После разрыва" 1314 (page 2)
              and "Последний абзац" 1328. tests/platform/data/words.doc is this file converted
              to .doc by the office once (soffice --convert-to doc), committed;
text/tablefirst.docx  the same 2×2 table first, then the paragraph "После таблицы".

With "print", the print version's documents instead:
text/three.odt  three pages, each starting with a page break;
tables/book.ods a visible sheet of one page, a visible sheet of four pages (row breaks)
                and a hidden sheet.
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
              'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
              'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
              'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
              'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2"')


def write(path, mime, body, styles=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content %s>%s<office:body>%s'
               '</office:body></office:document-content>\n' % (NAMESPACES, styles, body))
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), mime)  # first and stored, as ODF wants
        archive.writestr("META-INF/manifest.xml", MANIFEST.format(mime=mime), zipfile.ZIP_DEFLATED)
        archive.writestr("content.xml", content, zipfile.ZIP_DEFLATED)


WORD_TARGET = "Целевой абзац отчёта, в который щёлкают. " * 30
WORD_DOCUMENT = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>{body}<w:sectPr/></w:body></w:document>"""
WORD_TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/></Types>"""
WORD_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>"""


def word_paragraph(*runs):
    return "<w:p>%s</w:p>" % "".join(runs)


def word_run(text):
    return '<w:r><w:t xml:space="preserve">%s</w:t></w:r>' % text


def word_table():
    cells = lambda row: "<w:tr>%s</w:tr>" % "".join("<w:tc>%s</w:tc>" % word_paragraph(word_run(text)) for text in row)
    return ('<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>%s%s</w:tbl>'
            % (cells(("А1", "Б1")), cells(("А2", "Б2"))))


def write_word_package(path, body):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr("[Content_Types].xml", WORD_TYPES, zipfile.ZIP_DEFLATED)
        archive.writestr("_rels/.rels", WORD_RELS, zipfile.ZIP_DEFLATED)
        archive.writestr("word/document.xml", WORD_DOCUMENT.format(body=body), zipfile.ZIP_DEFLATED)


def write_word_document(path):
    table = word_table()
    field = ('<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGE </w:instrText></w:r>'
             '<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>')
    body = (word_paragraph(word_run("Глава 1. Общие сведения")) + table
            + word_paragraph(word_run("Страница "), field, word_run(" из отчёта"))
            + word_paragraph(word_run(WORD_TARGET))
            + word_paragraph(word_run("Перед разрывом"), '<w:r><w:br w:type="page"/></w:r>', word_run("После разрыва"))
            + word_paragraph(word_run("Последний абзац")))
    write_word_package(path, body)


def column(index):
    return "ABCDEFGHIJ"[index]


STYLES = ('<office:automatic-styles>'
          '<style:style style:name="Break" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/></style:style>'
          '<style:style style:name="RowBreak" style:family="table-row"><style:table-row-properties fo:break-before="page"/></style:style>'
          '<style:style style:name="Hidden" style:family="table"><style:table-properties table:display="false"/></style:style>'
          '</office:automatic-styles>')


def write_print_documents(root):
    pages = "".join('<text:p%s>Страница %d</text:p>' % (' text:style-name="Break"' if n > 1 else "", n) for n in (1, 2, 3))
    write(os.path.join(root, "text", "three.odt"), "application/vnd.oasis.opendocument.text",
          "<office:text>%s</office:text>" % pages, STYLES)
    one = '<table:table table:name="Один"><table:table-row><table:table-cell office:value-type="string"><text:p>1</text:p></table:table-cell></table:table-row></table:table>'
    four = '<table:table table:name="Четыре">%s</table:table>' % "".join(
        '<table:table-row%s><table:table-cell office:value-type="string"><text:p>%d</text:p></table:table-cell></table:table-row>'
        % (' table:style-name="RowBreak"' if n > 1 else "", n) for n in (1, 2, 3, 4))
    hidden = '<table:table table:name="Скрытый" table:style-name="Hidden"><table:table-row><table:table-cell office:value-type="string"><text:p>x</text:p></table:table-cell></table:table-row></table:table>'
    write(os.path.join(root, "tables", "book.ods"), "application/vnd.oasis.opendocument.spreadsheet",
          "<office:spreadsheet>%s%s%s</office:spreadsheet>" % (one, four, hidden), STYLES)


def main():
    root = sys.argv[1]
    if len(sys.argv) > 2 and sys.argv[2] == "print":
        write_print_documents(root)
        return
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
    write_word_document(os.path.join(root, "text", "words.docx"))
    write_word_package(os.path.join(root, "text", "tablefirst.docx"), word_table() + word_paragraph(word_run("После таблицы")))


# Imported by the print benchmark for its helpers: the documents are written only when run.
if __name__ == "__main__":
    main()
