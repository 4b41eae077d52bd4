/*
 * Holds the description being edited: the scalar fields sit in m_fields, while the rows of the
 * main content, illustrations and tables live in three TVSection lists, and description() joins
 * them back into one model. open, restore and newDescription each hand a model to take, which
 * moves the rows into the lists and reloads the units, notices, authors and organisations helpers.
 * They then set the file path and modified flag and emit replaced. save and saveAs write the
 * joined model to m_filePath and clear the modified flag only when the file was written.
 */
#include "session/descriptionsession.h"

#include "content/tvsection.h"
#include "model/fieldcatalogue.h"
#include "model/servicecatalogue.h"

#include <QFileInfo>
#include <QThreadPool>

#include <utility>

namespace {

// What a new description starts with.
TERModelType startValues()
{
    TERModelType fresh;
    fresh.vSec = 0;
    fresh.vCompl = 0;
    fresh.vTechOper = 0;
    // The only field given a non-zero start value here.
    fresh.vTechVer = 4;
    return fresh;
}

}

DescriptionSession::DescriptionSession(QObject *parent) : QObject(parent)
{
    // The units helper works on m_fields.vOEds through this pointer, and every edit it makes marks
    // the session modified.
    m_storageUnits.setUnits(&m_fields.vOEds);
    m_storageUnits.setChangedCallback([this] { markModified(); });
    m_authors.SetAutors(m_fields.vAutors);
    m_organisations.SetOrgs(m_fields.vOrgs);
    // The index order here, the rows order in take and the List values used by list() must match:
    // index 0 is the main content, 1 illustrations, 2 tables.
    const QString names[] = {QStringLiteral("ContScrollBox"), QStringLiteral("IllScrollBox"), QStringLiteral("TablScrollBox")};
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        m_lists[i] = std::make_unique<TVSection>();
        m_lists[i]->setListName(names[i]);
    }
    // Ending with a fresh description leaves the lists and helpers filled before the first open.
    newDescription();
}

DescriptionSession::~DescriptionSession() = default;

TVSection &DescriptionSession::list(List which) const
{
    return *m_lists[std::size_t(which)];
}

void DescriptionSession::editFields(const std::function<void(TERModelType &)> &edit)
{
    // The session is marked modified after any edit, even one that changed nothing.
    edit(m_fields);
    markModified();
}

TERModelType DescriptionSession::description() const
{
    // m_fields holds no rows after take, so each row list is filled from its TVSection here.
    TERModelType whole = m_fields;
    whole.vMainEls = list(List::Main).FSects();
    whole.vIlls = list(List::Illustrations).FSects();
    whole.vTabls = list(List::Tables).FSects();
    return whole;
}

QString DescriptionSession::directory() const
{
    return m_filePath.isEmpty() ? QString() : QFileInfo(m_filePath).absolutePath();
}

void DescriptionSession::setModified(bool modified)
{
    // The signal fires only on a real change, so repeated calls with the same value stay silent.
    if (m_modified == modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

// The lists keep the rows from here on; the fields keep none of them.
void DescriptionSession::take(TERModelType model)
{
    QList<TSectType> *rows[] = {&model.vMainEls, &model.vIlls, &model.vTabls};
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        // Filled by the program: no row takes the focus, and the lists' mode lays out the link lines.
        TVSection &list = *m_lists[i];
        // The list's own focus setting is put back after loading, whatever it was.
        const bool focusFollow = list.focusFollow();
        list.setFocusFollow(false);
        list.setShowLinkLineOnAdd(false);
        list.LoadRows(std::exchange(*rows[i], {}));
        list.setShowLinkLineOnAdd(true);
        list.setFocusFollow(focusFollow);
    }
    m_fields = std::move(model);
    m_storageUnits.LoadUnits(m_fields.vOEds); // a load is no change
    m_notices.RefreshIzvGrid(m_fields.vIzvs);
    m_authors.SetAutors(m_fields.vAutors);
    m_organisations.SetOrgs(m_fields.vOrgs);
    // Each new model starts with an empty undo history.
    m_undo = TUndoType();
}

DescriptionSession::OpenResult DescriptionSession::open(const QString &path, Mode mode, const DescriptionLoader::Options &options)
{
    LoadedDescription loaded = DescriptionLoader::load(path, options);
    OpenResult result;
    // On a failed load nothing in the session changes: path, mode and lists stay as they were.
    if (!loaded.ok()) {
        result.message = loaded.errorText();
        return result;
    }
    result.ok = true;
    result.schemaFileName = loaded.schemaFileName;
    // A read tree is freed on another core while the lists are filled and shown:
    // freeing the nodes of a large description costs a fifth of reading it.
    if (loaded.parser)
        QThreadPool::globalInstance()->start([parser = std::shared_ptr<TVXMLParser>(std::move(loaded.parser))]() mutable { parser.reset(); });
    take(std::move(loaded.model));
    // Stored absolute so that directory() gives the folder the report's relative paths start from.
    m_filePath = QFileInfo(path).absoluteFilePath();
    m_mode = mode;
    setModified(false);
    emit replaced();
    return result;
}

WriteResult DescriptionSession::save(MissingValuePrompt *prompt)
{
    if (m_filePath.isEmpty()) {
        WriteResult result;
        result.status = WriteResult::Status::Failed;
        result.message = QStringLiteral("Не задано имя файла описания");
        return result;
    }
    const TERModelType whole = description();
    const WriteResult result = DescriptionWriter(whole, isAcceptance(), prompt).write(m_filePath);
    if (result.written())
        setModified(false);
    return result;
}

WriteResult DescriptionSession::saveAs(const QString &path, MissingValuePrompt *prompt)
{
    const QString previous = m_filePath;
    // save writes to m_filePath, so the new path is set first and put back if the write fails.
    m_filePath = QFileInfo(path).absoluteFilePath();
    const WriteResult result = save(prompt);
    if (!result.written())
        m_filePath = previous; // the description stays tied to the file it came from
    return result;
}

void DescriptionSession::newDescription()
{
    TERModelType fresh = startValues();
    fresh.vMainEls = ServiceRows();
    take(std::move(fresh));
    // A new description has no file, so save fails with its message until saveAs gives one.
    m_filePath.clear();
    setModified(false);
    emit replaced();
}

std::optional<DescriptionSession::ImpossibleDate> DescriptionSession::firstImpossibleDate() const
{
    // Only the first impossible date in the catalogue's order is reported.
    for (const DescriptionField &field : FieldCatalogue()) {
        const auto *member = std::get_if<DateEntry TERModelType::*>(&field.member);
        if (member && (m_fields.**member).isImpossible())
            return ImpossibleDate{(m_fields.**member).typed(), DescriptionPlace::ofField(field)};
    }
    return std::nullopt;
}

ErrorStatementResult DescriptionSession::statement() const
{
    ErrorStatement::Input input;
    input.acceptanceMode = isAcceptance();
    input.descriptionDirectory = directory();
    return ErrorStatement::run(description(), input);
}

QList<TSectType> DescriptionSession::printRows() const
{
    // Only the main content rows take part in the print version.
    return list(List::Main).FSects();
}

RecoveryStore::Result DescriptionSession::keepRecoveryCopy(RecoveryStore &store) const
{
    return store.write(description(), isAcceptance(), m_filePath);
}

DescriptionSession::OpenResult DescriptionSession::restore(const RecoveryStore::Copy &copy, const DescriptionLoader::Options &options)
{
    // The copy is this program's own output: it was checked when the work was last saved.
    DescriptionLoader::Options copyOptions = options;
    copyOptions.skipValidation = true;
    OpenResult result = open(copy.descriptionFile, copy.acceptance ? Mode::Acceptance : Mode::Editing, copyOptions);
    if (!result.ok)
        return result;
    // open pointed m_filePath at the recovery copy (and emitted replaced while it did); here it
    // goes back to the original file, or none, and the work counts as unsaved.
    m_filePath = copy.originalPath.isEmpty() ? QString() : QFileInfo(copy.originalPath).absoluteFilePath();
    setModified(true);
    return result;
}
