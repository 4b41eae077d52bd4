#pragma once

class MissingValuePrompt;
class QWidget;
class TfrmAddress;
class TfrmAutor;
class TfrmAutors;
class TfrmContact;
class TfrmIzv;
class TfrmOrg;
class TfrmOrgs;

// The party and notice dialogs, one instance each for the whole program,
// wired to the shared address and contact dialogs.
class PartyDialogs
{
public:
    explicit PartyDialogs(QWidget *parent);

    void setMissingValuePrompt(MissingValuePrompt *prompt);

    TfrmAddress *address;
    TfrmContact *contact;
    TfrmAutor *autor;
    TfrmOrg *org;
    TfrmAutors *autors;
    TfrmOrgs *orgs;
    TfrmIzv *izv;
};
