#include "xml/descriptionreader.h"

#include "model/fieldcatalogue.h"
#include "model/freerecords.h"
#include "xml/elementindex.h"
#include "xml/nodevalues.h"
#include "xml/valueconversion.h"

namespace {

// A value that cannot be converted stops the reading; the caller keeps the open description.
struct ConversionError
{
    QString message;
};

QString place(XmlNode element)
{
    return QStringLiteral("%1 (строка %2)").arg(element.name()).arg(element.line());
}

[[noreturn]] void conversionFailed(XmlNode element, const QString &value, const QString &expected)
{
    throw ConversionError{QStringLiteral("Значение \"%1\" элемента %2 не удалось преобразовать: ожидается %3")
                              .arg(value, place(element), expected)};
}

int integerOf(XmlNode element, const QString &text)
{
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

TAddressType readAddress(XmlNode node)
{
    TAddressType a;
    a.vCountry = node.attribute("country");
    a.vDistrict = node.attribute("district");
    a.vRegion = node.attribute("region");
    a.vSettlement = node.attribute("settlement");
    a.vStreet = node.attribute("street");
    a.vHouse = node.attribute("house");
    a.vBuilding = node.attribute("building");
    a.vFlat = node.attribute("flat");
    a.vPostCode = node.attribute("postcode");
    a.vPostBox = node.attribute("postbox");
    a.vNontypical = node.attribute("nontypical");
    return a;
}

TContactType readContact(XmlNode node)
{
    TContactType contact;
    for (XmlNode child = node.firstChildElement(); child; child = child.nextSiblingElement()) {
        if (child.name() == QLatin1String("Phone")) {
            TPhoneType phone;
            phone.vID = int(contact.vPhones.size()) + 1;
            phone.vNumber = child.attribute("PhoneNum");
            if (child.hasAttribute("PhoneKind"))
                phone.vKind = integerOf(child, child.attribute("PhoneKind"));
            contact.vPhones.append(phone);
        } else {
            contact.vEMails.append({int(contact.vEMails.size()) + 1, child.text()});
        }
    }
    return contact;
}

TPersonType readPerson(XmlNode node)
{
    TPersonType p;
    p.vINN = node.attribute("inn");
    p.vDocKind = node.attribute("doc_kind");
    p.vDocNum = node.attribute("doc_num");
    p.vDocOrg = node.attribute("doc_org");
    const QString docDate = node.attribute("doc_date");
    p.vDocDate = docDate.isEmpty() || docDate == QLatin1String("0001-01-01") ? QDate(1, 1, 1) : dateOf(node, docDate);
    p.vRank = node.attribute("rank");
    const XmlNode name = node.firstChildElement("Name");
    p.vLastName = name.attribute("lastname");
    p.vFirstName = name.attribute("firstname");
    p.vFathersName = name.attribute("fathersname");
    if (const XmlNode address = node.firstChildElement("Address"))
        p.vAddress = readAddress(address);
    if (const XmlNode contacts = node.firstChildElement("Contacts"))
        p.vContact = readContact(contacts);
    return p;
}

TOrgType readOrg(XmlNode node)
{
    TOrgType o;
    o.vOrganizationString = node.attribute("organization_string");
    o.vFullName = node.attribute("fullname");
    o.vShortName = node.attribute("shortname");
    o.vOwnerShip = node.attribute("ownership");
    o.vOGRN = node.attribute("ogrn");
    o.vINN = node.attribute("inn");
    o.vKPP = node.attribute("kpp");
    o.vAddress = readAddress(node.firstChildElement("Address"));
    o.vContact = readContact(node.firstChildElement("Contact"));
    if (const XmlNode official = node.firstChildElement("OfficialPerson"))
        o.vOfficialPerson = readPerson(official);
    return o;
}

TEdType readUnit(XmlNode node, int position)
{
    TEdType unit;
    unit.vID = position;
    const XmlNode kind = node.firstChildElement("UnitKind");
    unit.vType = indexOf(kind);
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
    XmlNode first = node.firstAttribute();
    if (!first)
        return std::nullopt;
    TIzvType notice;
    if (first.name() == QLatin1String("CommentKind")) {
        notice.vIsIzv = first.value() == QLatin1String("0");
        notice.vText = NodeValueOrEmpty(first.nextSibling());
    } else {
        notice.vIsIzv = false;
        notice.vText = first.value();
    }
    return notice;
}

void readParties(const ElementIndex &index, TERModelType &m)
{
    m.vOrgZ = readOrg(index.first("OrgCustomer"));
    m.vOrgIsp = readOrg(index.first("OrgPerformer"));
    const XmlNode unit = index.first("OrgPerformerUnit");
    m.vPOrgIsp = unit ? readOrg(unit) : GetFreeOrg();
    m.vOrgs.clear();
    for (const XmlNode &node : index.all("OrgCoexecutive"))
        m.vOrgs.append(readOrg(node));
    m.vAutors.clear();
    for (const XmlNode &node : index.all("Authors"))
        m.vAutors.append(readPerson(node));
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
            m_model.vOEds.clear();
            for (const XmlNode &node : m_index.all(field.element))
                m_model.vOEds.append(readUnit(node, int(m_model.vOEds.size()) + 1));
            break;
        case FieldKind::Notices:
            m_model.vIzvs.clear();
            for (const XmlNode &node : m_index.all(field.element)) {
                if (const auto notice = readNotice(node))
                    m_model.vIzvs.append(*notice);
            }
            break;
        case FieldKind::Parties:
            readParties(m_index, m_model);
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
        if (!element && field.keptWhenMissing)
            return;
        const QString text = field.attribute ? element.attribute(field.attribute) : element.text();
        switch (field.kind) {
        case FieldKind::Date:
            m_model.*std::get<QDate TERModelType::*>(field.member) = dateOf(element, text);
            break;
        case FieldKind::IntakeDate:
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
        QDate &date = m_model.*std::get<QDate TERModelType::*>(field.member);
        date = QDate();
        if (m_intakeDatesStopped)
            return;
        if (const auto read = ValueConversion::toDate(text))
            date = *read;
        else
            m_intakeDatesStopped = true;
    }

    const ElementIndex &m_index;
    TERModelType &m_model;
    bool m_intakeDatesStopped = false;
};

template<typename Reader>
FieldReadResult readInto(TERModelType &model, Reader read)
{
    TERModelType result = model;
    try {
        read(result);
    } catch (const ConversionError &error) {
        return {false, error.message};
    }
    model = std::move(result);
    return {};
}

}

FieldReadResult DescriptionReader::readFields(const XmlDocument &document, TERModelType &model)
{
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
