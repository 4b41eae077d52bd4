# Makes the description corpus of tests/data/descriptions from the sample report:
# valid, invalid, unloadable and hostile variants. Its outputs are recorded in
# descriptions.golden (tests/tools/golden_outputs.sh).
#   python3 tests/data/make_descriptions.py tests/data/descriptions
import re, sys, os, subprocess
top = os.path.dirname(os.path.abspath(__file__)) + '/../..'
src = open(top + '/examples/report/description.xml', encoding='utf-8').read()
out = sys.argv[1]
def w(name, text, enc='utf-8'):
    open(os.path.join(out, name), 'wb').write(text.encode(enc))
def sub(pattern, repl, text=None, count=1):
    t = src if text is None else text
    r = re.sub(pattern, repl, t, count=count)
    assert r != t, pattern
    return r
w('sample.xml', src)
pretty = subprocess.run(['xmllint', '--format', '-'], input=src.encode(), capture_output=True).stdout.decode()
w('pretty.xml', pretty)
w('missing-title.xml', sub(r'<ReportTitle>[^<]*</ReportTitle>', '<ReportTitle></ReportTitle>'))
w('impossible-date.xml', sub(r'<DateExpulsion>[^<]*</DateExpulsion>', '<DateExpulsion>2013-02-30</DateExpulsion>'))
w('bad-level.xml', sub(r'(<SectionLink[^>]*?)level="[^"]*"', r'\1level="x"'))
w('no-header.xml', '<?xml version="1.0" encoding="UTF-8"?><Description/>')
w('entity.xml', '<?xml version="1.0"?><!DOCTYPE Header [<!ENTITY a "aaaa">]><Header>&a;</Header>')
w('truncated.xml', src[:5000])
w('other-schema.xml', sub(r'noNamespaceSchemaLocation="GeolRep7.xsd"', 'noNamespaceSchemaLocation="Other.xsd"'))
w('schema-path.xml', sub(r'noNamespaceSchemaLocation="GeolRep7.xsd"', 'noNamespaceSchemaLocation="../GeolRep7.xsd"'))
w('bad-index.xml', sub(r'<LimitingAccess>[^<]*</LimitingAccess>', '<LimitingAccess>99</LimitingAccess>'))
w('no-selection.xml', sub(r'<TechnolOper>[^<]*</TechnolOper>', '<TechnolOper>-1</TechnolOper>'))
w('bad-boolean.xml', sub(r'<Catalogization>[^<]*</Catalogization>', '<Catalogization>yes</Catalogization>'))
w('empty-attribute.xml', sub(r'<WorkYears BeginYear="[^"]*"', '<WorkYears BeginYear=""'))
w('unexpected-element.xml', sub(r'<Catalogization>', '<Unexpected/><Catalogization>'))
i = src.rindex('<GraphicApp ')
tag_end = src.index('>', i)
w('late-error.xml', src[:i] + re.sub(r'ordinalnumber="[^"]*"', 'ordinalnumber=""', src[i:tag_end]) + src[tag_end:])
i = src.rindex('<FilePath>')
w('repeated-tag.xml', src[:i] + '<FilePath><Extra/>' + src[i + len('<FilePath>'):])
slashed = sub(r'(<SectionLink[^>]*description=")', r'\1Глава 1/2 ', count=1)
w('slash-in-value.xml', re.sub(r'(<SectionLink[^>]*?)pagenum="[^"]*"', r'\1pagenum=""', slashed, count=1))
w('no-authors.xml', re.sub(r'<Authors .*?</Authors>|<Authors [^>]*/>', '', src))
w('missing-files.xml', sub(r'<FilePath>([^<]*)</FilePath>', r'<FilePath>нет/\1</FilePath>', count=0))
w('empty-lists.xml', sub(r'<Sections>.*</Sections>', '<Sections/>'))
acc = sub(r'<DateExpulsion>', '<DateExpulsion>2013-12-20</DateExpulsion><DateReceipt>2014-01-15</DateReceipt><IncomingNumber>12/34</IncomingNumber><DateExpulsionX>')
acc = acc.replace('<DateExpulsionX>2013-12-20</DateExpulsion>', '')
w('acceptance.xml', acc)
# Converted input records no tag offsets: these reach the text search.
legacy = sub(r'encoding="UTF-8"', 'encoding="windows-1251"')
legacy = legacy.replace('<BlockTechnolInf>', '<!-- <ReportTitle> в комментарии --><BlockTechnolInf>', 1)
legacy = re.sub(r'<LimitingAccess>[^<]*</LimitingAccess>', '<LimitingAccess>z</LimitingAccess>', legacy)
w('windows-1251.xml', legacy, 'cp1251')
legacy2 = sub(r'encoding="UTF-8"', 'encoding="windows-1251"', pretty)
legacy2 = re.sub(r'(<TextApp [^>]*level=")[^"]*"', r'\1x"', legacy2, count=1)
i = legacy2.rindex('<FilePath>')
legacy2 = legacy2[:i] + '<FilePath><![CDATA[<FilePath>]]><Extra/>' + legacy2[i + len('<FilePath>'):]
w('windows-1251-pretty.xml', legacy2, 'cp1251')
w('not-xml.xml', 'это не XML')
w('empty.xml', '')
legacy3 = sub(r'encoding="UTF-8"', 'encoding="windows-1251"', pretty)
i = legacy3.rindex('<FilePath>')
legacy3 = legacy3[:i] + '<FilePath><![CDATA[<FilePath>]]><!-- <FilePath> --><Extra/>' + legacy3[i + len('<FilePath>'):]
w('windows-1251-cdata.xml', legacy3, 'cp1251')
