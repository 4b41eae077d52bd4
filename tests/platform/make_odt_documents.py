#!/usr/bin/env python3
"""Writes .odt files whose pieces the file reader must read as the office does:
make_odt_documents.py CONVERTED_DIRECTORY OUTPUT_DIRECTORY

objects-plain.odt  objects.odt as the office converted it (a footnote, a picture as a character
    and one anchored at a character, a comment, soft hyphens), without its tracked changes and
    its content control.
blocks.odt         a list, a section, a line break, a tab, runs of spaces, a paragraph-anchored frame,
    an empty paragraph and an empty table cell.
spaces.odt         content.xml written with line ends and indentation inside paragraphs, runs of
    spaces and tabs in character data, spaces beside text:s and text:tab, and a paragraph style
    whose name styles.xml gives to an automatic style (of its headers) that starts a page.
repeated.odt       a table with a repeated row, which the reader leaves to the office.
"""
import os
import re
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_contents_documents import ODF, write_odt  # noqa: E402


def rewrite(source, target, change):
    with zipfile.ZipFile(source) as original, zipfile.ZipFile(target, "w") as copy:
        for item in original.infolist():
            data = original.read(item.filename)
            if item.filename == "content.xml":
                data = change(data.decode("utf-8")).encode("utf-8")
            copy.writestr(item, data)


def rewrite_member(path, member, text):
    with zipfile.ZipFile(path) as original:
        items = [(item, original.read(item.filename)) for item in original.infolist()]
    with zipfile.ZipFile(path, "w") as copy:
        for item, data in items:
            copy.writestr(item, text.encode("utf-8") if item.filename == member else data)


def plain_objects(text):
    text = re.sub(r"<text:tracked-changes.*?</text:tracked-changes>", "", text, flags=re.S)
    text = re.sub(r"<text:change[^>]*/>", "", text)
    return re.sub(r"</?loext:content-control[^>]*>", "", text)


BODY = ('<text:p>Первый<text:line-break/>перенос<text:tab/>табуляция<text:s text:c="3"/>пробелы.</text:p>'
        '<text:p/>'
        '<text:list><text:list-item><text:p>Пункт один</text:p></text:list-item>'
        '<text:list-item><text:p>Пункт два</text:p><text:list><text:list-item><text:p>Вложенный</text:p></text:list-item></text:list>'
        '</text:list-item></text:list>'
        '<text:section text:name="Раздел1"><text:p>В разделе</text:p></text:section>'
        '<text:p>Абзац с рамкой<draw:frame text:anchor-type="paragraph" svg:width="1cm" svg:height="1cm">'
        '<draw:text-box><text:p>В рамке</text:p></draw:text-box></draw:frame></text:p>'
        '<table:table table:name="Т1"><table:table-column table:number-columns-repeated="2"/>'
        '<table:table-row><table:table-cell><text:p>А</text:p></table:table-cell><table:table-cell><text:p/></table:table-cell></table:table-row>'
        '<table:table-row><table:table-cell><text:p>В</text:p><text:p>В2</text:p></table:table-cell>'
        '<table:table-cell><text:p>Г</text:p></table:table-cell></table:table-row></table:table>'
        '<text:p>Конец.</text:p>')
NAMESPACES = ODF + (' xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"'
                    ' xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"')


SPACES_BODY = """
<text:p>
    Отступ  и   пробелы
    <text:span>в  пролете</text:span>
</text:p>
<text:p text:style-name="P1">  Ведущие<text:s text:c="2"/> пробелы <text:tab/> и табуляция		конец  </text:p>
<text:p>Конец.</text:p>
"""
HEADER_STYLES = ('<?xml version="1.0" encoding="UTF-8"?>\n<office:document-styles %s><office:styles/><office:automatic-styles>'
                 '<style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:break-before="page"/></style:style>'
                 '</office:automatic-styles></office:document-styles>\n') % ODF
REPEATED_BODY = ('<table:table table:name="Т1"><table:table-column/><table:table-row table:number-rows-repeated="2">'
                 '<table:table-cell><text:p/></table:table-cell></table:table-row></table:table><text:p>После таблицы.</text:p>')


def main():
    converted, output = sys.argv[1:3]
    rewrite(os.path.join(converted, "objects.odt"), os.path.join(output, "objects-plain.odt"), plain_objects)
    write_odt(os.path.join(output, "blocks.odt"), BODY, NAMESPACES, "")
    spaces = os.path.join(output, "spaces.odt")
    write_odt(spaces, SPACES_BODY, NAMESPACES, '<office:automatic-styles><style:style style:name="P1" style:family="paragraph"/>'
              '</office:automatic-styles>')
    rewrite_member(spaces, "styles.xml", HEADER_STYLES)
    write_odt(os.path.join(output, "repeated.odt"), REPEATED_BODY, NAMESPACES, "")


if __name__ == "__main__":
    main()
