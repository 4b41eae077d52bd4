#pragma once

#include "check/errorstatement.h"
#include "model/autorstable.h"
#include "model/izvtable.h"
#include "model/orgstable.h"
#include "model/storageunitstable.h"
#include "model/termodeltype.h"
#include "services/missingvalueprompt.h"
#include "session/tundotype.h"
#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"
#include "xml/recoverystore.h"

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <optional>

class MissingValuePrompt;
class TVSection;

// The open description and the state of its editing run: the fields and tables, the
// three summary-content lists, the file it belongs to, the work mode, the one undo step
// and whether it changed since it was opened or saved. The window shows a session and
// runs its commands; the session shows nothing itself, it returns what happened.
class DescriptionSession : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Editing, Acceptance };
    enum class List { Main, Illustrations, Tables };

    struct OpenResult
    {
        bool ok = false;
        QString message;        // why nothing was opened (the load's own messages went to its service)
        QString schemaFileName; // the schema the description names
    };

    explicit DescriptionSession(QObject *parent = nullptr);
    ~DescriptionSession() override;

    // The fields and tables; the rows live in the lists.
    const TERModelType &fields() const { return m_fields; }
    // Changes the fields and marks the description changed.
    void editFields(const std::function<void(TERModelType &)> &edit);
    // For the table and party editors that change the fields in place and say so with markModified().
    TERModelType &fieldsInPlace() { return m_fields; }
    TVSection &list(List which) const;
    // The storage-unit table over the fields' unit list; its changes mark the description changed.
    StorageUnitsTable &storageUnits() { return m_storageUnits; }
    // The notice table over the fields' notices.
    IzvTable &notices() { return m_notices; }
    // The working tables of the authors and the co-executing organisations over the fields' lists.
    AutorsTable &authors() { return m_authors; }
    OrgsTable &organisations() { return m_organisations; }
    // The fields with the rows of the three lists, as the writer and the statement take them.
    TERModelType description() const;

    QString filePath() const { return m_filePath; }
    // The directory report files are stored relative to; empty while no file is known.
    QString directory() const;
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }
    bool isAcceptance() const { return m_mode == Mode::Acceptance; }
    TUndoType &undo() { return m_undo; }

    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    // For the rules that tell a change (field editors, list events, dialogs).
    void markModified() { setModified(true); }

    // Opens a description in a mode; a failed open leaves the session as it was.
    OpenResult open(const QString &path, Mode mode, const DescriptionLoader::Options &options);
    // Writes to the session's file; a write stopped at a missing value or failed keeps
    // the description changed, and the old file as it was.
    WriteResult save(MissingValuePrompt *prompt);
    // Writes to another file, which becomes the session's when written.
    WriteResult saveAs(const QString &path, MissingValuePrompt *prompt);
    // The description stays and belongs to no file: after a failed open of another file,
    // neither file is the description's, and a save asks where to write.
    void detachFromFile() { m_filePath.clear(); }
    // A new description: the start values, no file, unchanged.
    void newDescription();

    // A date the user typed that names no day: it would be saved as no date.
    struct ImpossibleDate
    {
        QString typed;
        DescriptionPlace place;
    };
    // The first such date in the order of the file; none when every date can be saved.
    std::optional<ImpossibleDate> firstImpossibleDate() const;

    // The completeness check of the description as it stands.
    ErrorStatementResult statement() const;
    // The rows the print version is made from.
    QList<TSectType> printRows() const;

    // Copies unsaved work against a crash; unchanged work is not copied.
    RecoveryStore::Result keepRecoveryCopy(RecoveryStore &store) const;
    // Brings back a copy: its work, unsaved, tied to its original file and mode.
    OpenResult restore(const RecoveryStore::Copy &copy, const DescriptionLoader::Options &options);

signals:
    void modifiedChanged(bool modified);
    // The whole description was replaced (opened, restored or new).
    void replaced();

private:
    void take(TERModelType model);

    TERModelType m_fields;
    StorageUnitsTable m_storageUnits;
    IzvTable m_notices{m_fields.vIzvs};
    AutorsTable m_authors;
    OrgsTable m_organisations;
    std::array<std::unique_ptr<TVSection>, 3> m_lists;
    QString m_filePath;
    Mode m_mode = Mode::Editing;
    TUndoType m_undo;
    bool m_modified = false;
};
