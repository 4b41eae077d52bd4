/*
 * Builds, for GUI tests, one window holding the organisation, author and notice boxes, wired to
 * real group controllers and real party dialogs. All three groups share a single model, notice
 * table and undo stack through one PartyContext. The context's callbacks feed back into the
 * struct: each markUnsaved call increments unsavedMarks, and acceptanceMode returns whatever the
 * test has put in acceptance. Missing-value questions from the dialogs go to the recording prompt.
 * The free helpers read or write a named text box of either kind and build a filled sample person.
 */
#pragma once

#include "dialogs/autorsgroup.h"
#include "dialogs/izvgroup.h"
#include "dialogs/orgsgroup.h"
#include "dialogs/partydialogs.h"
#include "dialogs/placemap.h"
#include "modaldriver.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

// A window with the three party groups over one description, as the main
// window holds them, and the real dialogs.
struct PartyHost
{
    TERModelType model;
    // Initialised from model.vIzvs, so model must stay declared before it.
    IzvTable notices{model.vIzvs};
    TUndoType undo;
    int unsavedMarks = 0;
    bool acceptance = false;
    RecordingPrompt prompt;
    QWidget window;
    PlaceMap places;
    // Takes &window, so window is declared, and therefore constructed, first. Being declared
    // later, the three groups are destroyed before the dialogs, places and window they were
    // handed.
    PartyDialogs dialogs{&window};
    std::unique_ptr<AutorsGroup> autors;
    std::unique_ptr<OrgsGroup> orgs;
    std::unique_ptr<IzvGroup> izvs;

    PartyHost()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(OrgsGroup::createBox(&window));
        layout->addWidget(AutorsGroup::createBox(&window));
        layout->addWidget(IzvGroup::createBox(&window));
        // Called once the three boxes are already in the window.
        places.addNamedChildren(&window);
        PartyContext context;
        context.model = &model;
        context.notices = &notices;
        context.undo = &undo;
        // Both lambdas capture this, so they belong to this object; the QWidget member already
        // keeps PartyHost from being copied.
        context.markUnsaved = [this] { ++unsavedMarks; };
        context.acceptanceMode = [this] { return acceptance; };
        autors.reset(new AutorsGroup(&window, places, dialogs.autors, dialogs.autor, context));
        orgs.reset(new OrgsGroup(&window, places, dialogs.orgs, dialogs.org, context));
        izvs.reset(new IzvGroup(&window, places, dialogs.izv, context));
        // Removing the window as parent leaves each group owned by its unique_ptr alone.
        autors->setParent(nullptr);
        orgs->setParent(nullptr);
        izvs->setParent(nullptr);
        // The prompt is declared before dialogs, so it outlives the dialogs that ask through it.
        dialogs.setMissingValuePrompt(&prompt);
    }

    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        // Searches every descendant of window and returns nullptr when no child has that name and
        // type.
        return window.findChild<T *>(name);
    }
};

// Text of a named box of a dialog, one-line or multi-line.
inline QString textOf(QWidget *dialog, const QString &name)
{
    if (auto *line = dialog->findChild<QLineEdit *>(name))
        return line->text();
    // A name that is not a QLineEdit is taken to be a QPlainTextEdit.
    return dialog->findChild<QPlainTextEdit *>(name)->toPlainText();
}

inline void setTextOf(QWidget *dialog, const QString &name, const QString &text)
{
    if (auto *line = dialog->findChild<QLineEdit *>(name))
        line->setText(text);
    else
        dialog->findChild<QPlainTextEdit *>(name)->setPlainText(text);
}

inline TPersonType samplePerson(const QString &last, const QString &first, const QString &fathers)
{
    TPersonType p;
    p.vLastName = last;
    p.vFirstName = first;
    p.vFathersName = fathers;
    p.vINN = QStringLiteral("7701");
    p.vAddress.vSettlement = QStringLiteral("Тверь");
    p.vAddress.vStreet = QStringLiteral("Лесная");
    p.vAddress.vHouse = QStringLiteral("3");
    p.vContact.vPhones = {{1, 0, QStringLiteral("12-34")}, {2, 1, QStringLiteral("56-78")}};
    p.vContact.vEMails = {{1, last + QStringLiteral("@mail.ru")}};
    return p;
}
