/*
 * Describes the description's party data as constant tables: the roles in file order, and the
 * fields of organisation, person, address and contact records. Each field names its element,
 * member, value kind, presence, statement check, captions, dialog box and working-table column.
 * Each table is built once, on the first call of its accessor, and is then handed out by const
 * reference for the life of the program. Fields left out of an initializer keep the header's
 * defaults, so an optional text field needs only its attribute, member and editor.
 */
#include "model/partycatalogue.h"

namespace {

using P = FieldPresence;
using C = StatementCheck;
using K = PartyValueKind;
using M = TERModelType;

// Customer and performer keep the default Always presence and have a box. The coexecutors and
// authors are lists and have no box; only the authors carry slot buttons and the texts for an
// empty list.
QList<PartyRole> buildRoles()
{
    return {
        {.element = "OrgCustomer", .member = &M::vOrgZ, .caption = QStringLiteral("Организация заказчик"),
         .box = "edtOrgZ", .button = "btnOrgZ"},
        {.element = "OrgPerformer", .member = &M::vOrgIsp, .caption = QStringLiteral("Организация исполнитель"),
         .box = "edtOrgIsp", .button = "btnOrgIsp"},
        {.element = "OrgPerformerUnit", .member = &M::vPOrgIsp, .presence = RolePresence::OmittedWhenFree,
         .caption = QStringLiteral("Подразделение орг. исполнителя"), .box = "edtPOrgIsp", .button = "btnPOrgIsp"},
        {.element = "OrgCoexecutive", .member = &M::vOrgs, .presence = RolePresence::Repeated,
         .caption = QStringLiteral("Организация соисполнитель "), .button = "btnOrgS"},
        {.element = "Authors", .member = &M::vAutors, .presence = RolePresence::AtLeastOne,
         .caption = QStringLiteral("Автор "), .button = "btnOtherAut", .slotButtons = {"btnAut1", "btnAut2", "btnAut3"},
         .missingQuestion = QStringLiteral("Требуется минимум один автор"),
         .missingFinding = QStringLiteral("Не найдены авторы (требуется минимум один автор)")},
    };
}

// A value the writer asks for and the statement reports under the same caption.
template<typename Record>
PartyField<Record> required(const char *child, const char *attribute, QString Record::*member, const QString &caption,
                            const char *editor, const QString &dialogCaption)
{
    // Label and column stay empty here; callers that need them set them on the returned field.
    return {.child = child, .attribute = attribute, .member = member, .presence = P::Required, .check = C::Always,
            .caption = caption, .editor = editor, .dialogCaption = dialogCaption};
}

// Of the seven fields, only the short name is required and checked. Address and contact are always
// written; the official person is left out when free, and its caption extends the party's prefix.
OrganisationRecord buildOrganisation()
{
    using O = TOrgType;
    return {
        .fields = {
            {.attribute = "organization_string", .member = &O::vOrganizationString, .editor = "rchOrgString"},
            {.attribute = "fullname", .member = &O::vFullName, .editor = "rchFullName"},
            required<O>(nullptr, "shortname", &O::vShortName, QStringLiteral(" - Короткое наименование"),
                        "sedtShortName", QStringLiteral("Краткое наименование")),
            {.attribute = "ownership", .member = &O::vOwnerShip, .editor = "sedtOwnerShip"},
            {.attribute = "ogrn", .member = &O::vOGRN, .editor = "sedtOGRN"},
            {.attribute = "inn", .member = &O::vINN, .editor = "sedtINN"},
            {.attribute = "kpp", .member = &O::vKPP, .editor = "sedtKPP"},
        },
        .address = {"Address", &O::vAddress, PartPresence::Always},
        .contact = {"Contact", &O::vContact, PartPresence::Always},
        .officialPerson = {"OfficialPerson", &O::vOfficialPerson, PartPresence::OmittedWhenFree,
                           QStringLiteral(" - Контактное лицо ")},
    };
}

// In the record's own order, which the authors' table keeps for its columns.
PersonRecord buildPerson()
{
    using T = TPersonType;
    // The helper sets no column, so the two required name fields get their column and a visible
    // title afterwards.
    PartyField<T> lastName = required<T>("Name", "lastname", &T::vLastName, QStringLiteral(" - Фамилия"),
                                         "sedtLastName", QStringLiteral("Фамилия"));
    lastName.column = "LastName";
    lastName.columnTitle = QStringLiteral("           Фамилия");
    PartyField<T> firstName = required<T>("Name", "firstname", &T::vFirstName, QStringLiteral(" - Имя"),
                                          "sedtFirstName", QStringLiteral("Имя"));
    firstName.column = "FirstName";
    firstName.columnTitle = QStringLiteral("               Имя");
    // Only the three name fields have column titles; the rest get columns with empty titles, which
    // are hidden in the authors' table. The document date is written even when absent, and the
    // person's address and contact are left out when free.
    return {
        .fields = {
            lastName,
            firstName,
            {.child = "Name", .attribute = "fathersname", .member = &T::vFathersName, .editor = "sedtFathersName",
             .column = "FathersName", .columnTitle = QStringLiteral("             Отчество")},
            {.attribute = "inn", .member = &T::vINN, .editor = "sedtINN", .column = "INN"},
            {.attribute = "doc_kind", .member = &T::vDocKind, .editor = "sedtDocKind", .column = "doc_kind"},
            {.attribute = "doc_num", .member = &T::vDocNum, .editor = "sedtDocNum", .column = "doc_num"},
            {.attribute = "doc_org", .member = &T::vDocOrg, .editor = "sedtDocOrg", .column = "doc_org"},
            {.attribute = "doc_date", .member = &T::vDocDate, .kind = K::DocumentDate, .presence = P::Always,
             .editor = "dedtDocDate", .column = "doc_date"},
            {.attribute = "rank", .member = &T::vRank, .editor = "rchRank", .column = "rank"},
        },
        .address = {"Address", &T::vAddress, PartPresence::OmittedWhenFree},
        .contact = {"Contacts", &T::vContact, PartPresence::OmittedWhenFree},
    };
}

// Every member here is a QString, which AddressToStr relies on when it reads each field through
// std::get; a field of another type would make that call throw. The list order is also the order
// of the address summary.
QList<PartyField<TAddressType>> buildAddress()
{
    using A = TAddressType;
    // An optional field's column is its attribute name.
    const auto optional = [](const char *attribute, QString A::*member, const char *editor, const QString &label) {
        return PartyField<A>{.attribute = attribute, .member = member, .editor = editor, .label = label,
                             .column = attribute};
    };
    // A needed field is made with required() and then takes its label and, as its column, its
    // attribute name.
    const auto needed = [](const char *attribute, QString A::*member, const char *editor, const QString &label,
                           const QString &caption, const QString &dialogCaption) {
        PartyField<A> field = required<A>(nullptr, attribute, member, caption, editor, dialogCaption);
        field.label = label;
        field.column = attribute;
        return field;
    };
    PartyField<A> nontypical = optional("nontypical", &A::vNontypical, "rchNontypical",
                                        QStringLiteral("Дополнительные\nсведения"));
    nontypical.column = "nontipical"; // so spelled in the authors' table
    return {
        optional("country", &A::vCountry, "sedtCountry", QStringLiteral("Страна")),
        optional("district", &A::vDistrict, "sedtDistrict", QStringLiteral("Область")),
        optional("region", &A::vRegion, "sedtRegion", QStringLiteral("Район")),
        needed("settlement", &A::vSettlement, "sedtSettlement", QStringLiteral("Город (поселок)*"),
               QStringLiteral(" - Адрес - Город (поселок)"), QStringLiteral("Город (поселок)")),
        needed("street", &A::vStreet, "sedtStreet", QStringLiteral("Улица*"), QStringLiteral(" - Адрес - Улица"),
               QStringLiteral("Улца")),
        needed("house", &A::vHouse, "sedthouse", QStringLiteral("Дом*"), QStringLiteral(" - Адрес - Дом"),
               QStringLiteral("Дом")),
        optional("building", &A::vBuilding, "sedtBuilding", QStringLiteral("Блок")),
        optional("flat", &A::vFlat, "sedtFlat", QStringLiteral("Квартира (офис)")),
        optional("postcode", &A::vPostCode, "sedtPostCode", QStringLiteral("Почтовый индекс")),
        optional("postbox", &A::vPostBox, "sedtPostBox", QStringLiteral("Почтовый ящик")),
        nontypical,
    };
}

// The statement reports an empty telephone number; the writer writes it as it is.
ContactRecord buildContact()
{
    // The phone number is checked and always written whole, and the kind is written as a number.
    // The e-mail field has no attribute, so its value is the e-mail element's text.
    return {
        .phoneElement = "Phone",
        .phoneFields = {
            {.attribute = "PhoneNum", .member = &TPhoneType::vNumber, .kind = K::WholeText, .presence = P::Always,
             .check = C::Always, .caption = QStringLiteral(" - Номер телефона")},
            {.attribute = "PhoneKind", .member = &TPhoneType::vKind, .kind = K::Number, .presence = P::Always},
        },
        .emailElement = "E-Mail",
        .emailFields = {{.member = &TEMailType::vEMail, .kind = K::WholeText, .presence = P::Always}},
    };
}

}

// Single-organisation roles keep the caption as it is; list roles add the entry index, so the
// authors' entry 0 reads "Автор 0".
QString PartyRole::entryCaption(qsizetype entry) const
{
    return std::holds_alternative<TOrgType M::*>(member) ? caption : caption + QString::number(entry);
}

const QList<PartyRole> &PartyCatalogue()
{
    // A function-local static: built on the first call, with the language's thread-safe
    // initialisation, and alive until the program ends; the other accessors work the same way.
    static const QList<PartyRole> roles = buildRoles();
    return roles;
}

const OrganisationRecord &OrganisationCatalogue()
{
    static const OrganisationRecord record = buildOrganisation();
    return record;
}

const PersonRecord &PersonCatalogue()
{
    static const PersonRecord record = buildPerson();
    return record;
}

const QList<PartyField<TAddressType>> &AddressFields()
{
    static const QList<PartyField<TAddressType>> fields = buildAddress();
    return fields;
}

const ContactRecord &ContactCatalogue()
{
    static const ContactRecord record = buildContact();
    return record;
}
