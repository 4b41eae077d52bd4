#pragma once

#include "check/schemacaptions.h"
#include "check/sourcetaglocator.h"
#include "check/validatorerroradapter.h"

#include <QString>

// Makes the Russian sentence shown to the user for a libxml2 validation error,
// chosen by libxml2's code and naming elements and attributes by their captions
// in the schema. An error without a Russian text is quoted in English after a
// Russian lead-in.
class ValidatorReasonTranslator
{
public:
    // description: over the description's bytes (UTF-8) as they were validated.
    ValidatorReasonTranslator(const SchemaCaptions &captions, const SourceTagLocator &description)
        : m_captions(captions), m_description(description)
    {
    }

    QString TranslateValidatorReason(const ValidatorParseError &error) const;

    // The quoted caption of the element enclosing the position (1-based line
    // and column of the description text), skipping the tag the position is in.
    QString EnclosingElementCaption(int line, int column) const;

    // The quoted caption of the element named at the start of the source text.
    QString SourceElementCaption(const QString &sourceText) const;

    static QString LeadingLatinLetters(const QString &text);

private:
    // Empty when the code has no Russian text or the message lacked the names it needs.
    QString russianReason(const ValidatorParseError &error) const;
    QString invalidValueText(const ValidatorParseError &error) const;
    QString contentText(const ValidatorParseError &error) const;
    QString attributeElementPart(const QString &sourceText, int line, int column) const;
    QString expectedElementsText(const QStringList &names) const;
    QString quotedCaption(const QString &name) const;

    const SchemaCaptions &m_captions;
    const SourceTagLocator &m_description;
};

// The whole text shown when validation finds an error.
QString ValidationMessageText(const QString &translatedReason, int line, int column);
