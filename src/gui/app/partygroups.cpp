/*
 * Builds the organisations, authors and notices parts of the main window and joins them to their
 * dialogs. createBoxes makes the three boxes, each with a fixed object name, before layout.
 * connectBoxes then creates the dialogs and the three groups over the session's tables, field
 * model, notices and undo. show, applyAccess and undoNotices use the group pointers that
 * connectBoxes sets, so they need it to have run first. Missing-value questions from the dialogs
 * go through a forwarding prompt that calls currentPrompt anew for each question.
 */
#include "app/partygroups.h"

#include "dialogs/autorsgroup.h"
#include "dialogs/izvgroup.h"
#include "dialogs/orgsgroup.h"
#include "dialogs/partycontext.h"
#include "dialogs/partydialogs.h"
#include "dialogs/placemap.h"
#include "dialogs/tfrmautors.h"
#include "dialogs/tfrmorgs.h"
#include "services/missingvalueprompt.h"
#include "session/descriptionsession.h"

#include <QGroupBox>

namespace {

// The dialogs ask through whatever prompt the window uses at the time of the
// question, so that a prompt set with setServices reaches them as well.
class ForwardingPrompt : public QObject, public MissingValuePrompt
{
public:
    // current is called on every question and its result is never kept, so a prompt put in place
    // later is the one asked. The QObject parent ties this prompt's lifetime to the PartyGroups.
    ForwardingPrompt(std::function<MissingValuePrompt &()> current, QObject *parent)
        : QObject(parent), m_current(std::move(current))
    {
    }
    bool continueWithout(const QString &fieldName, const DescriptionPlace &place) override
    {
        return m_current().continueWithout(fieldName, place);
    }
    bool continueWithImpossibleDate(const QString &typed, const DescriptionPlace &place) override
    {
        return m_current().continueWithImpossibleDate(typed, place);
    }

private:
    std::function<MissingValuePrompt &()> m_current;
};

}

PartyGroups::PartyGroups(DescriptionSession &session, QWidget *window)
    : QObject(window), m_session(session), m_window(window)
{
}

PartyGroups::~PartyGroups() = default;

FieldEditors::PartyBoxes PartyGroups::createBoxes()
{
    FieldEditors::PartyBoxes boxes;
    boxes.organisations = OrgsGroup::createBox(nullptr);
    boxes.organisations->setObjectName(QStringLiteral("sgbOrgs"));
    boxes.authors = AutorsGroup::createBox(nullptr);
    boxes.authors->setObjectName(QStringLiteral("sgbAutors"));
    boxes.notices = IzvGroup::createBox(nullptr);
    boxes.notices->setObjectName(QStringLiteral("sgbIzv"));
    return boxes;
}

void PartyGroups::connectBoxes(const PlaceMap &places, std::function<MissingValuePrompt &()> currentPrompt)
{
    // The dialogs are owned here through the unique pointer, and the prompt handed to them is
    // parented to this object.
    m_dialogs = std::make_unique<PartyDialogs>(m_window);
    m_dialogs->setMissingValuePrompt(new ForwardingPrompt(std::move(currentPrompt), this));
    m_dialogs->autors->setTable(m_session.authors());
    m_dialogs->orgs->setTable(m_session.organisations());
    PartyContext context;
    context.model = &m_session.fieldsInPlace();
    context.notices = &m_session.notices();
    context.undo = &m_session.undo();
    // The groups get callbacks rather than the session itself, so they can mark the description
    // unsaved and read the work mode at the moment they need it.
    context.markUnsaved = [this] { m_session.markModified(); };
    context.acceptanceMode = [this] { return m_session.isAcceptance(); };
    m_orgs = new OrgsGroup(m_window, places, m_dialogs->orgs, m_dialogs->org, context);
    m_authors = new AutorsGroup(m_window, places, m_dialogs->autors, m_dialogs->autor, context);
    m_notices = new IzvGroup(m_window, places, m_dialogs->izv, context);
}

bool PartyGroups::undoNotices()
{
    return m_notices->Undo();
}

void PartyGroups::applyAccess()
{
    m_authors->RefreshAutorsView();
    m_notices->SetModeAccess();
}

void PartyGroups::show()
{
    m_orgs->ShowOrgs();
    m_authors->ShowAutors();
    m_notices->showNotices(); // the session has loaded the table
}
