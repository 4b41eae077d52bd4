#pragma once

#include "model/descriptionplace.h"
#include "model/reportpath.h"
#include "model/termodeltype.h"

#include <QHash>
#include <QList>
#include <QString>

struct DescriptionField;
struct PartyRole;
struct TAddressType;
struct TContactType;
template<typename Record>
struct PartyField;
template<typename Record, typename Part>
struct PartyPart;

// One numbered finding of the statement.
struct StatementFinding
{
    int number = 0;
    QString text; // without the number and its full stop
    DescriptionPlace place; // where the finding leads

    bool operator==(const StatementFinding &) const = default;
};

// The statement as its window shows it, and its findings one by one.
struct ErrorStatementResult
{
    QList<StatementFinding> findings;
    QString text;

    bool clean() const { return findings.isEmpty(); }
};

// The system's own completeness check of a description ("ведомость ошибок").
class ErrorStatement
{
public:
    // What the file system said of linked files: a run over many descriptions keeps it
    // from one statement to the next, since reports of one folder link the same files and
    // list the same folders. It holds the answers for one description folder at a time.
    // Kept by one thread.
    struct FileAnswers
    {
        QString directory; // the description folder the answers are for
        struct Verdict
        {
            bool outside = false;
            bool exists = false;
        };
        QHash<QString, Verdict> verdicts; // by stored path
        ReportPath::FolderListings folderListings;
    };

    struct Input
    {
        bool acceptanceMode = false;  // AcceptanceMode
        QString descriptionDirectory; // directory of the open description; empty when none
        FileAnswers *fileAnswers = nullptr; // none: the statement asks the file system afresh
    };

    // Runs every rule over the description with its three lists.
    static ErrorStatementResult run(const TERModelType &model, const Input &input);

private:
    explicit ErrorStatement(const Input &input);
    ErrorStatement(const ErrorStatement &) = delete;
    ErrorStatement &operator=(const ErrorStatement &) = delete;

    void addFinding(const QString &text);
    void checkField(const QString &value, const QString &label);
    void reportMissing(const QString &label);
    void checkFile(const TSectType &row, qsizetype position, const QString &name, bool required);
    void checkFields(const TERModelType &model);
    void checkRole(const TERModelType &model, const PartyRole &role);
    template<typename Record>
    void checkEntries(const PartyRole &role, const QList<Record> &entries);
    // A party record; label starts the captions of its findings.
    void checkRecord(const QString &label, const TOrgType &organisation);
    void checkRecord(const QString &label, const TPersonType &person);
    void checkRecord(const QString &label, const TAddressType &address);
    void checkRecord(const QString &label, const TContactType &contact);
    template<typename Record, typename Part>
    void checkPart(const QString &label, const Record &record, const PartyPart<Record, Part> &part);
    template<typename Record>
    void checkValues(const QString &label, const Record &record, const QList<PartyField<Record>> &fields);
    void checkGroup(const QList<TSectType> &mainRows, const QString &caption, bool required);
    bool isFilled(const TERModelType &model, const DescriptionField &field) const;
    QString fullPath(const QString &storedPath) const;
    // Whether a linked file lies outside the report and whether it is there, asked of the
    // file system once per path: many rows link the same few files.
    using FileVerdict = FileAnswers::Verdict;
    FileVerdict verdictOf(const QString &storedPath);

    const Input &m_input;
    int m_counter = 0;
    DescriptionPlace m_place; // where the findings being made lead
    QList<StatementFinding> m_findings;
    QString m_text;
    FileAnswers m_ownAnswers;
    FileAnswers &m_answers = m_input.fileAnswers ? *m_input.fileAnswers : m_ownAnswers;
};
