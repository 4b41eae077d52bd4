#!/usr/bin/env python3
"""Writes a description whose main list has one row per entry of a document's contents, each
linked to the document with its page and Word position:
make_links_description.py ENTRIES DOCUMENT OUTPUT

ENTRIES is what "geolrep contents DOCUMENT" prints; DOCUMENT is stored relative to OUTPUT's folder.
The rest of the description is the sample report's.
"""
import os
import re
import sys
from xml.sax.saxutils import quoteattr


def main():
    entries, document, output = sys.argv[1:4]
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    sample = open(os.path.join(top, "examples", "report", "description.xml"), encoding="utf-8").read()
    stored = os.path.relpath(document, os.path.dirname(os.path.abspath(output)))
    rows = []
    for line in open(entries, encoding="utf-8"):
        _, level, number, page, position, text = line.rstrip("\n").split("\t")
        rows.append('<Section><SectionLink level="0" pagenum=%s description=%s ordinalnumber=%s><ArticleLink type_ver="">'
                    '<FilePath>%s</FilePath><BeginPage line="%s" pagenum="%s"/><EndPage line="" pagenum=""/></ArticleLink>'
                    '</SectionLink><Section/></Section>'
                    % (quoteattr(page), quoteattr(text), quoteattr(number or "1"), stored, position, page))
    text = re.sub(r"<Sections>.*</Sections>", lambda _: "<Sections>%s</Sections>" % "".join(rows), sample, flags=re.S)
    with open(output, "w", encoding="utf-8") as out:
        out.write(text)


main()
