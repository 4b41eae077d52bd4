#pragma once

#include "app/fieldeditors.h"

#include <QObject>

#include <functional>
#include <memory>

class AutorsGroup;
class DescriptionSession;
class IzvGroup;
class MissingValuePrompt;
class OrgsGroup;
class PartyDialogs;
class PlaceMap;

// The organisations, authors and notices of the main window: their boxes, the dialogs
// that edit them and the groups that join the two over the session's fields.
class PartyGroups : public QObject
{
public:
    PartyGroups(DescriptionSession &session, QWidget *window);
    ~PartyGroups() override;

    // The boxes, for the field editors to lay out.
    static FieldEditors::PartyBoxes createBoxes();
    // Joins the laid-out boxes to the dialogs; the dialogs ask through the prompt that
    // currentPrompt gives at the time of each question.
    void connectBoxes(const PlaceMap &places, std::function<MissingValuePrompt &()> currentPrompt);

    void applyAccess();
    // Shows the session's parties and notices in their boxes.
    void show();
    bool undoNotices();

private:
    DescriptionSession &m_session;
    QWidget *m_window;
    std::unique_ptr<PartyDialogs> m_dialogs;
    OrgsGroup *m_orgs = nullptr;
    AutorsGroup *m_authors = nullptr;
    IzvGroup *m_notices = nullptr;
};
