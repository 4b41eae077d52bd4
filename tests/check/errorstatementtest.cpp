/*
 * Tests ErrorStatement::run, which turns a description model into numbered findings and a
 * CRLF-joined text. The fixture starts each test from TestSupport::fullModel and creates every
 * file its main rows link inside a temporary directory, which also serves as the description
 * directory, so the untouched model gives no findings. Each test blanks or replaces only the
 * values it studies, and texts() reduces the result to the finding texts in reported order.
 * Table-driven tests copy the complete model once and restore it before each case, so one case's
 * changes never reach the next.
 */
#include "check/errorstatement.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A service row that opens a group of the main list. Title rows get level -1 and the others level
// 0. The caption in vText is what the expected findings show as the group name.
TSectType serviceRow(const QString &caption, const QString &file = {}, bool title = false)
{
    TSectType row;
    row.vServ = true;
    row.vTitle = title;
    row.vLevel = title ? -1 : 0;
    row.vText = caption;
    row.vFilePath = file;
    return row;
}

// A plain row whose vServ keeps its default. Number, text or file may be left empty to provoke the
// matching finding.
TSectType row(const QString &number, const QString &text, const QString &file)
{
    TSectType r;
    r.vSectNum = number;
    r.vText = text;
    r.vFilePath = file;
    return r;
}

// A description with every checked value present and every linked file on disk.
class ErrorStatementTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without the temporary directory no file could be created, so the test stops here.
        ASSERT_TRUE(m_dir.isValid());
        m_model = TestSupport::fullModel();
        m_input.descriptionDirectory = m_dir.path();
        // Only rows that link a file get one, and the path is taken relative to m_dir, just as the
        // statement joins it to descriptionDirectory.
        for (const TSectType &r : m_model.vMainEls) {
            if (!r.vFilePath.isEmpty())
                touch(r.vFilePath);
        }
    }

    // Parent directories are made first, so nested paths such as text/part2.doc can be created.
    // The one-byte content only makes the file exist.
    void touch(const QString &relative)
    {
        const QString path = m_dir.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        TestSupport::writeFile(path, "x");
    }

    // Each call reads the fixture's current model and input, so it sees every change the test has
    // made up to that point.
    ErrorStatementResult run() { return ErrorStatement::run(m_model, m_input); }

    QStringList texts()
    {
        QStringList result;
        for (const StatementFinding &finding : run().findings)
            result.append(finding.text);
        return result;
    }

    // The exact text of a required-field finding. Some labels end in a space, as the KLN date
    // label does, and that space must stay for the comparison to hold.
    static QString missing(const QString &label)
    {
        return QStringLiteral("Не заполнено обязательное поле: \"") + label + QLatin1Char('"');
    }

    // Findings print a linked path joined to this prefix. For a row with no file, the prefix alone
    // appears inside the quotes.
    QString dir() const { return m_dir.path() + QLatin1Char('/'); }

    QTemporaryDir m_dir;
    TERModelType m_model;
    ErrorStatement::Input m_input;
};

}

TEST_F(ErrorStatementTest, CompleteDescriptionHasNoErrorsInEitherMode)
{
    // Both modes must agree, and even a clean result's text starts with CRLF.
    for (bool acceptance : {false, true}) {
        m_input.acceptanceMode = acceptance;
        const ErrorStatementResult result = run();
        EXPECT_TRUE(result.clean());
        EXPECT_EQ(result.text, QStringLiteral("\r\nОшибок не выявлено"));
    }
}

// Three blanks of different kinds give three findings: the title, then the authors, then the
// required file. The header carries the count and a blank line, and each finding gets its own
// numbered CRLF line. The Реферат* row with no file prints only the directory.
TEST_F(ErrorStatementTest, TextHasHeaderAndNumberedFindings)
{
    m_model.vRepTitle.clear();
    m_model.vAutors.clear();
    for (TSectType &r : m_model.vMainEls) {
        if (r.vServ && r.vText == QStringLiteral("Реферат*"))
            r.vFilePath.clear();
    }

    EXPECT_EQ(run().text, QStringLiteral("\r\nВыявлены ошибки (3):\r\n"
                                         "\r\n1. Не заполнено обязательное поле: \"Заголовок отчета\""
                                         "\r\n2. Не найдены авторы (требуется минимум один автор)"
                                         "\r\n3. Не найден файл: \"")
                          + dir() + QStringLiteral("\" (обязательный элемент \"Реферат* [Реферат*] \")"));
}

TEST_F(ErrorStatementTest, AcceptanceFieldsAreCheckedOnlyInAcceptanceMode)
{
    // Four acceptance-only values are blanked. Outside acceptance mode they produce nothing;
    // inside it they come back in exactly this order.
    m_model.vDatPKLN = QDate();
    m_model.vInNumDoc.clear();
    m_model.vInvNumDat = QDate();
    m_model.vInvNumber.clear();
    m_input.acceptanceMode = false;
    EXPECT_TRUE(run().clean());

    m_input.acceptanceMode = true;
    EXPECT_EQ(texts(), QStringList({missing(QStringLiteral("Дата поступления в Кварцхран")),
                                    missing(QStringLiteral("Входящий номер")),
                                    missing(QStringLiteral("Дата присвоения инвентарного номера КЛН ")),
                                    missing(QStringLiteral("Инвентарный номер КЛН"))}));
}

TEST_F(ErrorStatementTest, StorageUnitsAndDirectorySizeAlwaysCount)
{
    // These two checks ignore the mode. A directory size of 0 counts as not filled in, the same as
    // having no storage units.
    m_model.vOEds.clear();
    m_model.vDirSize = 0;
    for (bool acceptance : {false, true}) {
        m_input.acceptanceMode = acceptance;
        EXPECT_EQ(texts(), QStringList({missing(QStringLiteral("Описание едениц хранения")),
                                        missing(QStringLiteral("Размер директории (КБайт)"))}));
    }
}

TEST_F(ErrorStatementTest, DateBoxesAreReadAsTheyShow)
{
    struct Case
    {
        QString box;
        bool missing;
    };
    // A box can hold digits that make no date; such a date is not filled in.
    const Case cases[] = {
        {QStringLiteral("10-06-2013"), false}, {QStringLiteral("29-02-2012"), false},
        {QStringLiteral("  -  -    "), true},  {QStringLiteral("  .  .    "), true},
        {QString(), true},                     {QStringLiteral("31-02-2013"), true},
        {QStringLiteral("29-02-2013"), true},  {QStringLiteral("1 -06-2013"), true},
        {QStringLiteral("99-99-9999"), true},  {QStringLiteral("2013-06-10"), true},
        {QStringLiteral("10.06.2013"), false}, {QStringLiteral("31.02.2013"), true},
    };
    // Both dates are checked only in acceptance mode. Each case fills both from the same box, so
    // an unusable box yields both findings and a usable one yields none.
    m_input.acceptanceMode = true;
    for (const Case &c : cases) {
        // Per the table: 29-02-2012 is a real leap day, while 29-02-2013 and 31-02-2013 are not
        // dates. The year-first order is rejected, a blank digit rejects the box, and dots work as
        // separators like dashes.
        m_model.vDatPKLN = DateEntry::fromTyped(c.box);
        m_model.vInvNumDat = DateEntry::fromTyped(c.box);
        const QStringList expected = c.missing ? QStringList({missing(QStringLiteral("Дата поступления в Кварцхран")),
                                                              missing(QStringLiteral("Дата присвоения инвентарного номера КЛН "))})
                                               : QStringList();
        EXPECT_EQ(texts(), expected) << c.box.toStdString();
    }
}

TEST_F(ErrorStatementTest, AuthorsAndCoExecutorsAreCountedFromZero)
{
    // With no authors at all, a finding of its own is given, not per-field ones.
    m_model.vAutors.clear();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Не найдены авторы (требуется минимум один автор)")}));

    // The customer's official person is taken as a complete person to copy, with only the last
    // name removed.
    TPersonType unnamed = m_model.vOrgZ.vOfficialPerson;
    unnamed.vLastName.clear();
    m_model.vAutors = {unnamed, unnamed};
    TOrgType unnamedOrg = m_model.vOrgIsp;
    unnamedOrg.vShortName.clear();
    m_model.vOrgs = {unnamedOrg, unnamedOrg};
    // Captions number entries from 0. Co-executor organisations are reported before authors.
    EXPECT_EQ(texts(), QStringList({missing(QStringLiteral("Организация соисполнитель 0 - Короткое наименование")),
                                    missing(QStringLiteral("Организация соисполнитель 1 - Короткое наименование")),
                                    missing(QStringLiteral("Автор 0 - Фамилия")),
                                    missing(QStringLiteral("Автор 1 - Фамилия"))}));
}

TEST_F(ErrorStatementTest, PartiesAreCheckedOnlyWhereTheyHoldSomething)
{
    struct Case
    {
        const char *name;
        std::function<void(TERModelType &)> change;
        QStringList findings;
    };
    // Optional parts are checked only when something in them is filled: an official person, an
    // author's address, phones, the performer unit. An organisation's own address and the customer
    // are checked even when empty, and e-mail values never are.
    const Case cases[] = {
        {"empty official person", [](TERModelType &m) { m.vOrgZ.vOfficialPerson = TPersonType(); }, {}},
        {"official person without first name", [](TERModelType &m) { m.vOrgZ.vOfficialPerson.vFirstName.clear(); },
         {missing(QStringLiteral("Организация заказчик - Контактное лицо  - Имя"))}},
        {"author with empty address", [](TERModelType &m) { m.vAutors[0].vAddress = TAddressType(); }, {}},
        {"author address without street",
         [](TERModelType &m) {
             // Clearing two fields of one address still gives the address-is-filled case, so both
             // gaps are reported, street first.
             m.vAutors[1].vAddress.vStreet.clear();
             m.vAutors[1].vAddress.vHouse.clear();
         },
         {missing(QStringLiteral("Автор 1 - Адрес - Улица")), missing(QStringLiteral("Автор 1 - Адрес - Дом"))}},
        {"author without phones", [](TERModelType &m) { m.vAutors[0].vContact.vPhones.clear(); }, {}},
        {"author phone without number", [](TERModelType &m) { m.vAutors[2].vContact.vPhones[1].vNumber.clear(); },
         {missing(QStringLiteral("Автор 2 - Номер телефона"))}},
        {"organisation address always checked", [](TERModelType &m) { m.vOrgIsp.vAddress = TAddressType(); },
         {missing(QStringLiteral("Организация исполнитель - Адрес - Город (поселок)")),
          missing(QStringLiteral("Организация исполнитель - Адрес - Улица")),
          missing(QStringLiteral("Организация исполнитель - Адрес - Дом"))}},
        {"e-mail addresses are not examined", [](TERModelType &m) { m.vOrgZ.vContact.vEMails[0].vEMail.clear(); }, {}},
        {"empty performer unit is skipped", [](TERModelType &m) { m.vPOrgIsp = TOrgType(); }, {}},
        {"performer unit checked when present", [](TERModelType &m) { m.vPOrgIsp.vShortName.clear(); },
         {missing(QStringLiteral("Подразделение орг. исполнителя - Короткое наименование"))}},
        {"empty customer is still checked", [](TERModelType &m) { m.vOrgZ = TOrgType(); },
         {missing(QStringLiteral("Организация заказчик - Короткое наименование")),
          missing(QStringLiteral("Организация заказчик - Адрес - Город (поселок)")),
          missing(QStringLiteral("Организация заказчик - Адрес - Улица")),
          missing(QStringLiteral("Организация заказчик - Адрес - Дом"))}},
    };
    // Each case starts from this copy, because the lambdas change m_model in place.
    const TERModelType complete = m_model;
    for (const Case &c : cases) {
        m_model = complete;
        c.change(m_model);
        EXPECT_EQ(texts(), c.findings) << c.name;
    }
}

TEST_F(ErrorStatementTest, GroupFilesAndDescriptions)
{
    const QString reviewCaption = QStringLiteral("Реферат*");
    const QString abbreviations =
        QStringLiteral("Перечень малораспространенных и новых терминов, условных обозначений, символов и сокращений");
    const QString sources = QStringLiteral("Список первичных документов");
    // The file for the Реферат* service row is created here, so its group can pass the file check.
    // Реферат* is a required group; the abbreviations and sources groups are optional.
    touch(QStringLiteral("review.odt"));
    struct Case
    {
        const char *name;
        QList<TSectType> rows;
        QStringList findings;
    };
    // A numbered row's file finding shows its group, its text in brackets and its number in the
    // group, and that text ends with a space. A row with no number gets no description or path
    // finding, but it still gets a file check and shows its position, 1 here. A title row's group
    // does not extend its checks to the rows under it beyond the file check. The last case shows a
    // group ending at the next service row.
    const Case cases[] = {
        {"required service row without a file names the directory",
         {serviceRow(reviewCaption)},
         {QStringLiteral("Не найден файл: \"") + dir() + QStringLiteral("\" (обязательный элемент \"Реферат* [Реферат*] \")")}},
        {"optional service row without a file is fine", {serviceRow(abbreviations)}, {}},
        {"optional service row linking a missing file",
         {serviceRow(abbreviations, QStringLiteral("gone.odt"))},
         {QStringLiteral("Не найден файл: \"") + dir() + QStringLiteral("gone.odt\" (элемент \"") + abbreviations
          + QStringLiteral(" [") + abbreviations + QStringLiteral("] \")")}},
        {"numbered row without a path gives a file and a path finding",
         {serviceRow(reviewCaption, QStringLiteral("review.odt")), row(QStringLiteral("1"), QStringLiteral("Текст"), {})},
         {QStringLiteral("Не найден файл: \"") + dir()
              + QStringLiteral("\" (элемент \"Реферат* [Текст]  (№ п/п: 1)\") "),
          missing(QStringLiteral("Реферат* 1 - Путь к файлу"))}},
        {"rows without a number get file checks only",
         {serviceRow(reviewCaption, QStringLiteral("review.odt")), row({}, QStringLiteral("Без номера"), {}),
          row(QStringLiteral("2"), {}, QStringLiteral("review.odt"))},
         {QStringLiteral("Не найден файл: \"") + dir()
              + QStringLiteral("\" (элемент \"Реферат* [Без номера]  (№ п/п: 1)\") "),
          missing(QStringLiteral("Реферат* 2 - Описание"))}},
        {"title row gets neither check",
         {serviceRow(sources, {}, true), row(QStringLiteral("1"), QStringLiteral("Документ"), QStringLiteral("nope.pdf"))},
         {QStringLiteral("Не найден файл: \"") + dir()
          + QStringLiteral("nope.pdf\" (элемент \"Список первичных документов [Документ]  (№ п/п: 1)\") ")}},
        {"optional group of the service row alone has no description checks",
         {serviceRow(sources, {}, true)}, {}},
        {"group ends at the next service row",
         {serviceRow(reviewCaption, QStringLiteral("review.odt")), serviceRow(abbreviations),
          row(QStringLiteral("1"), {}, {})},
         {missing(abbreviations + QStringLiteral(" 1 - Описание")), missing(abbreviations + QStringLiteral(" 1 - Путь к файлу"))}},
    };
    const TERModelType complete = m_model;
    for (const Case &c : cases) {
        m_model = complete;
        // Replacing the whole list leaves only the groups in the case.
        m_model.vMainEls = c.rows;
        // Every other required group is simply absent from this list.
        EXPECT_EQ(texts(), c.findings) << c.name;
    }
}

TEST_F(ErrorStatementTest, WindowsFormsOfPathsFindTheFile)
{
    touch(QStringLiteral("text/part2.doc"));
    for (const QString &stored : {QStringLiteral("text\\part2.doc"), QStringLiteral("\\text\\part2.doc"),
                                  QStringLiteral(".\\text/part2.doc"), QStringLiteral("Text\\Part2.DOC")}) {
        m_model.vMainEls = {serviceRow(QStringLiteral("Реферат*"), stored)};
        EXPECT_TRUE(texts().isEmpty()) << stored.toStdString();
    }
    // A drive names another machine's disk, never the report's folder.
    m_model.vMainEls = {serviceRow(QStringLiteral("Реферат*"), QStringLiteral("C:\\text\\part2.doc"))};
    // The drive-letter form must not be found even though text/part2.doc exists.
    EXPECT_FALSE(texts().isEmpty());
}

// A link that leaves the report's directory is a finding of its own, wherever it points.
TEST_F(ErrorStatementTest, LinksLeavingTheReportDirectoryAreReported)
{
    // A second temporary directory stands outside the report. The symlink inside m_dir points into
    // it, so a path that looks local still leaves the directory once resolved.
    QTemporaryDir outside;
    TestSupport::writeFile(outside.filePath(QStringLiteral("secret.txt")), "x");
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("secret.txt")), m_dir.filePath(QStringLiteral("link.txt"))));
    touch(QStringLiteral("text/part1.odt"));
    // In the cases below, backslashes count as separators, so text\..\..\x.odt climbs out. The
    // out-and-back path goes up to m_dir's parent and in again by m_dir's own name.
    const struct
    {
        QString stored;
        bool outsideFinding;
    } cases[] = {
        {QStringLiteral("../../../../etc/passwd"), true},
        {QStringLiteral("/etc/passwd"), true},
        {QStringLiteral("../") + QFileInfo(outside.path()).fileName() + QStringLiteral("/secret.txt"), true},
        // Out and back in again is inside.
        {QStringLiteral("text/../../") + QFileInfo(m_dir.path()).fileName() + QStringLiteral("/text/part1.odt"), false},
        {QStringLiteral("link.txt"), true},
        {QStringLiteral("text\\..\\..\\x.odt"), true},
        {QStringLiteral("text/./part1.odt"), false},
        {QStringLiteral("text/../text/part1.odt"), false},
    };
    for (const auto &c : cases) {
        m_model.vMainEls = {serviceRow(QStringLiteral("Реферат*"), c.stored)};
        const QStringList found = texts();
        if (c.outsideFinding) {
            // An outside link gives exactly one finding, with no missing-file finding added even
            // when the target does not exist.
            ASSERT_EQ(found.size(), 1) << c.stored.toStdString();
            EXPECT_TRUE(found.first().startsWith(QStringLiteral("Файл вне каталога отчета: \""))) << found.first().toStdString();
        } else {
            EXPECT_TRUE(found.isEmpty()) << c.stored.toStdString();
        }
    }
}

TEST_F(ErrorStatementTest, WithoutDescriptionDirectoryNoFileIsFound)
{
    // With no directory to join to, the stored path is printed as it stands, and the required row
    // is reported as missing.
    m_input.descriptionDirectory.clear();
    m_model.vMainEls = {serviceRow(QStringLiteral("Реферат*"), QStringLiteral("text/part1.odt"))};
    EXPECT_EQ(texts(), QStringList({QStringLiteral(
                  "Не найден файл: \"text/part1.odt\" (обязательный элемент \"Реферат* [Реферат*] \")")}));
}

TEST_F(ErrorStatementTest, NumberingIsContinuousAndMatchesTheHeader)
{
    // An empty model with only the standard service rows produces a long list, which exercises
    // numbering well past single digits.
    TERModelType empty;
    m_model = empty;
    m_model.vMainEls = TestSupport::serviceRows();
    m_input.acceptanceMode = true;
    const ErrorStatementResult result = run();
    ASSERT_GT(result.findings.size(), 30);
    for (qsizetype i = 0; i < result.findings.size(); ++i)
        EXPECT_EQ(result.findings[i].number, i + 1);
    const QString count = QString::number(result.findings.size());
    EXPECT_TRUE(result.text.startsWith(QStringLiteral("\r\nВыявлены ошибки (") + count + QStringLiteral("):\r\n\r\n1. ")));
    EXPECT_TRUE(result.text.contains(QStringLiteral("\r\n") + count + QStringLiteral(". ")));
    // n findings take n + 2 line breaks. One leads, two follow the header, and one precedes each
    // finding after the first. Example: 3 findings give 5.
    EXPECT_EQ(result.text.count(QStringLiteral("\r\n")), result.findings.size() + 2);
}

// Each finding names where the main window leads: the field's editor, the party's button,
// or the row of the main list.
TEST_F(ErrorStatementTest, FindingsNameTheirPlace)
{
    // Four findings of different kinds: a plain field, a customer field, an author field and a
    // missing file in main row 0.
    m_model.vPlaceCreateDoc.clear();
    m_model.vOrgZ.vShortName.clear();
    ASSERT_GE(m_model.vAutors.size(), 1);
    m_model.vAutors[0].vLastName.clear();
    m_model.vMainEls[0].vFilePath = QStringLiteral("text/нет.odt");
    const ErrorStatementResult result = run();
    // Returns the place of the first finding whose text contains part.
    const auto targetOf = [&result](const QString &part) {
        for (const StatementFinding &finding : result.findings) {
            if (finding.text.contains(part))
                return finding.place;
        }
        return DescriptionPlace::ofRecordDialog(); // no finding: a place no finding names
    };
    EXPECT_EQ(targetOf(QStringLiteral("Место составления")), TestSupport::fieldPlace("sedtPlaceCreateDoc"));
    EXPECT_EQ(targetOf(QStringLiteral("Организация заказчик - Короткое")), DescriptionPlace::ofPartyEntry(TestSupport::role("OrgCustomer"), 0));
    EXPECT_EQ(targetOf(QStringLiteral("Автор 0 - Фамилия")), DescriptionPlace::ofPartyEntry(TestSupport::role("Authors"), 0));
    EXPECT_EQ(targetOf(QStringLiteral("нет.odt")), DescriptionPlace::ofMainRow(0));
}
