#pragma once

#include "check/sourcetaglocator.h"

#include <QString>
#include <QStringList>

struct _xmlNode;
using xmlNodePtr = _xmlNode *;

// One validation error as libxml2 reports it.
struct LibxmlValidationError
{
    int code = 0;               // XML_SCHEMAV_*, or libxml2's status when it reported no error
    QString message;            // libxml2's text, without its final line break
    QString quoted;             // libxml2's first string argument (str1): the name or value its text quotes
    xmlNodePtr node = nullptr;  // the element concerned (the owner, for attribute errors)
    int line = 0;
};

// The error as the Russian translation reads it: libxml2's code, which picks
// the text, and the names taken out of libxml2's message to fill it in.
struct ValidatorParseError
{
    int code = 0;
    QString element;              // the element libxml2's message names
    QString attribute;            // the attribute, for an error in one
    QString parent;               // the element that holds the element
    QString subject;              // the name the reason is about: a missing attribute, the type given by xsi:type
    QStringList expected;         // elements that may come instead, in libxml2's order
    bool childrenMissing = false; // a content error at the element's end rather than at an intruder
    bool emptyValue = false;      // a value error on an element whose value is empty
    QString message;              // libxml2's whole text, quoted when no Russian text fits
    QString srcText;              // the description's text from the offending element's start tag
    int line = 0;
    int linepos = 0;
};

// Takes a libxml2 validation error apart into the translation's fields and
// finds the offending element's start tag in the description text.
class ValidatorErrorAdapter
{
public:
    static ValidatorParseError adapt(const LibxmlValidationError &error, const SourceTagLocator &description);

    // A wrong value: a datatype error or a failed facet (length, range, pattern, enumeration).
    static bool isValueError(int code);
};
