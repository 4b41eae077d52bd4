#include "xml/descriptionreader.h"

#include "model/freerecords.h"
#include "model/valuelists.h"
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

int indexOf(XmlNode element, const QStringList &values, int lowest = 0)
{
    const int index = integerOf(element, element.text());
    if (index < lowest || index >= values.size())
        conversionFailed(element, element.text(), QStringLiteral("число от %1 до %2").arg(lowest).arg(values.size() - 1));
    return index;
}

// A list box whose typed text is none of its items stores -1 ("no item selected");
// the writer writes it as it stands, so it must read back.
int listBoxIndexOf(XmlNode element, const QStringList &values)
{
    return indexOf(element, values, -1);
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
    unit.vType = indexOf(kind, ValueLists::storageUnitKinds());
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

void readTechnological(const ElementIndex &index, TERModelType &m)
{
    m.vRepTitle = index.first("ReportTitle").text();
    m.vDatVKLN = QDate();
    m.vDatPKLN = QDate();
    // An unreadable date leaves the rest of its pair unread, without a message.
    const XmlNode expulsion = index.first("DateExpulsion");
    const XmlNode receipt = index.first("DateReceipt");
    if (const auto date = ValueConversion::toDate(expulsion.text())) {
        m.vDatVKLN = *date;
        if (const auto second = ValueConversion::toDate(receipt.text()))
            m.vDatPKLN = *second;
    }
    m.vInNumDoc = index.first("IncomingNumber").text();
    m.vOEds.clear();
    for (const XmlNode &node : index.all("DescriptionOfItems"))
        m.vOEds.append(readUnit(node, int(m.vOEds.size()) + 1));
    m.vCatalog = booleanOf(index.first("Catalogization"));
    m.vIzvs.clear();
    for (const XmlNode &node : index.all("CommentsOnQuality")) {
        if (const auto notice = readNotice(node))
            m.vIzvs.append(*notice);
    }
    m.vTechOper = listBoxIndexOf(index.first("TechnolOper"), ValueLists::technolOper());
    m.vDirPath = index.first("RepDirPath").text();
    const XmlNode dirSize = index.first("DirSize");
    m.vDirSize = integerOf(dirSize, dirSize.text());
    m.vTomSave = index.first("StorageVolume").text();
    m.vTomsSave = index.first("StorageVolumes").text();
    m.vInvBook = index.first("InventoryBook").text();
}

void readMetadata(const ElementIndex &index, TERModelType &m)
{
    const XmlNode kln = index.first("InventoryNumKLN");
    m.vInvNumDat = dateOf(kln, kln.attribute("DateOfAssigInvNum"));
    m.vInvNumber = kln.attribute("InventoryNum");
    const XmlNode tgf = index.first("InventoryNumTGF");
    m.vGeolFond = tgf.attribute("TGFName");
    m.vInvNumberT = tgf.attribute("InventoryNumT");
    m.vGosRegNum = index.first("RegNum").text();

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

    const XmlNode years = index.first("WorkYears");
    m.vYearBW = years.attribute("BeginYear");
    m.vYearEW = years.attribute("EndYear");
    m.vFin = index.first("SourceFinancing").text();
    m.vVid = index.first("TypeWork").text();
    m.vCelNazn = index.first("IntendedPurpose").text();
    m.vPolIsk = index.first("MineralDeposit").text();
    m.vCalcZap = booleanOf(index.first("CalcReserves"));
    m.vProtZap = index.first("ProtocolReserves").text();
    m.vMineral = index.first("Deposit").text();
    m.vLicNum = index.first("LicNum").text();
    m.vPredmRaz = index.first("SubjectSec").text();
    m.vMetRab = index.first("WorkMethods").text();
    m.vGeog = index.first("GeographicEntity").text();
    m.vMapSize = index.first("MapScale").text();
    m.vNomLists = index.first("NomenSheets").text();
    m.vYearCreateDoc = index.first("CompilingYear").text();
    m.vPlaceCreateDoc = index.first("CompilingPlace").text();
    m.vSec = listBoxIndexOf(index.first("LimitingAccess"), ValueLists::secrecy());
}

void readVersionFields(const ElementIndex &index, TERModelType &m)
{
    if (const XmlNode completeness = index.first("Completeness"))
        m.vCompl = listBoxIndexOf(completeness, ValueLists::completeness());
    if (const XmlNode version = index.first("TechnolStageVer"))
        m.vTechVer = listBoxIndexOf(version, ValueLists::technolStageVer());
}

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
        readTechnological(index, read);
        readMetadata(index, read);
    });
}

FieldReadResult DescriptionReader::readVersions(const ElementIndex &index, TERModelType &model)
{
    return readInto(model, [&index](TERModelType &read) { readVersionFields(index, read); });
}
