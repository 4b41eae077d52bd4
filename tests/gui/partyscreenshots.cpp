// Writes a picture of every party and notice dialog, filled with sample
// values: party_screenshots DIR
#include "dialogs/partydialogs.h"
#include "dialogs/tfrmaddress.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmautors.h"
#include "dialogs/tfrmcontact.h"
#include "dialogs/tfrmizv.h"
#include "dialogs/tfrmorg.h"
#include "dialogs/tfrmorgs.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Without an argument, pictures go to the current directory; the path is decoded with the
    // local 8-bit encoding.
    const QDir dir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    QWidget owner;
    // All dialogs are created under one owner widget that is never shown.
    PartyDialogs dialogs(&owner);

    TPersonType person;
    person.vLastName = QStringLiteral("Петров");
    person.vFirstName = QStringLiteral("Пётр");
    person.vFathersName = QStringLiteral("Сергеевич");
    person.vINN = QStringLiteral("770100000000");
    person.vDocKind = QStringLiteral("паспорт");
    person.vDocNum = QStringLiteral("123456");
    person.vDocOrg = QStringLiteral("4501");
    person.vDocDate = QDate(2005, 3, 14);
    person.vRank = QStringLiteral("ведущий геолог");
    person.vAddress = {0, QStringLiteral("Россия"), QStringLiteral("Тверская"), QString(), QStringLiteral("Тверь"),
                       QStringLiteral("Лесная"), QStringLiteral("3"), QString(), QStringLiteral("12"),
                       QStringLiteral("170000"), QString(), QString()};
    // The three phones have kinds 0, 1 and 4, so the contact dialog holds more than one kind.
    person.vContact.vPhones = {{1, 0, QStringLiteral("12-34")}, {2, 1, QStringLiteral("56-78")},
                               {3, 4, QStringLiteral("+7 900 000")}};
    person.vContact.vEMails = {{1, QStringLiteral("petrov@mail.ru")}};
    // Three authors are copied from one person and made distinct only by their last names.
    QList<TPersonType> autors = {person, person, person};
    autors[1].vLastName = QStringLiteral("Иванов");
    autors[2].vLastName = QStringLiteral("Сидоров");

    TOrgType org;
    org.vFullName = QStringLiteral("Общество с ограниченной ответственностью «Геологоразведка»");
    org.vShortName = QStringLiteral("ООО «ГРП»");
    org.vINN = QStringLiteral("7701000000");
    org.vOfficialPerson = person;
    org.vAddress = person.vAddress;
    org.vContact = person.vContact;
    QList<TOrgType> orgs = {org, org};
    // The second organisation has no short name, so the list holds one entry without it.
    orgs[1].vShortName.clear();

    // Each dialog is filled before it is shown, so its picture carries the sample values.
    dialogs.autor->SetAutor(person);
    dialogs.address->SetAdderess(person.vAddress);
    dialogs.contact->SetContact(person.vContact);
    dialogs.autors->SetAutors(autors);
    dialogs.orgs->SetOrgs(orgs);
    // false marks the entry as a remark, the srbtZam choice of the notice dialog.
    dialogs.izv->SetIzv({false, QStringLiteral("Сканы листов 12-14 нечитаемы")});

    const QList<std::pair<QWidget *, QString>> shots = {
        {dialogs.autor, QStringLiteral("tfrmautor.png")},   {dialogs.autors, QStringLiteral("tfrmautors.png")},
        {dialogs.address, QStringLiteral("tfrmaddress.png")}, {dialogs.contact, QStringLiteral("tfrmcontact.png")},
        {dialogs.orgs, QStringLiteral("tfrmorgs.png")},     {dialogs.izv, QStringLiteral("tfrmizv.png")},
    };
    for (const auto &[dialog, file] : shots) {
        dialog->show();
        // Lets the shown dialog lay out and paint before grab() renders it.
        QApplication::processEvents();
        dialog->grab().save(dir.filePath(file));
        // Hidden again, so each dialog is pictured on its own.
        dialog->hide();
    }
    // The organisation editor loads the person editor; it goes last.
    dialogs.org->SetOrg(org);
    dialogs.org->show();
    QApplication::processEvents();
    dialogs.org->grab().save(dir.filePath(QStringLiteral("tfrmorg.png")));
    // Returns without entering the event loop, since processEvents was enough for each picture.
    return 0;
}
