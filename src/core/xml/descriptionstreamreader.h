#pragma once

#include "xml/descriptionvalidator.h"
#include "xml/sectionrows.h"
#include "xml/sectionrowsreader.h"
#include "xml/xmldocument.h"

#include <QString>

#include <functional>

// What a read in one pass produced. Complete only for a file that loads without a word to
// say: well formed, no document type, valid against its schema when it is validated, every
// row level a whole number, and, unvalidated, every element where the full load would read
// it. Anything else is left to the full load, whose messages say what is wrong.
struct StreamedDescription
{
    bool complete = false;
    QString schemaFileName; // as the root names it
    SectionRows rows;
    // The root with every element outside the lists' entries: what the fields are read from.
    XmlDocument fields;
};

// Reads a description as libxml2's reader streams it, validating as it goes: the lists'
// entries are read one subtree at a time and freed, so a description of many rows is never
// held as a whole tree.
class DescriptionStreamReader
{
public:
    struct Options
    {
        DescriptionValidator *validator = nullptr; // null: not validated, the schema need only be XML
        QString programDirectory; // where the schema is looked up
        SectionRowsReader::Reading rows;
        std::function<void(int)> progress; // 5 to 79 as the file is read, in the full load's stages
    };

    static StreamedDescription read(const QString &path, const Options &options);
};
