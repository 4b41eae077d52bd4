#!/usr/bin/env python3
"""Writes a report of 20 files for the print-version benchmark: make_print_report.py SOURCE_DIR TARGET_DIR

10 text documents of 8 pages, 5 workbooks of two sheets, 5 photos (copies of the sample's
map), and a description whose main list names each file once."""
import os
import re
import shutil
import sys

sys.path.insert(0, os.path.join(sys.argv[1], "tests", "platform"))
source, target = sys.argv[1], sys.argv[2]

import make_office_documents as documents  # noqa: E402

os.makedirs(target, exist_ok=True)
files = []
for n in range(10):
    pages = "".join('<text:p%s>Глава %d, страница %d. %s</text:p>' % (
        ' text:style-name="Break"' if p > 1 else "", n + 1, p, "Текст отчёта. " * 120) for p in range(1, 9))
    name = "text/глава%02d.odt" % (n + 1)
    documents.write(os.path.join(target, name), "application/vnd.oasis.opendocument.text",
                    "<office:text>%s</office:text>" % pages, documents.STYLES)
    files.append(name)
for n in range(5):
    sheets = "".join('<table:table table:name="Лист%d">%s</table:table>' % (s, "".join(
        '<table:table-row>%s</table:table-row>' % "".join(
            '<table:table-cell office:value-type="float" office:value="%d"><text:p>%d</text:p></table:table-cell>' % (r * c, r * c)
            for c in range(1, 9)) for r in range(1, 120))) for s in (1, 2))
    name = "tables/таблица%d.ods" % (n + 1)
    documents.write(os.path.join(target, name), "application/vnd.oasis.opendocument.spreadsheet",
                    "<office:spreadsheet>%s</office:spreadsheet>" % sheets)
    files.append(name)
os.makedirs(os.path.join(target, "photos"), exist_ok=True)
for n in range(5):
    name = "photos/фото%d.jpg" % (n + 1)
    shutil.copy(os.path.join(source, "examples", "report", "graphics", "map.jpg"), os.path.join(target, name))
    files.append(name)

description = open(os.path.join(source, "examples", "report", "description.xml"), encoding="utf-8").read()
# The main list's rows take the files in order; links of the other lists are emptied.
paths = iter(files + [""] * 40)
pieces = re.split(r"(<FilePath>[^<]*</FilePath>)", description)
seen = {}
for i, piece in enumerate(pieces):
    if piece.startswith("<FilePath>"):
        owner = re.findall(r"<(\w+)[ >]", "".join(pieces[:i])[-400:])[-2]
        seen[owner] = seen.get(owner, 0) + 1
        main_row = not (owner in ("IllustrationList", "TableList") and seen[owner] > 1)
        pieces[i] = "<FilePath>%s</FilePath>" % (next(paths) if main_row else "")
description = "".join(pieces)
with open(os.path.join(target, "description.xml"), "w", encoding="utf-8") as out:
    out.write(description)
with open(os.path.join(target, "files.txt"), "w", encoding="utf-8") as out:
    out.write("\n".join(files) + "\n")
