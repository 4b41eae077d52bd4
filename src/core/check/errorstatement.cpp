/*
 * Builds the numbered error statement for a description model, checking required fields, party
 * records and the file rows of each service section, in that order. run makes one ErrorStatement,
 * and all its check methods report through addFinding. addFinding numbers each finding, records
 * the current m_place with it and appends its line to the text, so every check sets m_place before
 * it can report. Linked files are judged through verdictOf, whose answers are cached per stored
 * path. When the caller supplies FileAnswers, these answers are also kept across statements for
 * the same description folder.
 */
#include "check/errorstatement.h"

#include "model/fieldcatalogue.h"
#include "model/freerecords.h"
#include "model/partycatalogue.h"
#include "model/reportpath.h"
#include "model/servicecatalogue.h"

#include <QFileInfo>

namespace {

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

}

ErrorStatementResult ErrorStatement::run(const TERModelType &model, const Input &input)
{
    ErrorStatement statement(input);
    statement.checkFields(model);
    for (const ServiceSection *section : ServiceSectionsInCheckOrder())
        statement.checkGroup(model.vMainEls, section->caption, section->required);

    ErrorStatementResult result;
    result.findings = statement.m_findings;
    // Both texts start with CR LF. The count in the heading equals the number of findings, since
    // m_counter grows only in addFinding.
    if (statement.m_text.isEmpty())
        result.text = QStringLiteral("\r\nОшибок не выявлено");
    else
        result.text = QStringLiteral("\r\nВыявлены ошибки (") + QString::number(statement.m_counter)
            + QStringLiteral("):") + QStringLiteral("\r\n") + statement.m_text;
    return result;
}

void ErrorStatement::checkFields(const TERModelType &model)
{
    for (const DescriptionField &field : FieldCatalogue()) {
        // The parties field stands for every role of the party catalogue, each of which is checked
        // by checkRole instead of isFilled.
        if (field.kind == FieldKind::Parties) {
            for (const PartyRole &role : PartyCatalogue())
                checkRole(model, role);
            continue;
        }
        // Fields marked InAcceptance count only in acceptance mode, and a field with any other
        // check setting besides Always is never reported.
        const bool checked = field.check == StatementCheck::Always
            || (field.check == StatementCheck::InAcceptance && m_input.acceptanceMode);
        m_place = DescriptionPlace::ofField(field);
        if (checked && !isFilled(model, field))
            reportMissing(field.statementCaption);
    }
}

void ErrorStatement::checkRole(const TERModelType &model, const PartyRole &role)
{
    // role.member holds one of three member pointers: a single organisation, a list of
    // organisations, or otherwise a list of persons.
    if (const auto single = std::get_if<TOrgType TERModelType::*>(&role.member)) {
        m_place = DescriptionPlace::ofPartyEntry(role, 0);
        const TOrgType &org = model.**single;
        // An OmittedWhenFree organisation is skipped when IsFreeOrg holds for it, and every other
        // single organisation is checked.
        if (role.presence != RolePresence::OmittedWhenFree || !IsFreeOrg(org))
            checkRecord(role.caption, org);
    } else if (const auto orgs = std::get_if<QList<TOrgType> TERModelType::*>(&role.member)) {
        checkEntries(role, model.**orgs);
    } else {
        checkEntries(role, model.*std::get<QList<TPersonType> TERModelType::*>(role.member));
    }
}

template<typename Record>
void ErrorStatement::checkEntries(const PartyRole &role, const QList<Record> &entries)
{
    m_place = DescriptionPlace::ofParty(role);
    // An empty list is reported once, with the role's own missingFinding and only for AtLeastOne
    // roles. That finding leads to the role, not to an entry.
    if (entries.isEmpty() && role.presence == RolePresence::AtLeastOne)
        addFinding(role.missingFinding);
    for (qsizetype i = 0; i < entries.size(); ++i) {
        m_place = DescriptionPlace::ofPartyEntry(role, i);
        checkRecord(role.entryCaption(i), entries.at(i));
    }
}

bool ErrorStatement::isFilled(const TERModelType &model, const DescriptionField &field) const
{
    switch (field.kind) {
    case FieldKind::StorageUnits:
        return !model.vOEds.isEmpty();
    case FieldKind::Size:
        // A size is unfilled only when it is 0.
        return model.*std::get<int TERModelType::*>(field.member) != 0;
    case FieldKind::Date:
    case FieldKind::IntakeDate:
        // A typed day that does not exist is no date.
        return !(model.*std::get<DateEntry TERModelType::*>(field.member)).isNull();
    default:
        return !(model.*std::get<QString TERModelType::*>(field.member)).isEmpty();
    }
}

void ErrorStatement::addFinding(const QString &text)
{
    ++m_counter;
    // Findings are numbered from 1 in the order they are made, and each takes m_place as it is at
    // this moment.
    m_findings.append({m_counter, text, m_place});
    m_text += QStringLiteral("\r\n") + QString::number(m_counter) + QStringLiteral(". ") + text;
}

void ErrorStatement::checkField(const QString &value, const QString &label)
{
    if (value.isEmpty())
        reportMissing(label);
}

void ErrorStatement::reportMissing(const QString &label)
{
    addFinding(QStringLiteral("Не заполнено обязательное поле: ") + quoted(label));
}

void ErrorStatement::checkFile(const TSectType &row, qsizetype position, const QString &name, bool required)
{
    // A link that leaves the report's directory is reported as such and not looked for.
    const FileVerdict verdict = verdictOf(row.vFilePath);
    const bool outside = verdict.outside;
    // Only a path that lies inside and exists passes. An empty path, or a missing description
    // directory, sets neither flag and is reported as not found.
    if (!outside && verdict.exists)
        return;
    QString suffix;
    // Position 0 is the group's first row and is named with its required flag, while later rows
    // carry their position inside the name. Example: name X at position 2 gives ` (элемент "X (№
    // п/п: 2)") `.
    if (position == 0) {
        const QString kind = required ? QStringLiteral("обязательный элемент") : QStringLiteral("элемент");
        suffix = QStringLiteral(" (") + kind + QLatin1Char(' ') + quoted(name) + QLatin1Char(')');
    } else {
        suffix = QStringLiteral(" (элемент ") + quoted(name + QStringLiteral(" (№ п/п: ") + QString::number(position)
                                                          + QLatin1Char(')'))
            + QStringLiteral(") ");
    }
    const QString what = outside ? QStringLiteral("Файл вне каталога отчета: ") : QStringLiteral("Не найден файл: ");
    addFinding(what + quoted(fullPath(row.vFilePath)) + suffix);
}

void ErrorStatement::checkRecord(const QString &label, const TOrgType &organisation)
{
    const OrganisationRecord &record = OrganisationCatalogue();
    checkValues(label, organisation, record.fields);
    checkPart(label, organisation, record.address);
    checkPart(label, organisation, record.contact);
    checkPart(label, organisation, record.officialPerson);
}

void ErrorStatement::checkRecord(const QString &label, const TPersonType &person)
{
    const PersonRecord &record = PersonCatalogue();
    checkValues(label, person, record.fields);
    checkPart(label, person, record.address);
    checkPart(label, person, record.contact);
}

void ErrorStatement::checkRecord(const QString &label, const TAddressType &address)
{
    checkValues(label, address, AddressFields());
}

// E-mail addresses are not examined.
void ErrorStatement::checkRecord(const QString &label, const TContactType &contact)
{
    for (const TPhoneType &phone : contact.vPhones)
        checkValues(label, phone, ContactCatalogue().phoneFields);
}

template<typename Record, typename Part>
void ErrorStatement::checkPart(const QString &label, const Record &record, const PartyPart<Record, Part> &part)
{
    const Part &value = record.*part.member;
    if (part.presence == PartPresence::Always || !IsFree(value))
        checkRecord(label + part.caption, value);
}

template<typename Record>
void ErrorStatement::checkValues(const QString &label, const Record &record, const QList<PartyField<Record>> &fields)
{
    for (const PartyField<Record> &field : fields) {
        if (field.check == StatementCheck::Always)
            checkField(record.*std::get<QString Record::*>(field.member), label + field.caption);
    }
}

void ErrorStatement::checkGroup(const QList<TSectType> &mainRows, const QString &caption, bool required)
{
    QList<TSectType> group;
    QList<int> rowsOfGroup; // where each row of the group lies in the main list
    // inside changes only on service rows. From a service row whose text equals caption up to the
    // next service row, every row belongs to the group, the service row included.
    bool inside = false;
    for (int index = 0; index < mainRows.size(); ++index) {
        const TSectType &row = mainRows.at(index);
        if (row.vServ)
            inside = row.vText == caption;
        if (!inside)
            continue;
        group.append(row);
        rowsOfGroup.append(index);
        m_place = DescriptionPlace::ofMainRow(int(index));
        if (!row.vTitle) {
            const qsizetype position = group.size() - 1;
            // Title rows are never looked for, and in optional sections only rows with a path are.
            if (required || !row.vFilePath.isEmpty())
                checkFile(row, position, caption + QStringLiteral(" [") + row.vText + QStringLiteral("] "), required);
        }
    }
    // group[0] is always the section's service row. A required section is therefore described
    // whenever it has one, and an optional one only when it holds more rows than that.
    const bool describe = required ? !group.isEmpty() : group.size() > 1;
    if (!describe)
        return;
    int offset = 0;
    for (qsizetype i = 0; i < group.size(); ++i) {
        const TSectType &row = group[i];
        m_place = DescriptionPlace::ofMainRow(rowsOfGroup.at(i));
        // Any title, service or unnumbered row sets offset to 1 for all later rows, and offset
        // never goes past 1. Example: rows [service, A, B] give A number 1 and B number 2.
        if (row.vTitle || row.vServ || row.vSectNum.isEmpty()) {
            offset = 1;
            continue;
        }
        const QString number = QString::number(i + 1 - offset);
        checkField(row.vText, caption + QLatin1Char(' ') + number + QStringLiteral(" - Описание"));
        checkField(row.vFilePath, caption + QLatin1Char(' ') + number + QStringLiteral(" - Путь к файлу"));
    }
}

ErrorStatement::ErrorStatement(const Input &input) : m_input(input)
{
    // Shared answers for another folder are dropped, so verdicts are reused only for the same
    // description directory.
    if (m_answers.directory != input.descriptionDirectory) {
        m_answers.verdicts.clear();
        m_answers.folderListings.clear();
        m_answers.directory = input.descriptionDirectory;
    }
}

ErrorStatement::FileVerdict ErrorStatement::verdictOf(const QString &storedPath)
{
    const QString &key = storedPath;
    // The first verdict for a stored path is kept for the statement's lifetime. With shared
    // answers it is also kept for every later statement of the same folder.
    const auto known = m_answers.verdicts.constFind(key);
    if (known != m_answers.verdicts.cend())
        return *known;
    // Without a description file there is no base for a relative path (the process's
    // working directory is not one): such a path is neither outside nor there.
    FileVerdict verdict;
    if (!m_input.descriptionDirectory.isEmpty() && !storedPath.isEmpty()) {
        // After "..", the case of names and symbolic links are resolved, the file must lie
        // in the description's directory or below.
        const ReportPath::ReportFile file = ReportPath::resolve(m_input.descriptionDirectory, storedPath, &m_answers.folderListings);
        verdict.outside = !file.inside;
        verdict.exists = file.inside && QFileInfo(file.path).isFile();
    }
    m_answers.verdicts.insert(key, verdict);
    return verdict;
}

QString ErrorStatement::fullPath(const QString &storedPath) const
{
    QString directory = m_input.descriptionDirectory;
    // Exactly one '/' joins a non-empty directory and the stored path. With no directory, the
    // stored path is returned as it is.
    if (!directory.isEmpty() && !directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    return directory + storedPath;
}


