#pragma once

#include "check/schemacaptions.h"
#include "check/sourcetaglocator.h"

#include <QString>

// Rewrites the validator's English reason into the Russian sentence shown to
// the user, naming elements and attributes by their captions in the schema.
class ValidatorReasonTranslator
{
public:
    // description: over the description's bytes (UTF-8) as they were validated.
    ValidatorReasonTranslator(const SchemaCaptions &captions, const SourceTagLocator &description)
        : m_captions(captions), m_description(description)
    {
    }

    QString TranslateValidatorReason(const QString &reason, const QString &sourceText, int line, int column) const;

    // The quoted caption of the element enclosing the position (1-based line
    // and column of the description text), skipping the tag the position is in.
    QString EnclosingElementCaption(int line, int column) const;

    // The quoted caption of the element named at the start of the source text.
    QString SourceElementCaption(const QString &sourceText) const;

    static QString LeadingLatinLetters(const QString &text);

private:
    QString invalidValueText(const QString &reason, const QString &sourceText, int line, int column) const;
    QString attributeElementPart(const QString &sourceText, int line, int column) const;
    QString expectedElementsText(const QString &reason) const;
    QString quotedCaption(const QString &name) const;

    const SchemaCaptions &m_captions;
    const SourceTagLocator &m_description;
};

// The whole text shown when validation finds an error.
QString ValidationMessageText(const QString &translatedReason, int line, int column);
