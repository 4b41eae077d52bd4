/*
 * Converts a parsed description into the fields of a TERModelType, driven by the field catalogue
 * and the party catalogue. FieldReader walks the catalogue in order and dispatches each field by
 * kind: storage units, notices, parties, or a single value. Each value goes through a conversion
 * helper that throws ConversionError on a bad value. The throw unwinds to `readInto`, which works
 * on a copy, so the caller's model is assigned only when every field was read. Party records nest:
 * `readRecord` overloads fill flat values through `readValues` and descend into sub-records
 * through `readPart`.
 */
#include "xml/descriptionreader.h"

#include "model/fieldcatalogue.h"
#include "model/freerecords.h"
#include "model/partycatalogue.h"
#include "xml/elementindex.h"
#include "xml/nodevalues.h"
#include "xml/valueconversion.h"

namespace {

// A value that cannot be converted stops the reading; the caller keeps the open description.
struct ConversionError
{
    // The full text for the user, naming the value, the element, its line and what was expected.
    QString message;
};

QString place(XmlNode element)
{
    // The element's name with its line in the source, for the conversion message.
    return QStringLiteral("%1 (строка %2)").arg(element.name()).arg(element.line());
}

[[noreturn]] void conversionFailed(XmlNode element, const QString &value, const QString &expected)
{
    // Thrown rather than returned so that any depth of nested reading stops at once; only
    // `readInto` catches it.
    throw ConversionError{QStringLiteral("Значение \"%1\" элемента %2 не удалось преобразовать: ожидается %3")
                              .arg(value, place(element), expected)};
}

int integerOf(XmlNode element, const QString &text)
{
    // The value is taken as given, from either an element's text or an attribute's value.
    const std::optional<int> value = ValueConversion::toInteger(text);
    if (!value)
        conversionFailed(element, text, QStringLiteral("целое число"));
    return *value;
}

// An index field takes any whole number: one outside its list is a validation
// finding, not a reason to refuse the file, and is kept as it stands.
int indexOf(XmlNode element)
{
    return integerOf(element, element.text());
}

bool booleanOf(XmlNode element)
{
    // Reads the element's own text; anything `toBoolean` rejects stops the reading.
    const std::optional<bool> value = ValueConversion::toBoolean(element.text());
    if (!value)
        conversionFailed(element, element.text(), QStringLiteral("\"true\" или \"false\""));
    return *value;
}

QDate dateOf(XmlNode element, const QString &text)
{
    const std::optional<QDate> date = ValueConversion::toDate(text);
    if (!date)
        conversionFailed(element, text, QStringLiteral("дата в виде ГГГГ-ММ-ДД"));
    return *date;
}

// No document date, or the date that stands for none, reads as 0001-01-01.
QDate documentDateOf(XmlNode element, const QString &text)
{
    // Both empty text and the literal 0001-01-01 give that date without parsing; any other text
    // goes through `dateOf` and may throw.
    return text.isEmpty() || text == QLatin1String("0001-01-01") ? QDate(1, 1, 1) : dateOf(element, text);
}

template<typename Record>
void readValues(XmlNode node, Record &record, const QList<PartyField<Record>> &fields)
{
    for (const PartyField<Record> &field : fields) {
        // A field with no child name reads from the node itself, and one with no attribute name
        // reads the holder's text.
        const XmlNode holder = field.child ? node.firstChildElement(field.child) : node;
        const QString text = field.attribute ? holder.attribute(field.attribute) : holder.text();
        switch (field.kind) {
        case PartyValueKind::DocumentDate:
            record.*std::get<QDate Record::*>(field.member) = documentDateOf(holder, text);
            break;
        case PartyValueKind::Number:
            // A number whose attribute is absent leaves the member as it was, so a fresh record
            // keeps its start value.
            if (holder.hasAttribute(field.attribute))
                record.*std::get<int Record::*>(field.member) = integerOf(holder, text);
            break;
        default:
            // Every other kind is stored as the raw text, with no conversion and so no possible
            // error.
            record.*std::get<QString Record::*>(field.member) = text;
            break;
        }
    }
}

// Each reads into a fresh record.
void readRecord(XmlNode node, TAddressType &address);
// The overloads are declared ahead because `readPart` calls them and records nest inside one
// another.
void readRecord(XmlNode node, TContactType &contact);
void readRecord(XmlNode node, TPersonType &person);
void readRecord(XmlNode node, TOrgType &org);

// A nested record that is not written stays free.
template<typename Record, typename Part>
void readPart(XmlNode node, Record &record, const PartyPart<Record, Part> &part)
{
    // The nested record is read into the member in place, so an absent element keeps whatever the
    // record held.
    if (const XmlNode child = node.firstChildElement(part.element))
        readRecord(child, record.*part.member);
}

void readRecord(XmlNode node, TAddressType &address)
{
    readValues(node, address, AddressFields());
}

// Every element that is not a telephone is an e-mail address; both are numbered from 1.
void readRecord(XmlNode node, TContactType &contact)
{
    const ContactRecord &record = ContactCatalogue();
    for (XmlNode child = node.firstChildElement(); child; child = child.nextSiblingElement()) {
        // Ids come from the current count of each list, so phones and e-mails are numbered apart:
        // two phones and one e-mail get 1, 2 and 1.
        if (child.name() == QLatin1String(record.phoneElement)) {
            TPhoneType phone;
            phone.vID = int(contact.vPhones.size()) + 1;
            readValues(child, phone, record.phoneFields);
            contact.vPhones.append(phone);
        } else {
            TEMailType email;
            email.vID = int(contact.vEMails.size()) + 1;
            readValues(child, email, record.emailFields);
            contact.vEMails.append(email);
        }
    }
}

void readRecord(XmlNode node, TPersonType &person)
{
    const PersonRecord &record = PersonCatalogue();
    // Flat values come first, then the address and contact sub-elements.
    readValues(node, person, record.fields);
    readPart(node, person, record.address);
    readPart(node, person, record.contact);
}

void readRecord(XmlNode node, TOrgType &org)
{
    const OrganisationRecord &record = OrganisationCatalogue();
    readValues(node, org, record.fields);
    readPart(node, org, record.address);
    readPart(node, org, record.contact);
    // An organisation also carries an official person, read the same way as any person.
    readPart(node, org, record.officialPerson);
}

// `position` becomes the unit's id; the caller passes 1 for the first unit, 2 for the next, in
// file order.
TEdType readUnit(XmlNode node, int position)
{
    TEdType unit;
    unit.vID = position;
    const XmlNode kind = node.firstChildElement("UnitKind");
    unit.vType = indexOf(kind);
    // Each count is an attribute of a child element, converted by `integerOf`, so a non-integer
    // stops the whole read.
    const auto count = [](XmlNode element, const char *attribute) {
        return integerOf(element, element.attribute(attribute));
    };
    const XmlNode sheets = node.firstChildElement("NumberOfSheets");
    unit.vLists = count(sheets, "SheetsAll");
    unit.vListRis = count(sheets, "IncludingImages");
    const XmlNode graphic = node.firstChildElement("NumberGraphicApp");
    unit.vGraphPril = count(graphic, "GraphicAppAll");
    unit.vGraphSec = count(graphic, "IncludingSecret");
    const XmlNode text = node.firstChildElement("NumberTextApp");
    unit.vTextPril = count(text, "TextAppAll");
    unit.vTextSec = count(text, "IncludingSecret");
    return unit;
}

// The first attribute decides: CommentKind first makes the kind explicit,
// anything else is a quality remark whose text is that first attribute.
std::optional<TIzvType> readNotice(XmlNode node)
{
    // A notice without attributes is skipped by the caller, not stored as empty.
    XmlNode first = node.firstAttribute();
    if (!first)
        return std::nullopt;
    TIzvType notice;
    if (first.name() == QLatin1String("CommentKind")) {
        // The notice flag is set only when CommentKind is exactly "0"; the text is the attribute
        // after it, or empty when there is none.
        notice.vIsIzv = first.value() == QLatin1String("0");
        notice.vText = NodeValueOrEmpty(first.nextSibling());
    } else {
        notice.vIsIzv = false;
        notice.vText = first.value();
    }
    return notice;
}

template<typename Record>
void readEntries(const QList<XmlNode> &nodes, QList<Record> &entries)
{
    // The list is rebuilt from the file, so entries from the copied model never mix with those
    // read.
    entries.clear();
    for (const XmlNode &node : nodes) {
        Record entry;
        readRecord(node, entry);
        entries.append(entry);
    }
}

// A single organisation the file leaves out is the free one.
void readRole(const ElementIndex &index, const PartyRole &role, TERModelType &m)
{
    // The role's member is one of three pointer types, chosen here: a single organisation, a list
    // of organisations, or a list of persons.
    if (const auto single = std::get_if<TOrgType TERModelType::*>(&role.member)) {
        // The free organisation is set first, so a missing element leaves it, and a present one is
        // read over it.
        m.**single = GetFreeOrg();
        if (const XmlNode node = index.first(role.element))
            readRecord(node, m.**single);
    } else if (const auto orgs = std::get_if<QList<TOrgType> TERModelType::*>(&role.member)) {
        readEntries(index.all(role.element), m.**orgs);
    } else {
        readEntries(index.all(role.element), m.*std::get<QList<TPersonType> TERModelType::*>(role.member));
    }
}

// Reads the fields in the order of the file, so that the first value that
// cannot be converted is the one named.
class FieldReader
{
public:
    FieldReader(const ElementIndex &index, TERModelType &model) : m_index(index), m_model(model) {}

    void read(const DescriptionField &field)
    {
        switch (field.kind) {
        case FieldKind::StorageUnits:
            // The copied units are discarded, and the read ones are numbered from 1 in file order.
            m_model.vOEds.clear();
            for (const XmlNode &node : m_index.all(field.element))
                m_model.vOEds.append(readUnit(node, int(m_model.vOEds.size()) + 1));
            break;
        case FieldKind::Notices:
            m_model.vIzvs.clear();
            for (const XmlNode &node : m_index.all(field.element)) {
                // Nodes for which `readNotice` gives nothing add no entry, so the notices may
                // number fewer than the elements.
                if (const auto notice = readNotice(node))
                    m_model.vIzvs.append(*notice);
            }
            break;
        case FieldKind::Parties:
            // One Parties field reads every role in the party catalogue.
            for (const PartyRole &role : PartyCatalogue())
                readRole(m_index, role, m_model);
            break;
        default:
            readValue(field);
            break;
        }
    }

private:
    void readValue(const DescriptionField &field)
    {
        const XmlNode element = m_index.first(field.element);
        // Only fields marked `keptWhenMissing` keep the copied value when their element is absent.
        if (!element && field.keptWhenMissing)
            return;
        const QString text = field.attribute ? element.attribute(field.attribute) : element.text();
        switch (field.kind) {
        case FieldKind::Date:
            m_model.*std::get<DateEntry TERModelType::*>(field.member) = dateOf(element, text);
            break;
        case FieldKind::IntakeDate:
            // Intake dates are the one kind whose bad value does not throw.
            readIntakeDate(field, text);
            break;
        case FieldKind::Size:
            m_model.*std::get<int TERModelType::*>(field.member) = integerOf(element, text);
            break;
        case FieldKind::ListIndex:
            m_model.*std::get<int TERModelType::*>(field.member) = indexOf(element);
            break;
        case FieldKind::Boolean:
            m_model.*std::get<bool TERModelType::*>(field.member) = booleanOf(element);
            break;
        default:
            m_model.*std::get<QString TERModelType::*>(field.member) = text;
            break;
        }
    }

    // An unreadable intake date leaves the later ones unread, without a message.
    void readIntakeDate(const DescriptionField &field, const QString &text)
    {
        // The date is reset before the stop check, so once the reading has stopped every later
        // intake date reads as empty.
        DateEntry &date = m_model.*std::get<DateEntry TERModelType::*>(field.member);
        date = DateEntry();
        if (m_intakeDatesStopped)
            return;
        if (const auto read = ValueConversion::toDate(text))
            date = *read;
        else
            m_intakeDatesStopped = true;
    }

    const ElementIndex &m_index;
    TERModelType &m_model;
    // One FieldReader serves a whole `readFields` run, so this flag carries across all intake-date
    // fields in catalogue order.
    bool m_intakeDatesStopped = false;
};

template<typename Reader>
FieldReadResult readInto(TERModelType &model, Reader read)
{
    // The copy starts from the caller's model, so anything the catalogue does not read keeps the
    // caller's value.
    TERModelType result = model;
    try {
        read(result);
    } catch (const ConversionError &error) {
        // On an error the caller's model is untouched, and only the message goes back.
        return {false, error.message};
    }
    model = std::move(result);
    return {};
}

}

FieldReadResult DescriptionReader::readFields(const XmlDocument &document, TERModelType &model)
{
    // Builds an element index over the document and reads through it.
    return readFields(ElementIndex(document), model);
}

FieldReadResult DescriptionReader::readFields(const ElementIndex &index, TERModelType &model)
{
    return readInto(model, [&index](TERModelType &read) {
        FieldReader reader(index, read);
        for (const DescriptionField &field : FieldCatalogue())
            reader.read(field);
    });
}

const QSet<QByteArray> &DescriptionReader::elementsLookedUp()
{
    // The set is built once, on the first call, and shared by every later call.
    static const QSet<QByteArray> names = [] {
        QSet<QByteArray> found;
        for (const DescriptionField &field : FieldCatalogue()) {
            // Catalogue fields without an element name are left out of the set.
            if (field.element)
                found.insert(field.element);
        }
        for (const PartyRole &role : PartyCatalogue())
            found.insert(role.element);
        return found;
    }();
    return names;
}
