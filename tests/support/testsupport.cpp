/*
 * Gives the tests shared helpers: the build and source directories fixed at compile time, a
 * description model with every field, party and list filled from fixed sample values, runners for
 * this build's executables that collect exit code and output, file helpers that report trouble
 * through gtest, and lookups of catalogue entries by name. fullModel builds on serviceRows and
 * relies on every caption there being found in the service catalogue. The helpers that can fail
 * record a non-fatal gtest failure and return an empty or first value, so the calling test goes on
 * and reports everything that went wrong.
 */
#include "testsupport.h"

#include "model/fieldcatalogue.h"
#include "model/partycatalogue.h"
#include "model/servicecatalogue.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace TestSupport {

QString binDir()
{
    // GEOLREP_BIN_DIR is a macro given at build time, so the path is that of the build tree,
    // wherever the tests are run from.
    return QStringLiteral(GEOLREP_BIN_DIR);
}

QString sourceDir()
{
    return QStringLiteral(GEOLREP_SOURCE_DIR);
}

QList<TSectType> serviceRows()
{
    // Written out rather than taken from the catalogue, which is what the tests check.
    const struct
    {
        const char *caption;
        // Headings are the groups whose content is a list of further rows, such as the primary
        // documents and the two kinds of appendices.
        bool heading;
    } services[] = {
        {"Титульный лист*", false},
        {"Список исполнителей*", false},
        {"Реферат*", false},
        {"Содержание текстовой части*", false},
        {"Список иллюстраций", false},
        {"Список таблиц в текстовой части", false},
        {"Список текстовых приложений", false},
        {"Список графических приложений", false},
        {"Список первичных документов", true},
        {"Список цифровых продуктов", true},
        {"Содержание машиночитаемой версии отчета*", false},
        {"Перечень малораспространенных и новых терминов, условных обозначений, символов и сокращений", false},
        {"Текстовая часть - введение*", false},
        {"Текстовая часть - разделы основной части*", true},
        {"Текстовая часть - заключение*", false},
        {"Список использованных источников*", false},
        {"Справка о метрологической экспертизе*", false},
        {"Заключение о патентных исследованиях", false},
        {"Справка о стоимости работ*", false},
        {"Копии актов передачи на хранение вещественных источников информации и первичной документации на бумажных носителях*", false},
        {"Рецензия (рецензии)*", false},
        {"Протокол (протоколы) рассмотрения (принятия) отчета*", false},
        {"Копия геологического задания, контракта, договора*", false},
        {"Текстовые приложения", true},
        {"Графические приложения", true},
    };
    QList<TSectType> rows;
    for (const auto &service : services) {
        TSectType row;
        // vServ marks a service row; the rows made by row() below leave it unset.
        row.vServ = true;
        row.vTitle = service.heading;
        // A heading becomes a title row of level -1, any other service row sits at level 0.
        row.vLevel = service.heading ? -1 : 0;
        row.vText = QString::fromUtf8(service.caption);
        rows.append(row);
    }
    return rows;
}

// Every part of the address is filled, and only the region carries the tag, so the addresses of
// different parties differ. The non-typical part holds &, <, > and double quotes, characters that
// XML output has to escape.
static TAddressType address(const QString &tag)
{
    TAddressType a;
    a.vCountry = QStringLiteral("Россия");
    a.vDistrict = QStringLiteral("Сибирский ФО");
    a.vRegion = QStringLiteral("Красноярский край ") + tag;
    a.vSettlement = QStringLiteral("Красноярск");
    a.vStreet = QStringLiteral("ул. Ленина");
    a.vHouse = QStringLiteral("12");
    a.vBuilding = QStringLiteral("3");
    a.vFlat = QStringLiteral("45");
    a.vPostCode = QStringLiteral("660000");
    a.vPostBox = QStringLiteral("а/я 7");
    a.vNontypical = QStringLiteral("вход со двора & <калитка> \"синяя\"");
    return a;
}

// Phones and e-mails are numbered from 1. The second phone field takes i % 5, cycling through 0 to
// 4, and each number ends in its index and the tag: phone 1 of contact(2, 1, "исп") is "+7 391
// 200-00-1исп".
static TContactType contact(int phones, int emails, const QString &tag)
{
    TContactType c;
    for (int i = 0; i < phones; ++i)
        c.vPhones.append({i + 1, i % 5, QStringLiteral("+7 391 200-00-%1%2").arg(i).arg(tag)});
    for (int i = 0; i < emails; ++i)
        c.vEMails.append({i + 1, QStringLiteral("mail%1.%2@example.ru").arg(i).arg(tag)});
    return c;
}

// Only the last name, the address and the contacts carry the tag; each person gets two phones and
// one e-mail.
static TPersonType person(const QString &tag)
{
    TPersonType p;
    p.vLastName = QStringLiteral("Иванов") + tag;
    p.vFirstName = QStringLiteral("Пётр");
    p.vFathersName = QStringLiteral("Сергеевич");
    p.vINN = QStringLiteral("246500000000");
    p.vDocKind = QStringLiteral("паспорт");
    p.vDocNum = QStringLiteral("04 05 123456");
    p.vDocOrg = QStringLiteral("ОВД Центрального района");
    p.vDocDate = QDate(2004, 3, 17);
    p.vRank = QStringLiteral("главный геолог");
    p.vAddress = address(tag);
    p.vContact = contact(2, 1, tag);
    return p;
}

// The official person gets a tag of its own, so org("зак") has the contact person
// "Иванов-контакт-зак", whose address differs from the organisation's.
static TOrgType org(const QString &tag)
{
    TOrgType o;
    o.vOrganizationString = QStringLiteral("АО «Геолком» ") + tag;
    o.vFullName = QStringLiteral("Акционерное общество «Геологическая компания» ") + tag;
    o.vShortName = QStringLiteral("АО «Геолком» ") + tag;
    o.vOwnerShip = QStringLiteral("АО");
    o.vOGRN = QStringLiteral("1022402000000");
    o.vINN = QStringLiteral("2465000000");
    o.vKPP = QStringLiteral("246501001");
    o.vAddress = address(tag);
    o.vContact = contact(2, 2, tag);
    o.vOfficialPerson = person(QStringLiteral("-контакт-") + tag);
    return o;
}

// Page and address follow from the level: level 2 gives page "5" and the range "A1:C6". Every such
// row points at page "2" of its file.
static TSectType row(int level, const QString &num, const QString &text, const QString &file)
{
    TSectType r;
    r.vLevel = level;
    r.vSectNum = num;
    r.vText = text;
    r.vPageNum = QString::number(level + 3);
    r.vFilePath = file;
    r.vFilePage = QStringLiteral("2");
    r.vAddress = QStringLiteral("A1:C%1").arg(level + 4);
    return r;
}

// Builds one complete description: plain fields, dates, executor, subcontractor, customer, two
// co-executors, three authors, and the main, illustration and table lists.
TERModelType fullModel()
{
    TERModelType m;
    m.vInvNumber = QStringLiteral("12345");
    m.vInvNumberT = QStringLiteral("Т-678");
    m.vInvNumDat = QDate(2013, 5, 17);
    m.vSec = 1;
    m.vRepTitle = QStringLiteral("Отчёт о поисковых работах на золото в бассейне р. Кия");
    m.vGeolFond = QStringLiteral("Красноярский ТФГИ");
    m.vOrgIsp = org(QStringLiteral("исп"));
    m.vPOrgIsp = org(QStringLiteral("подр"));
    m.vOrgZ = org(QStringLiteral("зак"));
    m.vOrgs = {org(QStringLiteral("со1")), org(QStringLiteral("со2"))};
    m.vAutors = {person(QStringLiteral("1")), person(QStringLiteral("2")), person(QStringLiteral("3"))};
    m.vGosRegNum = QStringLiteral("ГР 01-13-45/1");
    m.vLicNum = QStringLiteral("КРР 01234 БП");
    m.vMineral = QStringLiteral("Кийское");
    m.vGeog = QStringLiteral("Красноярский край, Северо-Енисейский район");
    m.vYearBW = QStringLiteral("2010");
    m.vYearEW = QStringLiteral("2013");
    m.vYearCreateDoc = QStringLiteral("2013");
    m.vPlaceCreateDoc = QStringLiteral("Красноярск");
    m.vDatVKLN = QDate(2013, 6, 1);
    m.vDatPKLN = QDate(2013, 6, 10);
    m.vInNumDoc = QStringLiteral("вх-77");
    m.vProtZap = QStringLiteral("Протокол ТКЗ № 5 от 2013-04-02");
    m.vTomSave = QStringLiteral("Том 1");
    m.vTomsSave = QStringLiteral("Хранилище 3");
    m.vInvBook = QStringLiteral("Книга 12");
    m.vCatalog = true;
    m.vOEds = {{11, 3, 12, 0, 4, 1, 2, 0}, {7, 2, 1, 1, 0, 0, 5, 3}};
    m.vIzvs = {{true, QStringLiteral("Извещение о передаче")}, {false, QStringLiteral("Нет подписи на титуле")}};
    m.vVid = QStringLiteral("Поисковые работы");
    m.vCalcZap = true;
    m.vMapSize = QStringLiteral("1:50 000");
    m.vNomLists = QStringLiteral("O-46-XII");
    m.vMetRab = QStringLiteral("Геологическая съёмка, бурение");
    m.vFin = QStringLiteral("Федеральный бюджет");
    m.vCelNazn = QStringLiteral("Воспроизводство МСБ");
    m.vPolIsk = QStringLiteral("Золото");
    m.vPredmRaz = QStringLiteral("Благородные металлы");
    m.vCompl = 1;
    m.vTechVer = 5;
    m.vDirPath = QStringLiteral("/srv/отчеты/Кия/");
    m.vDirSize = 20480;
    m.vTechOper = 2;

    // Every service row linked, with ordinary rows at every level in every group.
    QList<TSectType> rows;
    // Counts only the service rows that are not headings; a heading does not advance it, so its
    // rows reuse the number of the row before it. The first heading, "Список первичных
    // документов", comes ninth with the count at 8, and its rows are "8.0" to "8.4" in
    // text/part8.odt.
    int fileNo = 0;
    // Taken by value, so setting file fields changes only the copy that is appended.
    for (TSectType service : serviceRows()) {
        // Headings get no file and keep an empty path; writeCompleteDescription makes files only
        // for rows with a path.
        if (!service.vTitle) {
            service.vFilePath = QStringLiteral("text/part%1.odt").arg(++fileNo);
            service.vFilePage = QStringLiteral("1");
            service.vPageNum = QStringLiteral("1");
        }
        rows.append(service);
        const ServiceSection *section = ServiceSectionByCaption(service.vText);
        // A section written by the OtherList rule gets no ordinary rows under it.
        if (section->rule == ServiceWriteRule::OtherList)
            continue;
        // Five ordinary rows, levels 0 to 4, under every other service row, each with the
        // section's element name in its text and the service row's file.
        for (int level = 0; level <= 4; ++level) {
            rows.append(row(level, QStringLiteral("%1.%2").arg(fileNo).arg(level), QStringLiteral("%1, строка уровня %2").arg(section->element).arg(level),
                            QStringLiteral("text/part%1.odt").arg(fileNo)));
        }
    }
    m.vMainEls = rows;
    // Four illustrations and four tables at levels 0 to 3: the captions count from 1, the file
    // names from 0, so "Рис. 1" lies in images/fig0.tif.
    for (int i = 0; i < 4; ++i) {
        m.vIlls.append(row(i % 5, QStringLiteral("Рис. %1").arg(i + 1), QStringLiteral("Иллюстрация %1").arg(i + 1), QStringLiteral("images/fig%1.tif").arg(i)));
        m.vTabls.append(row(i % 5, QStringLiteral("Табл. %1").arg(i + 1), QStringLiteral("Таблица %1").arg(i + 1), QStringLiteral("tables/t%1.ods").arg(i)));
    }
    return m;
}

ToolRun runGeolrep(const QStringList &arguments)
{
    return runProgram(QStringLiteral("geolrep"), arguments);
}

// Starts the named executable from the build directory and waits up to two minutes.
ToolRun runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(binDir() + QLatin1Char('/') + program, arguments);
    // A non-fatal check, so a run that did not end in time is reported and the output read so far
    // is still returned.
    EXPECT_TRUE(process.waitForFinished(120000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// When the file cannot be opened it records a failure and returns empty bytes, so the caller's own
// checks fail on empty content rather than stop.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // ASSERT_TRUE in a void helper returns from this helper only; the test that called it goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(bytes);
}

// Searches the field catalogue in order and returns the place of the first field whose editor
// matches; fields with no editor are passed over. With no match it records a failure and returns a
// default-constructed place.
DescriptionPlace fieldPlace(const char *editor)
{
    for (const DescriptionField &field : FieldCatalogue()) {
        if (field.editor && qstrcmp(field.editor, editor) == 0)
            return DescriptionPlace::ofField(field);
    }
    ADD_FAILURE() << "no field with the editor " << editor;
    return {};
}

// Returns a reference into the catalogue itself. With no match it records a failure and returns
// the first role, so the caller still has a role to work with; this requires a non-empty
// catalogue.
const PartyRole &role(const char *element)
{
    for (const PartyRole &each : PartyCatalogue()) {
        if (qstrcmp(each.element, element) == 0)
            return each;
    }
    ADD_FAILURE() << "no party role " << element;
    return PartyCatalogue().constFirst();
}

}
