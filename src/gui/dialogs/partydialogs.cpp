#include "dialogs/partydialogs.h"

#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmautors.h"
#include "dialogs/tfrmcontact.h"
#include "dialogs/tfrmizv.h"
#include "dialogs/tfrmorg.h"
#include "dialogs/tfrmorgs.h"

// Each dialog is built after the dialogs it is handed, and this relies on the members being
// declared in this order. All of them are parented to the given widget.
PartyDialogs::PartyDialogs(QWidget *parent)
    : address(new TfrmAddress(parent)),
      contact(new TfrmContact(parent)),
      autor(new TfrmAutor(address, contact, parent)),
      org(new TfrmOrg(autor, address, contact, parent)),
      autors(new TfrmAutors(autor, parent)),
      orgs(new TfrmOrgs(org, parent)),
      izv(new TfrmIzv(parent))
{
}

void PartyDialogs::setMissingValuePrompt(MissingValuePrompt *prompt)
{
    // Only the address, author and organisation dialogs get the prompt, so the others never ask
    // about missing values.
    address->setMissingValuePrompt(prompt);
    autor->setMissingValuePrompt(prompt);
    org->setMissingValuePrompt(prompt);
}
