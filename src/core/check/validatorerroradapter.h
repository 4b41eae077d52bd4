#pragma once

#include "check/sourcetaglocator.h"

#include <QString>

struct _xmlNode;
using xmlNodePtr = _xmlNode *;

// One validation error as libxml2 reports it.
struct LibxmlValidationError
{
    int code = 0;
    QString message;            // libxml2's text, without its final line break
    xmlNodePtr node = nullptr;  // the element concerned (the owner, for attribute errors)
    int line = 0;
};

// The error in the shape the message translation reads: an English reason in
// the validator phrases the translation recognises, the source text from the
// offending element's start tag, and the place of that tag.
struct ValidatorParseError
{
    QString reason;
    QString srcText;
    int line = 0;
    int linepos = 0;
};

// Rewords libxml2 validation errors into those phrases. Errors without a
// counterpart keep libxml2's text.
class ValidatorErrorAdapter
{
public:
    static ValidatorParseError adapt(const LibxmlValidationError &error, const SourceTagLocator &description);

    // The reason alone, for an error whose element value is known.
    static QString reasonFor(const LibxmlValidationError &error);
};
