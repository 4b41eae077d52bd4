/*
 * For every party role and every value the party catalogues mark as required or as checked by the
 * statement, empties that one value in the role's first entry of a complete model.
 * DescriptionWriter must then ask about it exactly when it is required, and ErrorStatement must
 * report it under the same caption. Blanks are built per record type from the catalogue fields
 * with a clearing lambda. within lifts them through nested parts such as address, contact and
 * official person, adding the part's caption as a prefix, and addCases lifts them to the whole
 * model per role.
 */
#include "check/errorstatement.h"
#include "model/partycatalogue.h"
#include "testdoubles.h"
#include "testsupport.h"
#include "xml/descriptionwriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One value of a party record emptied, and the caption it is named by after the party's prefix.
template<typename Record>
struct Blank
{
    QString caption;
    bool asked; // by the writer; the statement reports every one
    std::function<void(Record &)> clear;
};

template<typename Record>
QList<Blank<Record>> blanksOf(const QList<PartyField<Record>> &fields)
{
    QList<Blank<Record>> blanks;
    for (const PartyField<Record> &field : fields) {
        // Fields neither required nor checked by the statement are skipped. A field kept only for
        // the statement gets asked = false.
        if (field.presence != FieldPresence::Required && field.check == StatementCheck::Never)
            continue;
        // Every kept field must be a QString member: std::get throws std::bad_variant_access for
        // any other alternative, which fails the test.
        const auto member = std::get<QString Record::*>(field.member);
        blanks.append({field.caption, field.presence == FieldPresence::Required,
                       [member](Record &record) { (record.*member).clear(); }});
    }
    return blanks;
}

template<typename Record, typename Part>
QList<Blank<Record>> within(const PartyPart<Record, Part> &part, const QList<Blank<Part>> &inner)
{
    QList<Blank<Record>> blanks;
    for (const Blank<Part> &blank : inner) {
        // The clearing lambda reaches the part through the part's member pointer and then applies
        // the inner record's clear to it.
        blanks.append({part.caption + blank.caption, blank.asked,
                       [member = part.member, clear = blank.clear](Record &record) { clear(record.*member); }});
    }
    return blanks;
}

// The first telephone's values.
QList<Blank<TContactType>> contactBlanks()
{
    QList<Blank<TContactType>> blanks;
    for (const Blank<TPhoneType> &blank : blanksOf(ContactCatalogue().phoneFields)) {
        blanks.append({blank.caption, blank.asked,
                       [clear = blank.clear](TContactType &contact) { clear(contact.vPhones[0]); }});
    }
    return blanks;
}

QList<Blank<TPersonType>> personBlanks()
{
    const PersonRecord &person = PersonCatalogue();
    return blanksOf(person.fields) + within(person.address, blanksOf(AddressFields()))
        + within(person.contact, contactBlanks());
}

QList<Blank<TOrgType>> organisationBlanks()
{
    const OrganisationRecord &org = OrganisationCatalogue();
    return blanksOf(org.fields) + within(org.address, blanksOf(AddressFields()))
        + within(org.contact, contactBlanks()) + within(org.officialPerson, personBlanks());
}

// A party value emptied in the first entry of a role of a complete description.
struct Case
{
    const PartyRole *role;
    QString caption;
    bool asked;
    std::function<void(TERModelType &)> clear;
};

template<typename Record, typename Entry>
void addCases(QList<Case> &cases, const PartyRole &role, const QList<Blank<Record>> &blanks, Entry entry)
{
    for (const Blank<Record> &blank : blanks) {
        cases.append({&role, role.entryCaption(0) + blank.caption, blank.asked,
                      [entry, clear = blank.clear](TERModelType &model) { clear(entry(model)); }});
    }
}

QList<Case> allCases()
{
    QList<Case> cases;
    for (const PartyRole &role : PartyCatalogue()) {
        // A role holds a single organisation, a list of organisations or a list of persons. For a
        // list, entry 0 is changed, so the full model needs at least one entry in each.
        if (const auto single = std::get_if<TOrgType TERModelType::*>(&role.member)) {
            addCases(cases, role, organisationBlanks(), [m = *single](TERModelType &model) -> TOrgType & {
                return model.*m;
            });
        } else if (const auto orgs = std::get_if<QList<TOrgType> TERModelType::*>(&role.member)) {
            addCases(cases, role, organisationBlanks(), [m = *orgs](TERModelType &model) -> TOrgType & {
                return (model.*m)[0];
            });
        } else {
            const auto persons = std::get<QList<TPersonType> TERModelType::*>(role.member);
            addCases(cases, role, personBlanks(), [persons](TERModelType &model) -> TPersonType & {
                return (model.*persons)[0];
            });
        }
    }
    return cases;
}

QStringList missingFields(const ErrorStatementResult &result, QList<DescriptionPlace> *places = nullptr)
{
    QStringList texts;
    for (const StatementFinding &finding : result.findings) {
        if (!finding.text.startsWith(QStringLiteral("Не заполнено обязательное поле: ")))
            continue;
        texts << finding.text;
        if (places)
            *places << finding.place;
    }
    return texts;
}

}

// Every value a party needs, in every role: the writer asks for it and the
// statement reports it under one caption, each leading to the role's place.
TEST(PartyCatalogue, WriterAndStatementAgreeOnEveryRequiredPartyValue)
{
    const TERModelType complete = TestSupport::fullModel();
    // The complete model must start with no missing-field findings. The empty input gives no
    // directory, and missingFields drops the file findings that this produces.
    ASSERT_TRUE(missingFields(ErrorStatement::run(complete, {})).isEmpty());
    for (const Case &c : allCases()) {
        const std::string name = c.caption.toStdString();
        TERModelType model = complete;
        c.clear(model);

        RecordingPrompt prompt(true);
        DescriptionWriter(model, false, &prompt).build();
        if (c.asked) {
            // The writer asks once and points at the party as a whole. The statement, in contrast,
            // points at entry 0 of that role.
            EXPECT_EQ(prompt.asked, QStringList{c.caption}) << name;
            EXPECT_EQ(prompt.places, QList{DescriptionPlace::ofParty(*c.role)}) << name;
        } else {
            EXPECT_TRUE(prompt.asked.isEmpty()) << name;
        }

        QList<DescriptionPlace> places;
        EXPECT_EQ(missingFields(ErrorStatement::run(model, {}), &places),
                  QStringList{QStringLiteral("Не заполнено обязательное поле: \"%1\"").arg(c.caption)})
            << name;
        EXPECT_EQ(places, QList{DescriptionPlace::ofPartyEntry(*c.role, 0)}) << name;
    }
}
