/*
 * Fills a fresh copy of the description skeleton from the model and writes it out. fill() parses
 * the skeleton, indexes the first element of each name, maps service-row captions to rows, then
 * fills the fields and the service elements. Values go straight into the tree, and elements with
 * nothing to hold are removed. Lists of main rows are not expanded in the tree: each template that
 * stands for rows is recorded in m_batches, and writeRows writes it once per row while the
 * document is streamed. handleMissing asks about the first missing required value only, and its
 * answer decides for every later one.
 */
#include "xml/descriptionwriter.h"

#include "model/fieldcatalogue.h"
#include "model/freerecords.h"
#include "model/modelhelpers.h"
#include "model/partycatalogue.h"
#include "model/servicecatalogue.h"
#include "xml/descriptionskeleton.h"
#include "xml/filesaver.h"

#include <QBuffer>

#include <libxml/tree.h>

#include <array>

namespace {

bool allowedInXml(char32_t c)
{
    // The Char ranges of XML 1.0, which exclude the surrogate block D800–DFFF and FFFE and FFFF.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF)
        || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

bool needsCleaning(const QString &value)
{
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        // Works on UTF-16 units, so any surrogate, even one of a valid pair, sends the text to the
        // slow path in storedText, which decodes pairs and keeps the valid ones.
        if (u >= 0x20 && u < 0xD800)
            continue; // nearly every character of a description
        if (u < 0x20 ? (u != 0x9 && u != 0xA && u != 0xD) : (u <= 0xDFFF || u >= 0xFFFE))
            return true;
    }
    return false;
}

// Characters XML 1.0 cannot carry would make the file unreadable: they are dropped.
// The cut never splits a surrogate pair.
QString storedText(const QString &value, int maxLength)
{
    // Fast path: a short enough text with no doubtful unit is returned as it is.
    if (value.size() <= maxLength && !needsCleaning(value))
        return value;
    QString result;
    result.reserve(qMin(value.size(), qsizetype(maxLength)));
    // toUcs4 joins a pair into one code point, so a character outside the BMP is kept or dropped
    // whole.
    for (char32_t c : value.toUcs4()) {
        if (!allowedInXml(c))
            continue;
        const int width = QChar::requiresSurrogates(c) ? 2 : 1;
        // A worked case: with maxLength 5, 4 units already kept and a next character needing a
        // pair, 6 > 5 stops the loop, leaving 4 units. The loop breaks instead of skipping, so no
        // later narrower character is added after the cut.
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
    // The limit is never reached, so only the cleaning applies.
    return storedText(value, std::numeric_limits<int>::max());
}

QString dateText(const QDate &date)
{
    // A null date gives an empty text, which putText treats as a missing value.
    return date.isNull() ? QString() : date.toString(QStringLiteral("yyyy-MM-dd"));
}

// A party value as it is stored: texts cut unless they are kept whole.
template<typename Record>
QString partyValueText(const PartyField<Record> &field, const Record &record)
{
    switch (field.kind) {
    case PartyValueKind::DocumentDate: {
        const QDate date = record.*std::get<QDate Record::*>(field.member);
        // A null document date is written as this fixed value rather than empty, so its presence
        // rule never removes or reports it.
        return date.isNull() ? QStringLiteral("0001-01-01") : dateText(date);
    }
    case PartyValueKind::Number:
        return QString::number(record.*std::get<int Record::*>(field.member));
    case PartyValueKind::WholeText:
        return wholeText(record.*std::get<QString Record::*>(field.member));
    default:
        return cutText(record.*std::get<QString Record::*>(field.member));
    }
}

// n elements in place of the template: n - 1 copies before it, then the template.
QList<XmlNode> repeat(XmlNode templateNode, qsizetype count)
{
    QList<XmlNode> nodes;
    // With no entries the template itself leaves the tree and the caller's loop does nothing.
    if (count == 0) {
        templateNode.remove();
        return nodes;
    }
    // Copies are cloned from the still unfilled template and inserted before it, so for count 3
    // the tree holds copy, copy, template in that order, and nodes lists them in the same order:
    // entry i fills nodes[i].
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

void DescriptionWriter::fill()
{
    // Each fill starts from a fresh parse, so values and removals from an earlier fill never carry
    // over. Every member state is reset with it.
    m_document = XmlDocument::parse(QByteArray(DescriptionSkeleton)).document;
    m_warning = Warning::None;
    m_missingField.clear();
    m_place = {};
    m_elements.clear();
    m_batches.clear();
    m_madeRows.clear();
    // Depth-first walk over elements only. The first element met with a name is the one element()
    // later returns for it.
    for (XmlNode node = m_document.root(); node;) {
        // The skeleton is small; its first element of each name is the one we fill.
        const QByteArray name = node.name().toUtf8();
        if (!m_elements.contains(name))
            m_elements.insert(name, node);
        if (XmlNode child = node.firstChildElement()) {
            node = child;
            continue;
        }
        // Climbs until an ancestor has a next sibling. At the root the parent is the document
        // node, not an element, so node becomes null and the walk ends.
        while (node && !node.nextSiblingElement())
            node = node.parent().isElement() ? node.parent() : XmlNode();
        if (node)
            node = node.nextSiblingElement();
    }
    m_serviceRows.clear();
    // Maps each service row's text to its first index. A later service row with the same text is
    // not found by caption.
    for (int i = 0; i < m_model.vMainEls.size(); ++i) {
        const TSectType &row = m_model.vMainEls.at(i);
        if (row.vServ && !m_serviceRows.contains(row.vText))
            m_serviceRows.insert(row.vText, i);
    }

    // Fields come before service elements. Because only the first missing value prompts, a missing
    // field is the one reported ahead of any missing service group.
    fillFields();
    fillServiceElements();
    m_filled = true;
}

bool DescriptionWriter::writeTo(QIODevice &device)
{
    // writeTo fills only once. write() refills every time, so a model changed since then is taken
    // up there.
    if (!m_filled)
        fill();
    XmlStreamWriter out(device);
    // For a node recorded in m_batches, writeRows writes it once per row and returns true. For any
    // other node it returns false.
    out.writeDocument(m_document.root().raw(), [this, &out](const xmlNode *node) { return writeRows(out, node); });
    return out.finish();
}

XmlDocument DescriptionWriter::build()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // Gives the document exactly as the file would hold it, rows expanded, by writing to memory
    // and parsing it back.
    writeTo(buffer);
    return XmlDocument::parse(buffer.data()).document;
}

WriteResult DescriptionWriter::write(const QString &path)
{
    // Refilling here makes missingField and place describe this model's values.
    fill();
    WriteResult result;
    result.missingField = m_missingField;
    result.place = m_place;
    // When the user declined to go on without a missing value, no file is saved.
    if (stopped()) {
        result.status = WriteResult::Status::Stopped;
        return result;
    }
    // fill has already run, so writeTo inside the save writes the tree just filled.
    const FileSaver::Result saved = FileSaver::save(path, [this](QIODevice &file) { return writeTo(file); });
    if (!saved.ok) {
        result.status = WriteResult::Status::Failed;
        result.message = saved.message;
    }
    return result;
}

XmlNode DescriptionWriter::element(const char *name) const
{
    // A name the skeleton lacks gives a default, null XmlNode.
    return m_elements.value(QByteArray(name));
}

XmlNode DescriptionWriter::element(const QString &name) const
{
    return m_elements.value(name.toUtf8());
}

bool DescriptionWriter::handleMissing(const QString &fieldName, const DescriptionPlace &place)
{
    // Only the first missing value is recorded and asked about. Every later one returns the same
    // answer silently.
    if (m_warning != Warning::None)
        return m_warning == Warning::Continue;
    m_missingField = fieldName;
    m_place = place;
    // With no prompt the write always goes on.
    const bool goOn = m_prompt == nullptr || m_prompt->continueWithout(fieldName, place);
    m_warning = goOn ? Warning::Continue : Warning::Stop;
    return goOn;
}

bool DescriptionWriter::isRequired(FieldPresence presence) const
{
    // RequiredInAcceptance counts as required only in acceptance mode.
    return presence == FieldPresence::Required || (presence == FieldPresence::RequiredInAcceptance && m_acceptanceMode);
}

void DescriptionWriter::setText(XmlNode node, const QString &value, FieldPresence presence,
                                const QString &fieldName, const DescriptionPlace &place)
{
    putText(node, cutText(value), presence, fieldName, place);
}

void DescriptionWriter::putText(XmlNode node, const QString &text, FieldPresence presence,
                                const QString &fieldName, const DescriptionPlace &place)
{
    // Order of rules: a non-empty text, or any text under Always (even empty), is written. An
    // empty required value leaves the skeleton's element in place and is reported. Any other empty
    // value removes the element.
    if (!text.isEmpty() || presence == FieldPresence::Always)
        node.setText(text);
    else if (isRequired(presence))
        handleMissing(fieldName, place);
    else
        node.remove();
}

void DescriptionWriter::setAttribute(XmlNode node, const char *name, const QString &value, FieldPresence presence,
                                     const QString &fieldName, const DescriptionPlace &place)
{
    putAttribute(node, name, cutText(value), presence, fieldName, place);
}

void DescriptionWriter::putAttribute(XmlNode node, const char *name, const QString &text, FieldPresence presence,
                                     const QString &fieldName, const DescriptionPlace &place)
{
    // The same rules as putText, applied to one attribute: an optional empty value removes only
    // that attribute.
    if (!text.isEmpty() || presence == FieldPresence::Always)
        node.setAttribute(name, text);
    else if (isRequired(presence))
        handleMissing(fieldName, place);
    else
        node.removeAttribute(name);
}

void DescriptionWriter::fillFields()
{
    for (const DescriptionField &field : FieldCatalogue()) {
        switch (field.kind) {
        // Storage units and notices repeat one template per model entry. A single Parties entry in
        // the catalogue fills every party role.
        case FieldKind::StorageUnits:
            fillStorageUnits(field);
            break;
        case FieldKind::Notices:
            fillNotices(field);
            break;
        case FieldKind::Parties:
            for (const PartyRole &role : PartyCatalogue())
                fillRole(role);
            break;
        default:
            // NeverWritten fields keep the skeleton's element untouched.
            if (field.presence != FieldPresence::NeverWritten)
                fillField(field);
            break;
        }
    }
}

QString DescriptionWriter::valueText(const DescriptionField &field) const
{
    const TERModelType &m = m_model;
    switch (field.kind) {
    case FieldKind::Date:
    case FieldKind::IntakeDate:
        return dateText((m.*std::get<DateEntry TERModelType::*>(field.member)).date());
    case FieldKind::Size:
        // ListIndex and Boolean below always give non-empty text, so they are never reported
        // missing.
        return NumberOrEmpty(m.*std::get<int TERModelType::*>(field.member));
    case FieldKind::ListIndex:
        return QString::number(m.*std::get<int TERModelType::*>(field.member));
    case FieldKind::Boolean:
        return m.*std::get<bool TERModelType::*>(field.member) ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return m.*std::get<QString TERModelType::*>(field.member);
    }
}

void DescriptionWriter::fillField(const DescriptionField &field)
{
    XmlNode node = element(field.element);
    const DescriptionPlace place = DescriptionPlace::ofField(field);
    if (!field.attribute) {
        setText(node, valueText(field), field.presence, field.writerCaption, place);
        return;
    }
    setAttribute(node, field.attribute, valueText(field), field.presence, field.writerCaption, place);
    // Once the attribute is removed, an element left with no attributes goes too when the field
    // says so.
    if (field.dropsEmptyElement && node.attributeCount() == 0)
        node.remove();
}

void DescriptionWriter::fillStorageUnits(const DescriptionField &field)
{
    const DescriptionPlace place = DescriptionPlace::ofField(field);
    const auto required = FieldPresence::Required;
    // One unit element per vOEds entry, in model order; with no units the template is removed.
    const QList<XmlNode> units = repeat(element(field.element), m_model.vOEds.size());
    for (int i = 0; i < units.size(); ++i) {
        const TEdType &unit = m_model.vOEds.at(i);
        const XmlNode node = units.at(i);
        // Ordinal numbers count from 1: the third unit gets "3".
        setText(node.firstChildElement("OrdinalNumber"), QString::number(i + 1), required, QStringLiteral("№ п/п"), place);
        setText(node.firstChildElement("UnitKind"), QString::number(unit.vType), required, QStringLiteral("Тип ед. хранения"), place);
        const XmlNode sheets = node.firstChildElement("NumberOfSheets");
        setAttribute(sheets, "SheetsAll", QString::number(unit.vLists), required, QStringLiteral("Листов"), place);
        setAttribute(sheets, "IncludingImages", NumberOrEmpty(unit.vListRis), FieldPresence::Optional);
        const XmlNode graphic = node.firstChildElement("NumberGraphicApp");
        setAttribute(graphic, "GraphicAppAll", QString::number(unit.vGraphPril), required, QStringLiteral("Граф. приложений"), place);
        setAttribute(graphic, "IncludingSecret", NumberOrEmpty(unit.vGraphSec), FieldPresence::Optional);
        const XmlNode text = node.firstChildElement("NumberTextApp");
        setAttribute(text, "TextAppAll", QString::number(unit.vTextPril), required, QStringLiteral("Текст. приложений"), place);
        setAttribute(text, "IncludingSecret", NumberOrEmpty(unit.vTextSec), FieldPresence::Optional);
    }
}

void DescriptionWriter::fillNotices(const DescriptionField &field)
{
    const QList<XmlNode> notices = repeat(element(field.element), m_model.vIzvs.size());
    for (int i = 0; i < notices.size(); ++i) {
        const TIzvType &notice = m_model.vIzvs.at(i);
        // Written under Always: "0" when vIsIzv is set, "1" otherwise.
        setAttribute(notices.at(i), "CommentKind", notice.vIsIzv ? QStringLiteral("0") : QStringLiteral("1"), FieldPresence::Always);
        setAttribute(notices.at(i), "Comment", notice.vText, FieldPresence::Optional);
    }
}

void DescriptionWriter::fillRole(const PartyRole &role)
{
    XmlNode node = element(role.element);
    // The role's member is one of three kinds: a single organisation, a list of organisations, or
    // a list of persons.
    if (const auto single = std::get_if<TOrgType TERModelType::*>(&role.member)) {
        const TOrgType &org = m_model.**single;
        // A role that may be omitted loses its element when the organisation is free.
        if (role.presence == RolePresence::OmittedWhenFree && IsFreeOrg(org))
            node.remove();
        else
            fillRecord(node, org, role.caption, DescriptionPlace::ofParty(role));
    } else if (const auto orgs = std::get_if<QList<TOrgType> TERModelType::*>(&role.member)) {
        fillEntries(node, role, m_model.**orgs);
    } else {
        fillEntries(node, role, m_model.*std::get<QList<TPersonType> TERModelType::*>(role.member));
    }
}

template<typename Record>
void DescriptionWriter::fillEntries(XmlNode node, const PartyRole &role, const QList<Record> &entries)
{
    // A role that needs at least one entry goes to the missing path. Any other empty list removes
    // the element through repeat.
    if (entries.isEmpty() && role.presence == RolePresence::AtLeastOne) {
        fillMissingEntries(node, role);
        return;
    }
    const QList<XmlNode> nodes = repeat(node, entries.size());
    for (int i = 0; i < nodes.size(); ++i)
        fillRecord(nodes.at(i), entries.at(i), role.entryCaption(i), DescriptionPlace::ofParty(role));
}

void DescriptionWriter::fillMissingEntries(XmlNode node, const PartyRole &role)
{
    // On a first warning the user agrees to, the element stays as the empty skeleton. When the
    // user stops, it is left untouched. After an earlier warning, the element is removed whatever
    // the answer was.
    const bool firstWarning = m_warning == Warning::None;
    if (firstWarning && handleMissing(role.missingQuestion, DescriptionPlace::ofParty(role))) {
        // Kept as the empty skeleton; its telephone and e-mail templates are no values.
        const XmlNode contacts = node.firstChildElement(PersonCatalogue().contact.element);
        contacts.firstChildElement(ContactCatalogue().phoneElement).remove();
        contacts.firstChildElement(ContactCatalogue().emailElement).remove();
    } else if (!firstWarning) {
        node.remove();
    }
}

void DescriptionWriter::fillRecord(XmlNode node, const TOrgType &org, const QString &prefix, const DescriptionPlace &place)
{
    // Captions build on prefix, so a missing value is named by its whole path within the party.
    const OrganisationRecord &record = OrganisationCatalogue();
    fillValues(node, org, record.fields, prefix, place);
    fillPart(node, org, record.address, prefix, place);
    fillPart(node, org, record.contact, prefix, place);
    fillPart(node, org, record.officialPerson, prefix, place);
}

void DescriptionWriter::fillRecord(XmlNode node, const TPersonType &person, const QString &prefix,
                                   const DescriptionPlace &place)
{
    const PersonRecord &record = PersonCatalogue();
    fillValues(node, person, record.fields, prefix, place);
    fillPart(node, person, record.address, prefix, place);
    fillPart(node, person, record.contact, prefix, place);
}

void DescriptionWriter::fillRecord(XmlNode node, const TAddressType &address, const QString &prefix,
                                   const DescriptionPlace &place)
{
    fillValues(node, address, AddressFields(), prefix, place);
}

void DescriptionWriter::fillRecord(XmlNode node, const TContactType &contact, const QString &prefix,
                                   const DescriptionPlace &place)
{
    const ContactRecord &record = ContactCatalogue();
    // Phones and e-mails each repeat their template; an empty list removes it.
    const QList<XmlNode> phones = repeat(node.firstChildElement(record.phoneElement), contact.vPhones.size());
    for (int i = 0; i < phones.size(); ++i)
        fillValues(phones.at(i), contact.vPhones.at(i), record.phoneFields, prefix, place);
    const QList<XmlNode> emails = repeat(node.firstChildElement(record.emailElement), contact.vEMails.size());
    for (int i = 0; i < emails.size(); ++i)
        fillValues(emails.at(i), contact.vEMails.at(i), record.emailFields, prefix, place);
}

template<typename Record, typename Part>
void DescriptionWriter::fillPart(XmlNode node, const Record &record, const PartyPart<Record, Part> &part,
                                 const QString &prefix, const DescriptionPlace &place)
{
    XmlNode child = node.firstChildElement(part.element);
    const Part &value = record.*part.member;
    // The part's caption is appended to the prefix for its values' messages.
    if (part.presence == PartPresence::OmittedWhenFree && IsFree(value))
        child.remove();
    else
        fillRecord(child, value, prefix + part.caption, place);
}

template<typename Record>
void DescriptionWriter::fillValues(XmlNode node, const Record &record, const QList<PartyField<Record>> &fields,
                                   const QString &prefix, const DescriptionPlace &place)
{
    for (const PartyField<Record> &field : fields) {
        // A field names either a child element of the record's node or the node itself.
        const XmlNode holder = field.child ? node.firstChildElement(field.child) : node;
        const QString text = partyValueText(field, record);
        // partyValueText has already cut or kept the text whole, so put* is used: set* would cut a
        // WholeText value again.
        if (field.attribute)
            putAttribute(holder, field.attribute, text, field.presence, prefix + field.caption, place);
        else
            putText(holder, text, field.presence, prefix + field.caption, place);
    }
}

int DescriptionWriter::serviceRowIndex(const QString &caption) const
{
    // -1 when no service row has this caption.
    return m_serviceRows.value(caption, -1);
}

// The row at first and every row after it up to the next service row.
QList<int> DescriptionWriter::rowsFrom(int first) const
{
    QList<int> rows;
    // A negative index gives an empty list, which callers treat as no service row.
    if (first < 0)
        return rows;
    rows.append(first);
    // A worked case: service rows at 2 and 5 of 7 rows give rowsFrom(2) = [2, 3, 4] and
    // rowsFrom(5) = [5, 6].
    for (int i = first + 1; i < m_model.vMainEls.size() && !m_model.vMainEls.at(i).vServ; ++i)
        rows.append(i);
    return rows;
}

void DescriptionWriter::fillServiceElements()
{
    const ServiceSection *textSections = nullptr;
    for (const ServiceSection &section : ServiceCatalogue()) {
        switch (section.rule) {
        case ServiceWriteRule::TitlePage:
            fillGroup(section, QStringLiteral("Титульный лист"));
            break;
        case ServiceWriteRule::Group:
            fillGroup(section, section.caption);
            break;
        case ServiceWriteRule::OtherList:
            fillOtherList(section, section.list == ServiceList::Illustrations ? m_model.vIlls : m_model.vTabls);
            break;
        case ServiceWriteRule::UnderHeading:
            fillUnderHeading(section);
            break;
        case ServiceWriteRule::Sections:
            // Filled after the loop wherever it lies in the catalogue. If several sections had
            // this rule, the last one would be used.
            textSections = &section; // written after the groups, as its own step
            break;
        }
    }
    if (textSections)
        fillSections(*textSections);
}

void DescriptionWriter::fillGroup(const ServiceSection &section, const QString &warningName)
{
    const bool titlePage = section.rule == ServiceWriteRule::TitlePage;
    const bool required = titlePage || section.required;
    const XmlNode templateNode = element(section.element);
    const int serviceRow = serviceRowIndex(section.caption);
    const QList<int> rows = rowsFrom(serviceRow);
    const bool hasFile = serviceRow >= 0 && !m_model.vMainEls.at(serviceRow).vFilePath.isEmpty();
    // Without a service row, a required group is reported with no place, and its template stays
    // unrecorded, so it is written as the skeleton has it. An optional one falls through to an
    // empty batch and is removed.
    if (rows.isEmpty() && required) {
        // No service row at all: the element stays as the skeleton has it.
        handleMissing(warningName, {});
        return;
    }
    RowBatch batch;
    for (int row : rows)
        batch.rows.append(&m_model.vMainEls.at(row));
    // A required group whose service row has no file still writes its rows, and the warning points
    // at that row.
    if (required && !hasFile) {
        addRows(templateNode, batch);
        handleMissing(warningName, DescriptionPlace::ofMainRow(serviceRow));
        return;
    }
    // Outside the title page, a group holding only its service row is dropped when that row is a
    // title or has no file: the empty batch removes the template.
    if (!titlePage && rows.size() == 1 && (m_model.vMainEls.at(serviceRow).vTitle || !hasFile))
        batch.rows.clear();
    addRows(templateNode, batch);
}

void DescriptionWriter::fillOtherList(const ServiceSection &section, const QList<TSectType> &rows)
{
    XmlNode templateNode = element(section.element);
    const int serviceRow = serviceRowIndex(section.caption);
    const bool hasFile = serviceRow >= 0 && !m_model.vMainEls.at(serviceRow).vFilePath.isEmpty();
    // A list with neither a file nor rows is removed entirely.
    if (!hasFile && rows.isEmpty()) {
        templateNode.remove();
        return;
    }
    RowBatch batch;
    // The service row leads the batch. Without one in the model, a row carrying only the caption
    // is made and kept in m_madeRows, which fill clears.
    if (serviceRow >= 0) {
        batch.rows.append(&m_model.vMainEls.at(serviceRow));
    } else {
        TSectType &service = m_madeRows.emplace_back();
        service.vServ = true;
        service.vText = section.caption;
        batch.rows.append(&service);
    }
    for (const TSectType &row : rows)
        batch.rows.append(&row);
    addRows(templateNode, batch);
}

void DescriptionWriter::fillUnderHeading(const ServiceSection &section)
{
    QList<int> rows = rowsFrom(serviceRowIndex(section.caption));
    // The heading row is dropped; only the rows after it are written.
    if (!rows.isEmpty())
        rows.removeFirst(); // the heading itself is not written
    RowBatch batch;
    for (int row : rows)
        batch.rows.append(&m_model.vMainEls.at(row));
    addRows(element(section.element), batch);
}

void DescriptionWriter::fillSections(const ServiceSection &section)
{
    QList<int> rows = rowsFrom(serviceRowIndex(section.caption));
    if (!rows.isEmpty())
        rows.removeFirst();
    RowBatch batch;
    // The row values go on the Section's SectionLink child rather than on the Section itself.
    batch.linkChild = "SectionLink";
    for (int row : rows)
        batch.rows.append(&m_model.vMainEls.at(row));
    addRows(element(section.element).firstChildElement("Section"), batch);
}

void DescriptionWriter::addRows(XmlNode templateNode, RowBatch batch)
{
    // Batches are keyed by the template's raw node, which writeRows looks up as the tree is
    // streamed.
    if (batch.rows.isEmpty())
        templateNode.remove();
    else
        m_batches.insert(templateNode.raw(), std::move(batch));
}

// A template standing for rows is written once for each, with the row's values.
bool DescriptionWriter::writeRows(XmlStreamWriter &out, const xmlNode *node) const
{
    const auto batch = m_batches.constFind(node);
    if (batch == m_batches.cend())
        return false;
    // The values are set on the node itself, or on its linkChild when the batch names one.
    const XmlNode link = batch->linkChild ? XmlNode(const_cast<xmlNode *>(node)).firstChildElement(batch->linkChild)
                                          : XmlNode(const_cast<xmlNode *>(node));
    const XmlNode article = link.firstChildElement("ArticleLink");
    const xmlNode *filePath = article.firstChildElement("FilePath").raw();
    const xmlNode *beginPage = article.firstChildElement("BeginPage").raw();
    // always keeps even an empty text. optional gives nullopt when the cut text is empty.
    const auto always = [](const QString &value) { return std::optional<QString>(cutText(value)); };
    const auto optional = [](const QString &value) {
        const QString text = cutText(value);
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    };
    for (const TSectType *row : batch->rows) {
        const std::array<XmlStreamWriter::Override, 7> values = {{
            {link.raw(), "description", always(row->vText)},
            {link.raw(), "level", always(IntVariantText(QVariant(row->vLevel)))},
            {link.raw(), "ordinalnumber", optional(row->vSectNum)},
            {link.raw(), "pagenum", optional(row->vPageNum)},
            {filePath, nullptr, always(row->vFilePath)},
            {beginPage, "pagenum", always(row->vFilePage)},
            {beginPage, "line", optional(row->vAddress)},
        }};
        // The template is written once per row, each time with that row's values in place of the
        // skeleton's.
        out.writeNode(node, values);
    }
    return true;
}
