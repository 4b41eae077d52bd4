#pragma once

#include "check/errorstatement.h"
#include "check/linkhealth.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// What geolrep check found in one description.
struct CheckReport
{
    enum class Outcome { Clean, Findings, NotLoaded };

    QString path;
    bool loaded = false;
    int loadCode = 0;
    QString loadText;
    QStringList loadDetails;
    std::optional<QString> validationMessage;
    ErrorStatementResult statement;
    // Kept for the link check, which runs where the report is taken: the office serves
    // one caller at a time.
    std::shared_ptr<const TERModelType> model;
    std::optional<LinkHealthResult> links; // with --links

    Outcome outcome() const
    {
        if (!loaded)
            return Outcome::NotLoaded;
        const bool linkFindings = links && !links->findings.isEmpty();
        return (validationMessage || !statement.clean() || linkFindings) ? Outcome::Findings : Outcome::Clean;
    }

    // "без замечаний", "с замечаниями", "не загружено"
    static QString outcomeText(Outcome outcome);
};
