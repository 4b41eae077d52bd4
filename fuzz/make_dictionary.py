#!/usr/bin/env python3
"""Writes a libFuzzer dictionary of the description's element and attribute names.

make_dictionary.py SCHEMA.xsd OUTPUT.dict
"""
import re
import sys

schema, output = sys.argv[1], sys.argv[2]
names = sorted(set(re.findall(r'\bname="([A-Za-z_][\w.-]*)"', open(schema, encoding="utf-8").read())))
tokens = ['<?xml version="1.0" encoding="UTF-8"?>', 'encoding="windows-1251"', "<![CDATA[", "]]>", "-->",
          "<!--", "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"",
          "xsi:noNamespaceSchemaLocation=\"GeolRep7.xsd\"", "&amp;", "&#x", "/>"]
for name in names:
    tokens += [f"<{name}>", f"</{name}>", f" {name}=\""]
with open(output, "w", encoding="utf-8") as out:
    for token in tokens:
        escaped = token.replace("\\", "\\\\").replace('"', '\\"')
        out.write(f'"{escaped}"\n')
