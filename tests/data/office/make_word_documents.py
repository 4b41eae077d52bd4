#!/usr/bin/env python3
"""Writes the small Word documents the position tests read, and their .doc copies.

    make_word_documents.py [--doc]

The .docx files are written by hand, part by part, so that each one holds exactly
the constructs a test counts. With --doc, each is also converted to .doc by a
headless LibreOffice with a profile of its own; the .doc files are committed, so
the tests never need an office.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import zipfile
import zlib
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

W = 'http://schemas.openxmlformats.org/wordprocessingml/2006/main'
R = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'
NAMESPACES = (
    f'xmlns:w="{W}" xmlns:r="{R}" '
    'xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" '
    'xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" '
    'xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" '
    'xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" '
    'xmlns:v="urn:schemas-microsoft-com:vml"'
)
REL_BASE = 'http://schemas.openxmlformats.org/officeDocument/2006/relationships'


def run(text):
    return f'<w:r><w:t xml:space="preserve">{text}</w:t></w:r>'


def para(*parts, props=''):
    return f'<w:p>{props}{"".join(parts)}</w:p>'


def cell(*paragraphs):
    return f'<w:tc><w:tcPr><w:tcW w:w="2000" w:type="dxa"/></w:tcPr>{"".join(paragraphs)}</w:tc>'


def table(*rows):
    grid = '<w:tblGrid><w:gridCol w:w="2000"/><w:gridCol w:w="2000"/></w:tblGrid>'
    body = ''.join(f'<w:tr>{"".join(cells)}</w:tr>' for cells in rows)
    return f'<w:tbl><w:tblPr><w:tblW w:w="4000" w:type="dxa"/></w:tblPr>{grid}{body}</w:tbl>'


def field(code, result):
    """A field written with field characters: begin, code, separate, result, end."""
    return (f'<w:r><w:fldChar w:fldCharType="begin"/></w:r>'
            f'<w:r><w:instrText xml:space="preserve">{code}</w:instrText></w:r>'
            f'<w:r><w:fldChar w:fldCharType="separate"/></w:r>'
            f'{result}'
            f'<w:r><w:fldChar w:fldCharType="end"/></w:r>')


def nested_field():
    """IF whose code holds a PAGE field; its result is "да 1"."""
    code = lambda text: f'<w:r><w:instrText xml:space="preserve">{text}</w:instrText></w:r>'
    mark = lambda kind: f'<w:r><w:fldChar w:fldCharType="{kind}"/></w:r>'
    return (mark('begin') + code(' IF 1 = 1 "да ') + field(' PAGE ', run('1')) + code('" ')
            + mark('separate') + run('да 1') + mark('end'))


def drawing(kind, rel_id, number):
    extent = '<wp:extent cx="360000" cy="360000"/>'
    graphic = (
        '<a:graphic><a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">'
        f'<pic:pic><pic:nvPicPr><pic:cNvPr id="{number}" name="Рисунок {number}"/><pic:cNvPicPr/></pic:nvPicPr>'
        f'<pic:blipFill><a:blip r:embed="{rel_id}"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>'
        '<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="360000" cy="360000"/></a:xfrm>'
        '<a:prstGeom prst="rect"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>'
        '</a:graphicData></a:graphic>')
    properties = f'<wp:docPr id="{number}" name="Рисунок {number}"/>'
    if kind == 'inline':
        return f'<w:r><w:drawing><wp:inline>{extent}{properties}{graphic}</wp:inline></w:drawing></w:r>'
    return ('<w:r><w:drawing><wp:anchor distT="0" distB="0" distL="0" distR="0" simplePos="0" relativeHeight="1" '
            'behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>'
            '<wp:positionH relativeFrom="column"><wp:posOffset>0</wp:posOffset></wp:positionH>'
            '<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>'
            f'{extent}<wp:wrapSquare wrapText="bothSides"/>{properties}{graphic}</wp:anchor></w:drawing></w:r>')


def png_1x1():
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', 1, 1, 8, 2, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(b'\x00\x80\x80\x80')) + chunk(b'IEND', b''))


SECTION = ('<w:sectPr><w:pgSz w:w="11906" w:h="16838"/>'
           '<w:pgMar w:top="1134" w:right="850" w:bottom="1134" w:left="1701" w:header="708" w:footer="708" w:gutter="0"/>'
           '</w:sectPr>')

# Each document: its body and the extra parts it needs (relationships, footnotes, comments, media).
DOCUMENTS = {
    'plain': [
        para(run('Первый абзац.')),
        para(run('Второй абзац с  двумя пробелами.')),
        para(),
        para(run('  Цель: здесь.')),
    ],
    'table': [
        para(run('Глава 1. Общие сведения')),
        table([cell(para(run('А1'))), cell(para(run('Б1')))],
              [cell(para(run('А2')), para(run('вторая строка'))), cell(para(run('Б2')))]),
        para(run('ЦЕЛЕВОЙ абзац после таблицы.')),
    ],
    'emptycells': [
        table([cell(para()), cell(para(run('Б1')))],
              [cell(para(run('А2'))), cell(para())]),
        para(run('После.')),
    ],
    'nested': [
        table([cell(para(run('Внешняя'))),
               cell(table([cell(para(run('в1'))), cell(para(run('в2')))]), para())]),
        para(run('После вложенной.')),
    ],
    'fields': [
        para(run('Страница '), field(' PAGE ', run('1')), run(' из отчёта')),
        para('<w:bookmarkStart w:id="0" w:name="Метка"/>', run('Текст метки'), '<w:bookmarkEnd w:id="0"/>'),
        para(run('См. '), field(' REF Метка \\h ', run('Текст метки')), run(' выше.')),
        para(run('Сайт '), field(' HYPERLINK "http://example.org/" ', run('пример')), run(' тут.')),
        para(run('Всего '),
             f'<w:fldSimple w:instr=" NUMPAGES ">{run("1")}</w:fldSimple>',
             run(' стр.')),
        para(run('Вложенное '), nested_field(), run(' поле.')),
        para(run('ЦЕЛЬ после полей.')),
    ],
    'hyperlink': [
        para(run('Ссылка '),
             '<w:hyperlink r:id="rIdLink"><w:r><w:t>на сайт</w:t></w:r></w:hyperlink>',
             run(' и '),
             '<w:hyperlink w:anchor="Метка"><w:r><w:t>закладку</w:t></w:r></w:hyperlink>',
             run('.')),
        para('<w:bookmarkStart w:id="0" w:name="Метка"/>', run('ЦЕЛЬ'), '<w:bookmarkEnd w:id="0"/>'),
    ],
    'breaks': [
        para(run('До разрыва'), '<w:r><w:br w:type="page"/></w:r>', run('после разрыва.')),
        para('<w:r><w:br w:type="page"/></w:r>', run('Абзац с новой страницы.')),
        para(run('Строка'), '<w:r><w:br/></w:r>', run('перенос'), '<w:r><w:tab/></w:r>', run('табуляция.')),
        para(run('Конец раздела.'), props=f'<w:pPr>{SECTION}</w:pPr>'),
        para(run('ЦЕЛЬ в новом разделе.')),
    ],
    'objects': [
        para(run('Сноска'), '<w:r><w:rPr><w:vertAlign w:val="superscript"/></w:rPr><w:footnoteReference w:id="1"/></w:r>',
             run(' и рисунок '), drawing('inline', 'rIdImage', 1), run(' в строке.')),
        para(run('Плавающий'), drawing('anchor', 'rIdImage', 2), run(' рисунок.')),
        para(run('Неразрывный'), '<w:r><w:noBreakHyphen/></w:r>', run('дефис и мяг'),
             '<w:r><w:softHyphen/></w:r>', run('кий.')),
        para(run('Символ '), '<w:r><w:sym w:font="Symbol" w:char="F0B7"/></w:r>', run(' и примечание'),
             '<w:commentRangeStart w:id="0"/>', run('.'), '<w:commentRangeEnd w:id="0"/>',
             '<w:r><w:commentReference w:id="0"/></w:r>'),
        para(run('Правка: '),
             '<w:del w:id="1" w:author="А" w:date="2024-01-01T00:00:00Z"><w:r><w:delText>удалено </w:delText></w:r></w:del>',
             '<w:ins w:id="2" w:author="А" w:date="2024-01-01T00:00:00Z"><w:r><w:t>вставлено</w:t></w:r></w:ins>',
             run('.')),
        para('<w:sdt><w:sdtPr><w:id w:val="5"/></w:sdtPr><w:sdtContent>', run('Поле формы'), '</w:sdtContent></w:sdt>',
             run(' за ним.')),
        para(run('ЦЕЛЬ после объектов.')),
    ],
}

RELATIONSHIPS = {
    'hyperlink': [('rIdLink', 'hyperlink', 'http://example.org/', True)],
    'objects': [('rIdImage', 'image', 'media/image1.png', False),
                ('rIdFootnotes', 'footnotes', 'footnotes.xml', False),
                ('rIdComments', 'comments', 'comments.xml', False)],
}

FOOTNOTES = (
    f'<w:footnotes {NAMESPACES}>'
    '<w:footnote w:type="separator" w:id="-1"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
    '<w:footnote w:type="continuationSeparator" w:id="0"><w:p><w:r><w:continuationSeparator/></w:r></w:p></w:footnote>'
    '<w:footnote w:id="1"><w:p><w:r><w:footnoteRef/></w:r><w:r><w:t xml:space="preserve"> Текст сноски.</w:t></w:r></w:p></w:footnote>'
    '</w:footnotes>')
COMMENTS = (
    f'<w:comments {NAMESPACES}>'
    '<w:comment w:id="0" w:author="А" w:date="2024-01-01T00:00:00Z"><w:p><w:r><w:t>Примечание.</w:t></w:r></w:p></w:comment>'
    '</w:comments>')


def content_types(name):
    overrides = ['<Override PartName="/word/document.xml" '
                 'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>']
    if name == 'objects':
        overrides.append('<Override PartName="/word/footnotes.xml" '
                         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml"/>')
        overrides.append('<Override PartName="/word/comments.xml" '
                         'ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.comments+xml"/>')
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
            '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
            '<Default Extension="xml" ContentType="application/xml"/>'
            '<Default Extension="png" ContentType="image/png"/>'
            f'{"".join(overrides)}</Types>')


PACKAGE_RELS = ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
                '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                f'<Relationship Id="rId1" Type="{REL_BASE}/officeDocument" Target="word/document.xml"/>'
                '</Relationships>')


def document_rels(name):
    items = []
    for rel_id, kind, target, external in RELATIONSHIPS.get(name, []):
        mode = ' TargetMode="External"' if external else ''
        items.append(f'<Relationship Id="{rel_id}" Type="{REL_BASE}/{kind}" Target="{target}"{mode}/>')
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
            f'{"".join(items)}</Relationships>')


def document_xml(body):
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>'
            f'<w:document {NAMESPACES}><w:body>{"".join(body)}{SECTION}</w:body></w:document>')


def write_docx(name, path):
    # A fixed date keeps the archives byte-identical from run to run.
    def add(archive, member, data):
        info = zipfile.ZipInfo(member, date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        archive.writestr(info, data)

    with zipfile.ZipFile(path, 'w') as archive:
        add(archive, '[Content_Types].xml', content_types(name))
        add(archive, '_rels/.rels', PACKAGE_RELS)
        add(archive, 'word/document.xml', document_xml(DOCUMENTS[name]))
        add(archive, 'word/_rels/document.xml.rels', document_rels(name))
        if name == 'objects':
            add(archive, 'word/footnotes.xml', FOOTNOTES)
            add(archive, 'word/comments.xml', COMMENTS)
            add(archive, 'word/media/image1.png', png_1x1())


def convert_to_doc(paths, out_dir):
    profile = tempfile.mkdtemp(prefix='make-word-documents-')
    try:
        subprocess.run(['soffice', f'-env:UserInstallation=file://{profile}', '--headless', '--invisible',
                        '--norestore', '--nologo', '--convert-to', 'doc', '--outdir', out_dir, *paths],
                       check=True, stdout=subprocess.DEVNULL, timeout=300)
    finally:
        shutil.rmtree(profile, ignore_errors=True)


def main():
    written = []
    for name in DOCUMENTS:
        path = os.path.join(HERE, f'{name}.docx')
        write_docx(name, path)
        written.append(path)
    if '--doc' in sys.argv[1:]:
        convert_to_doc(written, HERE)


if __name__ == '__main__':
    main()
