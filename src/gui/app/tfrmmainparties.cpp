// Organisations, authors and notices in the main window: the groups of the party
// dialogs laid out here and told about the description, the undo record and the mode.
#include "app/tfrmmain.h"

#include "dialogs/autorsgroup.h"
#include "dialogs/izvgroup.h"
#include "dialogs/orgsgroup.h"
#include "dialogs/partycontext.h"
#include "dialogs/partydialogs.h"
#include "model/freerecords.h"

#include <QGroupBox>

namespace {

// The dialogs ask through whatever prompt the window uses at the time of the
// question, so that a prompt set with setServices reaches them as well.
class ForwardingPrompt : public QObject, public MissingValuePrompt
{
public:
    ForwardingPrompt(std::function<MissingValuePrompt &()> current, QObject *parent)
        : QObject(parent), m_current(std::move(current))
    {
    }
    bool continueWithout(const QString &fieldName, const MissingValueTarget &target) override
    {
        return m_current().continueWithout(fieldName, target);
    }
    bool continueWithImpossibleDate(const QString &typed, const MissingValueTarget &target) override
    {
        return m_current().continueWithImpossibleDate(typed, target);
    }

private:
    std::function<MissingValuePrompt &()> m_current;
};

}

FieldEditors::PartyBoxes TfrmMain::buildPartyBoxes()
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

void TfrmMain::connectPartyCommands()
{
    m_partyDialogs = std::make_unique<PartyDialogs>(this);
    m_partyDialogs->setMissingValuePrompt(
        new ForwardingPrompt([this]() -> MissingValuePrompt & { return missingValuePrompt(); }, this));
    PartyContext context;
    context.model = &m_session->fieldsInPlace();
    context.undo = &m_session->undo();
    context.markUnsaved = [this] { m_session->markModified(); };
    context.acceptanceMode = [this] { return m_session->isAcceptance(); };
    m_orgsGroup = new OrgsGroup(this, m_fields->places(), m_partyDialogs->orgs, m_partyDialogs->org, context);
    m_autorsGroup = new AutorsGroup(this, m_fields->places(), m_partyDialogs->autors, m_partyDialogs->autor, context);
    m_izvGroup = new IzvGroup(this, m_fields->places(), m_partyDialogs->izv, context);
}

bool TfrmMain::UndoNotices(TUndoType &)
{
    return m_izvGroup->Undo();
}

void TfrmMain::applyPartyAccess()
{
    m_autorsGroup->RefreshAutorsView();
    m_izvGroup->SetModeAccess();
}

void TfrmMain::showParties()
{
    m_orgsGroup->ShowOrgs();
    m_autorsGroup->ShowAutors();
    m_izvGroup->RefreshIzvGrid(m_session->fields().vIzvs);
}
