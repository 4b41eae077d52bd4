#!/usr/bin/env python3
"""Writes the report whose links the link-health tests check: make_link_reports.py DIRECTORY

report/text/headings.docx  a table and a PAGE field before the first heading (Word position 44,
    page 1); "Методика работ" at 249 on page 2 of 2 (see make_contents_documents.py)
report/text/moved.docx     the same after a paragraph of 20 characters was put above the first
    heading: it now starts at 65
report/scans/scan.pdf      3 pages
report/scans/scans.tif     3 pages, report/tables/tables.ods (sheets "Ресурсы", "Стоимость",
    "Пробы") and report/text/report.odt ("1.1 Стратиграфия" at 856, page 7), from the sample report
report/notes.txt           a file no row links
report/.hidden.txt, report/Версия для печати/N1 headings.pdf   not report files
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_contents_documents  # noqa: E402


def write_pdf(path, pages):
    objects = ["<< /Type /Catalog /Pages 2 0 R >>",
               "<< /Type /Pages /Kids [%s] /Count %d >>" % (" ".join("%d 0 R" % (3 + i) for i in range(pages)), pages)]
    objects += ["<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] >>"] * pages
    data = b"%PDF-1.4\n"
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(data))
        data += b"%d 0 obj\n%s\nendobj\n" % (number, body.encode())
    xref = len(data)
    data += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    data += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    data += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (len(objects) + 1, xref)
    with open(path, "wb") as out:
        out.write(data)


def main():
    root = os.path.join(sys.argv[1], "report")
    source = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "report")
    for folder in ("text", "scans", "tables", "Версия для печати"):
        os.makedirs(os.path.join(root, folder), exist_ok=True)
    make_contents_documents.write_docx(os.path.join(root, "text", "headings.docx"))
    make_contents_documents.write_docx(os.path.join(root, "text", "moved.docx"), inserted="Вставленный абзац №1")
    write_pdf(os.path.join(root, "scans", "scan.pdf"), 3)
    shutil.copy(os.path.join(source, "scans", "scans.tif"), os.path.join(root, "scans", "scans.tif"))
    shutil.copy(os.path.join(source, "tables", "tables.ods"), os.path.join(root, "tables", "tables.ods"))
    shutil.copy(os.path.join(source, "text", "report.odt"), os.path.join(root, "text", "report.odt"))
    for name in ("notes.txt", ".hidden.txt", os.path.join("Версия для печати", "N1 headings.pdf")):
        with open(os.path.join(root, name), "w") as out:
            out.write("x\n")


main()
