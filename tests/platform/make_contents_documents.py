#!/usr/bin/env python3
"""Writes the documents whose headings and captions the contents tests read:
make_contents_documents.py DIRECTORY

contents/headings.docx  a 2×2 table and a paragraph with a PAGE field first (Word counts 44
    positions before the first heading); headings by style with list numbering ("1",
    "1.1"), by style with a typed number ("2.1.1"), by the paragraph's own outline level
    (level 4, no number); captions typed ("Рисунок 1 – …", "Таблица 1: …") and made with
    SEQ fields of figures and tables; a heading that starts page 2; a typed contents line.
contents/headings.odt   the same kinds in the office's own format (where a paragraph is body
    text whatever its style, and a heading has its level of its own): headings of levels
    1 to 3, with typed numbers and without, number range fields of illustrations and tables, a table of contents the office made (a caption's line in it
    without a page), a heading on page 2.
contents/outline.odt    headings the outline numbers ("1", "1.1", "2"), one of them a heading
    without a number; a numbered list of two items between them.
contents/plain.odt      paragraphs and no heading.
contents/broken.docx    not a document.
"""
import os
import sys
import zipfile

W = 'xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"'
R = 'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"'

TYPES = """<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/><Override PartName="/word/numbering.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.numbering+xml"/></Types>"""
PACKAGE_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>"""
DOCUMENT_RELS = """<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/numbering" Target="numbering.xml"/></Relationships>"""


def word_style(style_id, name, outline=None, numbering_level=None):
    properties = ""
    if numbering_level is not None:
        properties += '<w:numPr><w:ilvl w:val="%d"/><w:numId w:val="1"/></w:numPr>' % numbering_level
    if outline is not None:
        properties += '<w:outlineLvl w:val="%d"/>' % outline
    return ('<w:style w:type="paragraph" w:styleId="%s"><w:name w:val="%s"/><w:basedOn w:val="Normal"/><w:pPr>%s</w:pPr></w:style>'
            % (style_id, name, properties))


STYLES = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:styles %s>'
          '<w:style w:type="paragraph" w:default="1" w:styleId="Normal"><w:name w:val="Normal"/></w:style>'
          '%s%s%s</w:styles>') % (W, word_style("Heading1", "heading 1", 0, 0), word_style("Heading2", "heading 2", 1, 1),
                                  word_style("Subsection", "Подраздел", 2))
LEVEL = ('<w:lvl w:ilvl="%d"><w:start w:val="1"/><w:numFmt w:val="decimal"/><w:lvlText w:val="%s"/>'
         '<w:pPr><w:ind w:left="%d" w:hanging="432"/></w:pPr></w:lvl>')
NUMBERING = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:numbering %s>'
             '<w:abstractNum w:abstractNumId="0"><w:multiLevelType w:val="multilevel"/>%s%s</w:abstractNum>'
             '<w:num w:numId="1"><w:abstractNumId w:val="0"/></w:num></w:numbering>') % (W, LEVEL % (0, "%1", 432), LEVEL % (1, "%1.%2", 576))


def run(text):
    return '<w:r><w:t xml:space="preserve">%s</w:t></w:r>' % text


def field(code, shown):
    return ('<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve">%s</w:instrText></w:r>'
            '<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>%s</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>'
            % (code, shown))


def paragraph(*runs, style=None, outline=None, break_before=False):
    properties = ""
    if style:
        properties += '<w:pStyle w:val="%s"/>' % style
    if break_before:
        properties += "<w:pageBreakBefore/>"
    if outline is not None:
        properties += '<w:outlineLvl w:val="%d"/>' % outline
    return "<w:p>%s%s</w:p>" % ("<w:pPr>%s</w:pPr>" % properties if properties else "", "".join(runs))


def table():
    cells = lambda row: "<w:tr>%s</w:tr>" % "".join("<w:tc>%s</w:tc>" % paragraph(run(text)) for text in row)
    return ('<w:tbl><w:tblGrid><w:gridCol w:w="3000"/><w:gridCol w:w="3000"/></w:tblGrid>%s%s</w:tbl>'
            % (cells(("А1", "Б1")), cells(("А2", "Б2"))))


def write_docx(path, inserted=None):
    """inserted: the text of a paragraph put above the first heading, as an edit after linking would."""
    body = (table()
            + paragraph(run("Страница "), field(" PAGE ", "1"), run(" из отчёта"))
            + (paragraph(run(inserted)) if inserted else "")
            + paragraph(run("Геологическое строение"), style="Heading1")
            + paragraph(run("Текст раздела."))
            + paragraph(run("Стратиграфия"), style="Heading2")
            + paragraph(run("2.1.1 Интрузии"), style="Subsection")
            + paragraph(run("Дайки"), outline=3)
            + paragraph(run("Рисунок 1 – Схема участка"))
            + paragraph(run("Иллюстрация "), field(" SEQ Figure \\* ARABIC ", "3"), run(": Карта"))
            + paragraph(run("Таблица 1: Ресурсы"))
            + paragraph(run("Сводка "), field(" SEQ Table \\* ARABIC ", "2"), run(" — Запасы"))
            + paragraph(run("Методика работ"), style="Heading1", break_before=True)
            + paragraph(run("Рисунок 4 – Схема участка"), '<w:r><w:tab/></w:r>', run("7")))
    document = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<w:document %s %s><w:body>%s<w:sectPr/></w:body></w:document>'
                % (W, R, body))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr("[Content_Types].xml", TYPES, zipfile.ZIP_DEFLATED)
        archive.writestr("_rels/.rels", PACKAGE_RELS, zipfile.ZIP_DEFLATED)
        archive.writestr("word/_rels/document.xml.rels", DOCUMENT_RELS, zipfile.ZIP_DEFLATED)
        archive.writestr("word/document.xml", document, zipfile.ZIP_DEFLATED)
        archive.writestr("word/styles.xml", STYLES, zipfile.ZIP_DEFLATED)
        archive.writestr("word/numbering.xml", NUMBERING, zipfile.ZIP_DEFLATED)


ODF = ('xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
       'xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" '
       'xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" '
       'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
       'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2"')
ODF_MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""
ODF_STYLES = '<?xml version="1.0" encoding="UTF-8"?>\n<office:document-styles %s><office:styles/></office:document-styles>\n' % ODF
ODF_AUTOMATIC = ('<office:automatic-styles><style:style style:name="Break" style:family="paragraph">'
                 '<style:paragraph-properties fo:break-before="page"/></style:style></office:automatic-styles>')


ODF_OUTLINE = ('<text:outline-style style:name="Outline">'
               '<text:outline-level-style text:level="1" style:num-format="1"/>'
               '<text:outline-level-style text:level="2" style:num-format="1" text:display-levels="2"/>'
               '</text:outline-style>')
ODF_LIST = ('<text:list-style style:name="Numbers"><text:list-level-style-number text:level="1" style:num-format="1" style:num-suffix=")"/>'
            '</text:list-style>')


def write_odt(path, body, namespaces=ODF, automatic=ODF_AUTOMATIC, styles=""):
    content = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-content %s>%s<office:body><office:text>%s'
               '</office:text></office:body></office:document-content>\n' % (namespaces, automatic, body))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with zipfile.ZipFile(path, "w") as archive:
        archive.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.text")
        archive.writestr("META-INF/manifest.xml", ODF_MANIFEST, zipfile.ZIP_DEFLATED)
        archive.writestr("content.xml", content, zipfile.ZIP_DEFLATED)
        archive.writestr("styles.xml", ODF_STYLES.replace("<office:styles/>", "<office:styles>%s</office:styles>" % styles),
                         zipfile.ZIP_DEFLATED)


def odt_table():
    cell = lambda text: '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % text
    return ('<table:table table:name="Таблица1"><table:table-column table:number-columns-repeated="2"/>'
            '<table:table-row>%s%s</table:table-row></table:table>' % (cell("А1"), cell("Б1")))


def write_odt_documents(root):
    contents = ('<text:table-of-content text:name="Оглавление"><text:table-of-content-source text:outline-level="3"/>'
                '<text:index-body><text:p>1 Введение<text:tab/>2</text:p>'
                '<text:p>Рисунок 1 – Схема участка</text:p></text:index-body></text:table-of-content>')
    body = (contents + odt_table()
            + '<text:h text:outline-level="1">1 Введение</text:h>'
            + '<text:p>Текст введения.</text:p>'
            + '<text:h text:outline-level="2">1.1. Задачи работ</text:h>'
            + '<text:h text:outline-level="3">Участок Северный</text:h>'
            + '<text:p>Рисунок 1 – Схема участка</text:p>'
            + '<text:p>Иллюстрация <text:sequence text:name="Illustration" text:formula="ooow:Illustration+1" style:num-format="1">2</text:sequence>: Разрез</text:p>'
            + '<text:p>Таблица <text:sequence text:name="Table" text:formula="ooow:Table+1" style:num-format="1">1</text:sequence> – Ресурсы</text:p>'
            + '<text:h text:style-name="Break" text:outline-level="1">Глава 2 Методика</text:h>')
    write_odt(os.path.join(root, "contents", "headings.odt"), body)
    numbered = ('<text:h text:outline-level="1">Введение</text:h>'
                + '<text:list text:style-name="Numbers"><text:list-item><text:p>Первый пункт</text:p></text:list-item>'
                + '<text:list-item><text:p>Второй пункт</text:p></text:list-item></text:list>'
                + '<text:h text:outline-level="2">Задачи работ</text:h>'
                + '<text:h text:outline-level="1" text:is-list-header="true">Без номера</text:h>'
                + '<text:h text:outline-level="1">Методика</text:h>')
    write_odt(os.path.join(root, "contents", "outline.odt"), numbered, styles=ODF_OUTLINE + ODF_LIST)
    write_odt(os.path.join(root, "contents", "plain.odt"), "<text:p>Первый абзац.</text:p><text:p>Рисунки будут позже.</text:p>")
    with open(os.path.join(root, "contents", "broken.docx"), "wb") as broken:
        broken.write(b"PK\x03\x04" + b"\x00" * 26 + b"not a document")


def main():
    root = sys.argv[1]
    write_docx(os.path.join(root, "contents", "headings.docx"))
    write_odt_documents(root)


if __name__ == "__main__":
    main()
