#pragma once

#include "model/termodeltype.h"
#include "xml/sectionrows.h"

#include <QList>
#include <QString>

#include <optional>

struct TAddressType;
struct TContactType;

// One numbered finding of the statement.
struct StatementFinding
{
    int number = 0;
    QString text; // without the number and its full stop

    bool operator==(const StatementFinding &) const = default;
};

// The statement as its window shows it, and its findings one by one.
struct ErrorStatementResult
{
    QList<StatementFinding> findings;
    QString text;

    bool clean() const { return findings.isEmpty(); }
};

// What the two date boxes of the main window hold ("dd-mm-yyyy", or their
// empty mask). Without them the statement reads the model's dates.
struct StatementDateBoxes
{
    QString receipt;         // sdedDatPKLN
    QString inventoryNumber; // dedtInvNumDat
};

// The system's own completeness check of a description ("ведомость ошибок").
class ErrorStatement
{
public:
    struct Input
    {
        SectionRows rows;             // the three lists as the list widgets hold them
        bool acceptanceMode = false;  // AcceptanceMode
        QString descriptionDirectory; // directory of the open description; empty when none
        std::optional<StatementDateBoxes> dateBoxes;
    };

    // Copies the rows into the model's lists, as a check does, and runs every rule.
    static ErrorStatementResult run(TERModelType &model, const Input &input);

    // A date box text as the checks read it: "yyyy-mm-dd", or empty when the
    // box is empty or does not hold a real date.
    static QString dateBoxValue(const QString &boxText);

private:
    explicit ErrorStatement(const Input &input) : m_input(input) {}

    void runChecks(const TERModelType &model);
    void addFinding(const QString &text);
    void checkField(const QString &value, const QString &label);
    void checkFile(const TSectType &row, qsizetype position, const QString &name, bool required);
    void checkAddress(const QString &label, const TAddressType &address);
    void checkContact(const QString &label, const TContactType &contact);
    void checkPerson(const QString &label, const TPersonType &person);
    void checkOrganisation(const QString &label, const TOrgType &organisation);
    void checkGroup(const QList<TSectType> &mainRows, const QString &caption, bool required);
    QString receiptDate(const TERModelType &model) const;
    QString inventoryNumberDate(const TERModelType &model) const;
    QString fullPath(const QString &storedPath) const;
    bool fileExists(const QString &storedPath) const;

    const Input &m_input;
    int m_counter = 0;
    QList<StatementFinding> m_findings;
    QString m_text;
};
