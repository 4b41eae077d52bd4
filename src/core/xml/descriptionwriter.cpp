#include "xml/descriptionwriter.h"

#include "model/freerecords.h"
#include "model/modelhelpers.h"
#include "model/servicecatalogue.h"
#include "xml/descriptionskeleton.h"

#include <QSaveFile>

namespace {

bool allowedInXml(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool needsCleaning(const QString &value)
{
    for (QChar c : value) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != 0x9 && u != 0xA && u != 0xD) || u == 0xFFFE || u == 0xFFFF || c.isSurrogate())
            return true;
    }
    return false;
}

// Characters XML 1.0 cannot carry would make the file unreadable: they are dropped.
// The cut never splits a surrogate pair.
QString storedText(const QString &value, int maxLength)
{
    if (value.size() <= maxLength && !needsCleaning(value))
        return value;
    QString result;
    result.reserve(qMin(value.size(), qsizetype(maxLength)));
    for (char32_t c : value.toUcs4()) {
        if (!allowedInXml(c))
            continue;
        const int width = QChar::requiresSurrogates(c) ? 2 : 1;
        if (result.size() + width > maxLength)
            break;
        result.append(QString::fromUcs4(&c, 1));
    }
    return result;
}

QString cutText(const QString &value)
{
    return storedText(value, DescriptionWriter::MaxTextLength);
}

QString wholeText(const QString &value)
{
    return storedText(value, std::numeric_limits<int>::max());
}

QString dateText(const QDate &date)
{
    return date.isNull() ? QString() : date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString numberOrEmpty(int value)
{
    return value == 0 ? QString() : QString::number(value);
}

// n elements in place of the template: n - 1 copies before it, then the template.
QList<XmlNode> repeat(XmlNode templateNode, qsizetype count)
{
    QList<XmlNode> nodes;
    if (count == 0) {
        templateNode.remove();
        return nodes;
    }
    for (qsizetype i = 1; i < count; ++i) {
        XmlNode copy = templateNode.cloneDeep();
        templateNode.insertBefore(copy);
        nodes.append(copy);
    }
    nodes.append(templateNode);
    return nodes;
}

}

DescriptionWriter::DescriptionWriter(const TERModelType &model, bool acceptanceMode, MissingValuePrompt *prompt)
    : m_model(model), m_acceptanceMode(acceptanceMode), m_prompt(prompt)
{
}

XmlDocument DescriptionWriter::build()
{
    m_document = XmlDocument::parse(QByteArray(DescriptionSkeleton)).document;
    m_warning = Warning::None;
    m_missingField.clear();
    m_target = {};
    m_elements.clear();
    for (XmlNode node = m_document.root(); node;) {
        // The skeleton is small; its first element of each name is the one we fill.
        const QByteArray name = node.name().toUtf8();
        if (!m_elements.contains(name))
            m_elements.insert(name, node);
        if (XmlNode child = node.firstChildElement()) {
            node = child;
            continue;
        }
        while (node && !node.nextSiblingElement())
            node = node.parent().isElement() ? node.parent() : XmlNode();
        if (node)
            node = node.nextSiblingElement();
    }
    m_serviceRows.clear();
    for (int i = 0; i < m_model.vMainEls.size(); ++i) {
        const TSectType &row = m_model.vMainEls.at(i);
        if (row.vServ && !m_serviceRows.contains(row.vText))
            m_serviceRows.insert(row.vText, i);
    }

    fillTechnological();
    fillMetadata();
    fillServiceElements();
    return std::move(m_document);
}

WriteResult DescriptionWriter::write(const QString &path)
{
    const XmlDocument document = build();
    WriteResult result;
    result.missingField = m_missingField;
    result.target = m_target;
    if (stopped()) {
        result.status = WriteResult::Status::Stopped;
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !document.save(file) || !file.commit()) {
        result.status = WriteResult::Status::Failed;
        result.message = QStringLiteral("Не удалось записать файл \"%1\": %2").arg(path, file.errorString());
    }
    return result;
}

XmlNode DescriptionWriter::element(const char *name) const
{
    return m_elements.value(QByteArray(name));
}

DescriptionWriter::Presence DescriptionWriter::acceptanceRequired() const
{
    return m_acceptanceMode ? Presence::Required : Presence::Optional;
}

bool DescriptionWriter::handleMissing(const QString &fieldName, const MissingValueTarget &target)
{
    if (m_warning != Warning::None)
        return m_warning == Warning::Continue;
    m_missingField = fieldName;
    m_target = target;
    const bool goOn = m_prompt == nullptr || m_prompt->continueWithout(fieldName, target);
    m_warning = goOn ? Warning::Continue : Warning::Stop;
    return goOn;
}

void DescriptionWriter::setText(XmlNode node, const QString &value, Presence presence,
                                const QString &fieldName, const QString &editor)
{
    const QString text = cutText(value);
    if (!text.isEmpty() || presence == Presence::Always)
        node.setText(text);
    else if (presence == Presence::Required)
        handleMissing(fieldName, {editor, -1});
    else
        node.remove();
}

void DescriptionWriter::setText(const char *name, const QString &value, Presence presence,
                                const QString &fieldName, const QString &editor)
{
    setText(element(name), value, presence, fieldName, editor);
}

void DescriptionWriter::setAttribute(XmlNode node, const char *name, const QString &value, Presence presence,
                                     const QString &fieldName, const QString &editor)
{
    const QString text = cutText(value);
    if (!text.isEmpty() || presence == Presence::Always)
        node.setAttribute(name, text);
    else if (presence == Presence::Required)
        handleMissing(fieldName, {editor, -1});
    else
        node.removeAttribute(name);
}

void DescriptionWriter::fillTechnological()
{
    const TERModelType &m = m_model;
    setText("ReportTitle", m.vRepTitle, Presence::Required, QStringLiteral("Заголовок отчета"), QStringLiteral("rchRepTitle"));
    setText("DateExpulsion", dateText(m.vDatVKLN), Presence::Optional);
    setText("DateReceipt", dateText(m.vDatPKLN), acceptanceRequired(),
            QStringLiteral("Дата поступления в Кварцхран"), QStringLiteral("sdedDatPKLN"));
    setText("IncomingNumber", m.vInNumDoc, acceptanceRequired(), QStringLiteral("Входящий номер"), QStringLiteral("sedtInNumDoc"));

    const QString unitEditor = QStringLiteral("sdbgOEd");
    const QList<XmlNode> units = repeat(element("DescriptionOfItems"), m.vOEds.size());
    for (int i = 0; i < units.size(); ++i) {
        const TEdType &unit = m.vOEds.at(i);
        const XmlNode node = units.at(i);
        setText(node.firstChildElement("OrdinalNumber"), QString::number(i + 1), Presence::Required, QStringLiteral("№ п/п"), unitEditor);
        setText(node.firstChildElement("UnitKind"), QString::number(unit.vType), Presence::Required, QStringLiteral("Тип ед. хранения"), unitEditor);
        const XmlNode sheets = node.firstChildElement("NumberOfSheets");
        setAttribute(sheets, "SheetsAll", QString::number(unit.vLists), Presence::Required, QStringLiteral("Листов"), unitEditor);
        setAttribute(sheets, "IncludingImages", numberOrEmpty(unit.vListRis), Presence::Optional);
        const XmlNode graphic = node.firstChildElement("NumberGraphicApp");
        setAttribute(graphic, "GraphicAppAll", QString::number(unit.vGraphPril), Presence::Required, QStringLiteral("Граф. приложений"), unitEditor);
        setAttribute(graphic, "IncludingSecret", numberOrEmpty(unit.vGraphSec), Presence::Optional);
        const XmlNode text = node.firstChildElement("NumberTextApp");
        setAttribute(text, "TextAppAll", QString::number(unit.vTextPril), Presence::Required, QStringLiteral("Текст. приложений"), unitEditor);
        setAttribute(text, "IncludingSecret", numberOrEmpty(unit.vTextSec), Presence::Optional);
    }

    setText("Catalogization", m.vCatalog ? QStringLiteral("true") : QStringLiteral("false"), Presence::Always);

    const QList<XmlNode> notices = repeat(element("CommentsOnQuality"), m.vIzvs.size());
    for (int i = 0; i < notices.size(); ++i) {
        const TIzvType &notice = m.vIzvs.at(i);
        setAttribute(notices.at(i), "CommentKind", notice.vIsIzv ? QStringLiteral("0") : QStringLiteral("1"), Presence::Always);
        setAttribute(notices.at(i), "Comment", notice.vText, Presence::Optional);
    }

    setText("TechnolOper", QString::number(m.vTechOper), Presence::Always);
    setText("RepDirPath", m.vDirPath, Presence::Optional);
    setText("DirSize", numberOrEmpty(m.vDirSize), Presence::Required, QStringLiteral("Размер директории (КБайт)"), QStringLiteral("sedtDirSize"));
    setText("StorageVolume", m.vTomSave, Presence::Optional);
    setText("StorageVolumes", m.vTomsSave, Presence::Optional);
    setText("InventoryBook", m.vInvBook, Presence::Optional);
}

void DescriptionWriter::fillMetadata()
{
    const TERModelType &m = m_model;
    setText("Completeness", QString::number(m.vCompl), Presence::Always);
    setText("TechnolStageVer", QString::number(m.vTechVer), Presence::Always);

    const XmlNode kln = element("InventoryNumKLN");
    setAttribute(kln, "DateOfAssigInvNum", dateText(m.vInvNumDat), Presence::Optional);
    setAttribute(kln, "InventoryNum", m.vInvNumber, acceptanceRequired(), QStringLiteral("Инвентарный номер КЛН"), QStringLiteral("edtInvNum"));
    if (kln.attributeCount() == 0)
        element("InventoryNumKLN").remove();
    const XmlNode tgf = element("InventoryNumTGF");
    setAttribute(tgf, "TGFName", m.vGeolFond, Presence::Optional);
    setAttribute(tgf, "InventoryNumT", m.vInvNumberT, Presence::Optional);
    if (tgf.attributeCount() == 0)
        element("InventoryNumTGF").remove();
    setText("RegNum", m.vGosRegNum, Presence::Optional);

    fillOrganisation(element("OrgCustomer"), m.vOrgZ, QStringLiteral("Организация заказчик"), QStringLiteral("edtOrgZ"));
    fillOrganisation(element("OrgPerformer"), m.vOrgIsp, QStringLiteral("Организация исполнитель"), QStringLiteral("edtOrgIsp"));
    if (IsFreeOrg(m.vPOrgIsp))
        element("OrgPerformerUnit").remove();
    else
        fillOrganisation(element("OrgPerformerUnit"), m.vPOrgIsp, QStringLiteral("Подразделение орг. исполнителя"), QStringLiteral("edtPOrgIsp"));
    const QList<XmlNode> coexecutives = repeat(element("OrgCoexecutive"), m.vOrgs.size());
    for (int i = 0; i < coexecutives.size(); ++i) {
        fillOrganisation(coexecutives.at(i), m.vOrgs.at(i), QStringLiteral("Организация соисполнитель ") + QString::number(i),
                         QStringLiteral("btnOrgS"));
    }
    fillAuthors();

    const XmlNode years = element("WorkYears");
    setAttribute(years, "BeginYear", m.vYearBW, Presence::Required, QStringLiteral("Год начала работ"), QStringLiteral("sedtYearBW"));
    setAttribute(years, "EndYear", m.vYearEW, Presence::Optional);
    setText("SourceFinancing", m.vFin, Presence::Required, QStringLiteral("Источник финансирования"), QStringLiteral("rchFin"));
    setText("TypeWork", m.vVid, Presence::Required, QStringLiteral("Вид работ"), QStringLiteral("rchVid"));
    setText("IntendedPurpose", m.vCelNazn, Presence::Required, QStringLiteral("Целевое назначение"), QStringLiteral("rchCelNazn"));
    setText("MineralDeposit", m.vPolIsk, Presence::Optional);
    setText("CalcReserves", m.vCalcZap ? QStringLiteral("true") : QStringLiteral("false"), Presence::Always);
    setText("ProtocolReserves", m.vProtZap, Presence::Required, QStringLiteral("Данные о протоколе утверждения запасов"), QStringLiteral("rchProtZap"));
    setText("Deposit", m.vMineral, Presence::Optional);
    setText("LicNum", m.vLicNum, Presence::Required, QStringLiteral("Номер лицензии"), QStringLiteral("rchLicNum"));
    setText("SubjectSec", m.vPredmRaz, Presence::Required, QStringLiteral("Предметизация – раздел"), QStringLiteral("rchPredmRaz"));
    setText("WorkMethods", m.vMetRab, Presence::Required, QStringLiteral("Методы работ"), QStringLiteral("rchMetRab"));
    setText("GeographicEntity", m.vGeog, Presence::Required,
            QStringLiteral("Географическое или административно-территориальное образование"), QStringLiteral("rchGeog"));
    setText("MapScale", m.vMapSize, Presence::Optional);
    setText("NomenSheets", m.vNomLists, Presence::Required, QStringLiteral("Номенклатура листов"), QStringLiteral("rchNomLists"));
    setText("CompilingYear", m.vYearCreateDoc, Presence::Required, QStringLiteral("Год составления"), QStringLiteral("sedtYearCreateDoc"));
    setText("CompilingPlace", m.vPlaceCreateDoc, Presence::Required, QStringLiteral("Место составления"), QStringLiteral("sedtPlaceCreateDoc"));
    setText("LimitingAccess", QString::number(m.vSec), Presence::Always);
}

void DescriptionWriter::fillOrganisation(XmlNode node, const TOrgType &org, const QString &prefix, const QString &editor)
{
    setAttribute(node, "organization_string", org.vOrganizationString, Presence::Optional);
    setAttribute(node, "fullname", org.vFullName, Presence::Optional);
    setAttribute(node, "shortname", org.vShortName, Presence::Required, prefix + QStringLiteral(" - Короткое наименование"), editor);
    setAttribute(node, "ownership", org.vOwnerShip, Presence::Optional);
    setAttribute(node, "ogrn", org.vOGRN, Presence::Optional);
    setAttribute(node, "inn", org.vINN, Presence::Optional);
    setAttribute(node, "kpp", org.vKPP, Presence::Optional);
    fillAddress(node.firstChildElement("Address"), org.vAddress, prefix, editor);
    fillContact(node.firstChildElement("Contact"), org.vContact);
    XmlNode official = node.firstChildElement("OfficialPerson");
    if (IsFreeAutor(org.vOfficialPerson))
        official.remove();
    else
        fillPerson(official, org.vOfficialPerson, prefix + QStringLiteral(" - Контактное лицо "), editor);
}

void DescriptionWriter::fillPerson(XmlNode node, const TPersonType &person, const QString &prefix, const QString &editor)
{
    setAttribute(node, "inn", person.vINN, Presence::Optional);
    setAttribute(node, "doc_kind", person.vDocKind, Presence::Optional);
    setAttribute(node, "doc_num", person.vDocNum, Presence::Optional);
    setAttribute(node, "doc_org", person.vDocOrg, Presence::Optional);
    setAttribute(node, "doc_date", person.vDocDate.isNull() ? QStringLiteral("0001-01-01") : dateText(person.vDocDate), Presence::Always);
    setAttribute(node, "rank", person.vRank, Presence::Optional);
    const XmlNode name = node.firstChildElement("Name");
    setAttribute(name, "lastname", person.vLastName, Presence::Required, prefix + QStringLiteral(" - Фамилия"), editor);
    setAttribute(name, "firstname", person.vFirstName, Presence::Required, prefix + QStringLiteral(" - Имя"), editor);
    setAttribute(name, "fathersname", person.vFathersName, Presence::Optional);
    XmlNode address = node.firstChildElement("Address");
    if (IsFreeAddress(person.vAddress))
        address.remove();
    else
        fillAddress(address, person.vAddress, prefix, editor);
    XmlNode contacts = node.firstChildElement("Contacts");
    if (IsFreeContact(person.vContact))
        contacts.remove();
    else
        fillContact(contacts, person.vContact);
}

void DescriptionWriter::fillAddress(XmlNode node, const TAddressType &a, const QString &prefix, const QString &editor)
{
    setAttribute(node, "country", a.vCountry, Presence::Optional);
    setAttribute(node, "district", a.vDistrict, Presence::Optional);
    setAttribute(node, "region", a.vRegion, Presence::Optional);
    setAttribute(node, "settlement", a.vSettlement, Presence::Required, prefix + QStringLiteral(" - Адрес - Город (поселок)"), editor);
    setAttribute(node, "street", a.vStreet, Presence::Required, prefix + QStringLiteral(" - Адрес - Улица"), editor);
    setAttribute(node, "house", a.vHouse, Presence::Required, prefix + QStringLiteral(" - Адрес - Дом"), editor);
    setAttribute(node, "building", a.vBuilding, Presence::Optional);
    setAttribute(node, "flat", a.vFlat, Presence::Optional);
    setAttribute(node, "postcode", a.vPostCode, Presence::Optional);
    setAttribute(node, "postbox", a.vPostBox, Presence::Optional);
    setAttribute(node, "nontypical", a.vNontypical, Presence::Optional);
}

// Telephone numbers and e-mail addresses are written whole.
void DescriptionWriter::fillContact(XmlNode node, const TContactType &contact)
{
    const QList<XmlNode> phones = repeat(node.firstChildElement("Phone"), contact.vPhones.size());
    for (int i = 0; i < phones.size(); ++i) {
        phones.at(i).setAttribute("PhoneNum", wholeText(contact.vPhones.at(i).vNumber));
        phones.at(i).setAttribute("PhoneKind", QString::number(contact.vPhones.at(i).vKind));
    }
    const QList<XmlNode> emails = repeat(node.firstChildElement("E-Mail"), contact.vEMails.size());
    for (int i = 0; i < emails.size(); ++i)
        emails.at(i).setText(wholeText(contact.vEMails.at(i).vEMail));
}

void DescriptionWriter::fillAuthors()
{
    XmlNode authors = element("Authors");
    if (m_model.vAutors.isEmpty()) {
        const bool firstWarning = m_warning == Warning::None;
        if (firstWarning && handleMissing(QStringLiteral("Требуется минимум один автор"), {QStringLiteral("btnOtherAut"), -1})) {
            // Kept as the empty skeleton; its telephone and e-mail templates are no values.
            const XmlNode contacts = authors.firstChildElement("Contacts");
            contacts.firstChildElement("Phone").remove();
            contacts.firstChildElement("E-Mail").remove();
        } else if (!firstWarning) {
            authors.remove();
        }
        return;
    }
    const QList<XmlNode> nodes = repeat(authors, m_model.vAutors.size());
    for (int i = 0; i < nodes.size(); ++i)
        fillPerson(nodes.at(i), m_model.vAutors.at(i), QStringLiteral("Автор ") + QString::number(i), QStringLiteral("btnOtherAut"));
}

int DescriptionWriter::serviceRowIndex(const QString &caption) const
{
    return m_serviceRows.value(caption, -1);
}

// The row at first and every row after it up to the next service row.
QList<int> DescriptionWriter::rowsFrom(int first) const
{
    QList<int> rows;
    if (first < 0)
        return rows;
    rows.append(first);
    for (int i = first + 1; i < m_model.vMainEls.size() && !m_model.vMainEls.at(i).vServ; ++i)
        rows.append(i);
    return rows;
}

void DescriptionWriter::fillServiceElements()
{
    for (const ServiceSection &section : ServiceCatalogue()) {
        switch (section.rule) {
        case ServiceWriteRule::TitlePage:
            fillGroup(section.element, section.caption, true, QStringLiteral("Титульный лист"));
            break;
        case ServiceWriteRule::Group:
            fillGroup(section.element, section.caption, section.required, section.caption);
            break;
        case ServiceWriteRule::OtherList:
            fillOtherList(section.element, section.caption,
                          section.element == QLatin1String("IllustrationList") ? m_model.vIlls : m_model.vTabls);
            break;
        case ServiceWriteRule::UnderHeading:
            fillUnderHeading(section.element, section.caption);
            break;
        case ServiceWriteRule::Sections:
            break; // written after the groups, as its own step
        }
    }
    fillSections(ServiceSectionByElement(QStringLiteral("Sections"))->caption);
}

void DescriptionWriter::fillGroup(const QString &elementName, const QString &caption, bool required,
                                  const QString &warningName)
{
    const bool titlePage = elementName == QLatin1String("TitlePage");
    const XmlNode templateNode = element(elementName.toUtf8().constData());
    const int serviceRow = serviceRowIndex(caption);
    const QList<int> rows = rowsFrom(serviceRow);
    const bool hasFile = serviceRow >= 0 && !m_model.vMainEls.at(serviceRow).vFilePath.isEmpty();
    if (rows.isEmpty() && (required || titlePage)) {
        // No service row at all: the element stays as the skeleton has it.
        handleMissing(warningName, {QString(), -1});
        return;
    }
    const QList<XmlNode> nodes = repeat(templateNode, rows.size());
    for (int i = 0; i < nodes.size(); ++i)
        fillLink(nodes.at(i), m_model.vMainEls.at(rows.at(i)));
    if (required && !hasFile) {
        handleMissing(warningName, {QString(), serviceRow});
        return;
    }
    if (!titlePage && rows.size() == 1 && (m_model.vMainEls.at(serviceRow).vTitle || !hasFile))
        XmlNode(nodes.first()).remove();
}

void DescriptionWriter::fillOtherList(const QString &elementName, const QString &caption, const QList<TSectType> &rows)
{
    XmlNode templateNode = element(elementName.toUtf8().constData());
    const int serviceRow = serviceRowIndex(caption);
    const bool hasFile = serviceRow >= 0 && !m_model.vMainEls.at(serviceRow).vFilePath.isEmpty();
    if (!hasFile && rows.isEmpty()) {
        templateNode.remove();
        return;
    }
    const QList<XmlNode> nodes = repeat(templateNode, rows.size() + 1);
    TSectType service;
    if (serviceRow >= 0) {
        service = m_model.vMainEls.at(serviceRow);
    } else {
        service.vServ = true;
        service.vText = caption;
    }
    fillLink(nodes.first(), service);
    for (int i = 0; i < rows.size(); ++i)
        fillLink(nodes.at(i + 1), rows.at(i));
}

void DescriptionWriter::fillUnderHeading(const QString &elementName, const QString &caption)
{
    QList<int> rows = rowsFrom(serviceRowIndex(caption));
    if (!rows.isEmpty())
        rows.removeFirst(); // the heading itself is not written
    const QList<XmlNode> nodes = repeat(element(elementName.toUtf8().constData()), rows.size());
    for (int i = 0; i < nodes.size(); ++i)
        fillLink(nodes.at(i), m_model.vMainEls.at(rows.at(i)));
}

void DescriptionWriter::fillSections(const QString &caption)
{
    const XmlNode sections = element("Sections");
    XmlNode templateNode = sections.firstChildElement("Section");
    XmlNode pristine = templateNode.cloneDeep();
    templateNode.remove();
    QList<int> rows = rowsFrom(serviceRowIndex(caption));
    if (!rows.isEmpty())
        rows.removeFirst();
    for (int row : rows) {
        const XmlNode section = pristine.cloneDeep();
        XmlNode(sections).appendChild(section);
        fillLink(section.firstChildElement("SectionLink"), m_model.vMainEls.at(row));
    }
    pristine.remove();
}

void DescriptionWriter::fillLink(XmlNode node, const TSectType &row)
{
    setAttribute(node, "description", row.vText, Presence::Always);
    setAttribute(node, "level", IntVariantText(QVariant(row.vLevel)), Presence::Always);
    setAttribute(node, "ordinalnumber", row.vSectNum, Presence::Optional);
    setAttribute(node, "pagenum", row.vPageNum, Presence::Optional);
    const XmlNode link = node.firstChildElement("ArticleLink");
    setText(link.firstChildElement("FilePath"), row.vFilePath, Presence::Always);
    const XmlNode beginPage = link.firstChildElement("BeginPage");
    setAttribute(beginPage, "pagenum", row.vFilePage, Presence::Always);
    setAttribute(beginPage, "line", row.vAddress, Presence::Optional);
}
