/*
 * Tests for DescriptionWriter, which turns a TERModelType into an XmlDocument with build() or
 * saves it to a path with write(). Each test starts from either the service rows alone or
 * TestSupport::fullModel(), changes a few fields, and checks element names, attributes, texts and
 * the questions a RecordingPrompt records. A missing required value leads to exactly one question,
 * and the prompt's answer decides whether the document is built anyway or the save stops. The
 * write tests check that a refused, denied or size-limited save leaves an existing file byte for
 * byte as it was.
 */
#include "testdoubles.h"
#include "model/freerecords.h"
#include "xml/descriptionreader.h"
#include "xml/descriptionwriter.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A model holding only the service main rows, so every optional field is empty and only the fixed
// rows produce groups.
TERModelType emptyModel()
{
    TERModelType model;
    model.vMainEls = TestSupport::serviceRows();
    return model;
}

// When no prompt is given, a local RecordingPrompt answering yes is used; it lives only until
// build() returns, so the writer must not be kept past this call.
XmlDocument build(const TERModelType &model, bool acceptance = false, MissingValuePrompt *prompt = nullptr)
{
    RecordingPrompt yes(true);
    DescriptionWriter writer(model, acceptance, prompt ? prompt : &yes);
    return writer.build();
}

// Counts elements with this tag anywhere in the document; zero means the writer left the element
// out.
int count(const XmlDocument &doc, const char *name)
{
    return doc.elementsByTagName(name).size();
}

}

TEST(DescriptionWriter, EmptyDescriptionKeepsRequiredAndDropsOptional)
{
    // With every field empty and the question answered yes, required elements still appear once
    // each, while the optional ones are omitted entirely.
    const XmlDocument doc = build(emptyModel());
    for (const char *present : {"ReportTitle", "DirSize", "TitlePage", "Performers", "Review", "Content",
                                "MachineReadableVerContent", "Introduction", "Conclusion", "SourceList",
                                "MetrologicalExpertise", "CostWork", "ActsCopies", "Critique", "MinutesReviewReport",
                                "TaskCopy", "Sections", "OrgCustomer", "OrgPerformer", "SourceFinancing", "TypeWork",
                                "IntendedPurpose", "ProtocolReserves", "LicNum", "SubjectSec", "WorkMethods",
                                "GeographicEntity", "NomenSheets", "CompilingYear", "CompilingPlace", "WorkYears"})
        EXPECT_EQ(count(doc, present), 1) << present;
    // Here DescriptionOfItems, Section and the list elements have no rows to come from, and the
    // optional scalar fields are empty, so none of them may appear.
    for (const char *absent : {"DescriptionOfItems", "CommentsOnQuality", "OrgPerformerUnit", "OrgCoexecutive",
                               "InventoryNumKLN", "InventoryNumTGF", "DateExpulsion", "DateReceipt", "IncomingNumber",
                               "IllustrationList", "TableList", "SourceDocuments", "DigitalProducts", "TextApp",
                               "GraphicApp", "Section", "MineralDeposit", "Deposit", "MapScale", "RegNum",
                               "AbbreviationsList", "PatentResearch", "TextAppList", "GraphicAppList", "RepDirPath"})
        EXPECT_EQ(count(doc, absent), 0) << absent;
    // Empty booleans are written as "false", and numeric codes get their defaults: TechnolStageVer
    // 4 and the rest 0.
    EXPECT_EQ(doc.firstElementByTagName("Catalogization").text(), QStringLiteral("false"));
    EXPECT_EQ(doc.firstElementByTagName("CalcReserves").text(), QStringLiteral("false"));
    EXPECT_EQ(doc.firstElementByTagName("TechnolStageVer").text(), QStringLiteral("4"));
    EXPECT_EQ(doc.firstElementByTagName("Completeness").text(), QStringLiteral("0"));
    EXPECT_EQ(doc.firstElementByTagName("TechnolOper").text(), QStringLiteral("0"));
    EXPECT_EQ(doc.firstElementByTagName("LimitingAccess").text(), QStringLiteral("0"));
    // A required text with no value is still written, just with empty content.
    EXPECT_EQ(doc.firstElementByTagName("ReportTitle").text(), QString());
    EXPECT_FALSE(doc.firstElementByTagName("Sections").hasChildNodes());
}

TEST(DescriptionWriter, ValueFormats)
{
    TERModelType model = emptyModel();
    // Two units are given, so two DescriptionOfItems elements are expected, and each has zeros in
    // some of its counts.
    model.vOEds = {{99, 3, 12, 0, 4, 1, 2, 0}, {5, 0, 1, 1, 0, 0, 0, 3}};
    // 1500 characters are expected to come out cut to the first 1024.
    model.vRepTitle = QString(1500, QChar(u'ж'));
    model.vDatVKLN = QDate(2013, 5, 17);
    model.vCatalog = true;
    const XmlDocument doc = build(model);

    EXPECT_EQ(doc.firstElementByTagName("ReportTitle").text(), QString(1024, QChar(u'ж')));
    EXPECT_EQ(doc.firstElementByTagName("DateExpulsion").text(), QStringLiteral("2013-05-17"));
    EXPECT_EQ(doc.firstElementByTagName("Catalogization").text(), QStringLiteral("true"));
    const QList<XmlNode> units = doc.elementsByTagName("DescriptionOfItems");
    ASSERT_EQ(units.size(), 2);
    // The expected OrdinalNumber values follow list position, 1 and 2, and are not taken from the
    // units' leading values 99 and 5.
    EXPECT_EQ(units[0].firstChildElement("OrdinalNumber").text(), QStringLiteral("1"));
    EXPECT_EQ(units[1].firstChildElement("OrdinalNumber").text(), QStringLiteral("2"));
    const XmlNode sheets = units[0].firstChildElement("NumberOfSheets");
    EXPECT_EQ(sheets.attribute("SheetsAll"), QStringLiteral("12"));
    // A zero count drops its attribute instead of writing "0", while non-zero counts such as 12, 1
    // and 3 are written.
    EXPECT_FALSE(sheets.hasAttribute("IncludingImages"));
    EXPECT_EQ(units[0].firstChildElement("NumberGraphicApp").attribute("IncludingSecret"), QStringLiteral("1"));
    EXPECT_FALSE(units[0].firstChildElement("NumberTextApp").hasAttribute("IncludingSecret"));
    EXPECT_EQ(units[1].firstChildElement("NumberTextApp").attribute("IncludingSecret"), QStringLiteral("3"));
}

// The directory path is read from a file that has it and never written back.
TEST(DescriptionWriter, DirectoryPathIsReadButNotWritten)
{
    // The full model has a directory path set, so leaving it out of the output is a real check and
    // not a consequence of an empty value.
    const TERModelType model = TestSupport::fullModel();
    ASSERT_FALSE(model.vDirPath.isEmpty());
    const QByteArray written = build(model).toUtf8();
    EXPECT_FALSE(written.contains("RepDirPath"));
    // Pins TechnolOper to be directly followed by DirSize, which the byte replace below depends on
    // to insert RepDirPath at a known spot.
    EXPECT_TRUE(written.contains("<TechnolOper>2</TechnolOper><DirSize>20480</DirSize>"));

    // RepDirPath is spliced in by hand before DirSize, because the writer itself never produces
    // it.
    const QByteArray withPath = QByteArray(written).replace("<DirSize>", "<RepDirPath>D:\\Отчеты\\Кия\\</RepDirPath><DirSize>");
    const XmlParseResult parsed = XmlDocument::parse(withPath);
    ASSERT_TRUE(parsed.ok());
    TERModelType read = model; // the lists are not fields
    read.vDirPath.clear();
    // readFields is expected to take the path from the document and fill vDirPath while keeping
    // DirSize at 20480.
    ASSERT_TRUE(DescriptionReader::readFields(parsed.document, read).ok);
    EXPECT_EQ(read.vDirPath, QStringLiteral("D:\\Отчеты\\Кия\\"));
    EXPECT_EQ(read.vDirSize, 20480);
    // Rebuilding from the read model must give the first output exactly, so a read-then-save round
    // trip drops the path and alters nothing else.
    EXPECT_EQ(build(read).toUtf8(), written) << "a save leaves the path out and changes nothing else";
}

TEST(DescriptionWriter, TextsAreCutWithoutBreakingCharactersAndStayWellFormed)
{
    // The cut at 1024 is expected to fall back to 1023 so that the surrogate pair is dropped
    // whole, which also drops the "b" after it.
    TERModelType model = emptyModel();
    // 1023 letters then a character outside the BMP: cutting at 1024 code units would split it.
    model.vRepTitle = QString(1023, QChar(u'a')) + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    // Code points 1, 2 and 0x0B are not allowed in XML 1.0 text, so they are expected to be
    // stripped, leaving "ABC".
    model.vLicNum = QStringLiteral("A") + QChar(1) + QChar(2) + QStringLiteral("B") + QChar(0x0B) + QStringLiteral("C");
    const XmlDocument doc = build(model);
    EXPECT_EQ(doc.firstElementByTagName("ReportTitle").text(), QString(1023, QChar(u'a')));
    EXPECT_EQ(doc.firstElementByTagName("LicNum").text(), QStringLiteral("ABC"));
    // Re-parsing the serialized output proves that the cut and the stripping leave the XML
    // parseable.
    EXPECT_TRUE(XmlDocument::parse(doc.toUtf8()).ok());
}

TEST(DescriptionWriter, PartiesAndContacts)
{
    TERModelType model = TestSupport::fullModel();
    // Two phones and one e-mail are expected as three children in that order: phones first, then
    // the e-mail.
    model.vOrgZ.vContact.vPhones = {{1, 0, QStringLiteral("111")}, {2, 3, QStringLiteral("222")}};
    model.vOrgZ.vContact.vEMails = {{1, QStringLiteral("a@b.ru")}};
    // An empty contact still yields a Contact element, but one with no children.
    model.vOrgIsp.vContact = GetFreeContact();
    // Author 1 keeps only its e-mail, and author 2 loses its document date.
    model.vAutors[1].vContact.vPhones.clear();
    model.vAutors[2].vDocDate = QDate();
    const XmlDocument doc = build(model);

    const XmlNode customerContact = doc.firstElementByTagName("OrgCustomer").firstChildElement("Contact");
    const QList<XmlNode> children = customerContact.childElements();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children[0].name(), QStringLiteral("Phone"));
    EXPECT_EQ(children[0].attribute("PhoneNum"), QStringLiteral("111"));
    EXPECT_EQ(children[1].attribute("PhoneKind"), QStringLiteral("3"));
    EXPECT_EQ(children[2].name(), QStringLiteral("E-Mail"));
    EXPECT_EQ(children[2].text(), QStringLiteral("a@b.ru"));
    const XmlNode performerContact = doc.firstElementByTagName("OrgPerformer").firstChildElement("Contact");
    ASSERT_FALSE(performerContact.isNull());
    EXPECT_TRUE(performerContact.childElements().isEmpty());

    const QList<XmlNode> authors = doc.elementsByTagName("Authors");
    ASSERT_EQ(authors.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(authors[i].firstChildElement("Name").attribute("lastname"), model.vAutors[i].vLastName);
    const QList<XmlNode> onlyMail = authors[1].firstChildElement("Contacts").childElements();
    ASSERT_EQ(onlyMail.size(), 1);
    EXPECT_EQ(onlyMail[0].name(), QStringLiteral("E-Mail"));
    // A null date is written as "0001-01-01", while a set date uses ISO form.
    EXPECT_EQ(authors[2].attribute("doc_date"), QStringLiteral("0001-01-01"));
    EXPECT_EQ(authors[0].attribute("doc_date"), QStringLiteral("2004-03-17"));
    // The full model has two co-executing organisations, and each gets its own element.
    EXPECT_EQ(doc.elementsByTagName("OrgCoexecutive").size(), 2);
}

TEST(DescriptionWriter, GroupsAndSections)
{
    TERModelType model = emptyModel();
    QList<TSectType> &rows = model.vMainEls;
    // Inserts the row just after the first row whose text equals the caption, and fails the test
    // if no such row exists, so a renamed service row shows up here and not as a wrong count.
    auto insertAfter = [&rows](const QString &caption, const TSectType &row) {
        for (int i = 0; i < rows.size(); ++i) {
            if (rows[i].vText == caption) {
                rows.insert(i + 1, row);
                return;
            }
        }
        // FAIL() returns from the lambda only; the test goes on building, but it is already marked
        // as failed.
        FAIL() << "no row " << caption.toStdString();
    };
    TSectType review;
    review.vText = QStringLiteral("Реферат к отчёту");
    insertAfter(QStringLiteral("Реферат*"), review);
    TSectType section;
    section.vLevel = 1;
    section.vSectNum = QStringLiteral("2.1");
    section.vText = QStringLiteral("Геология района");
    section.vPageNum = QStringLiteral("15");
    section.vFilePath = QStringLiteral("text\\part2.doc");
    section.vFilePage = QStringLiteral("3");
    insertAfter(QStringLiteral("Текстовая часть - разделы основной части*"), section);
    const XmlDocument doc = build(model);

    const QList<XmlNode> reviews = doc.elementsByTagName("Review");
    // The service row and the row inserted after it each become a Review element, in row order,
    // with the row text as description.
    ASSERT_EQ(reviews.size(), 2);
    EXPECT_EQ(reviews[0].attribute("description"), QStringLiteral("Реферат*"));
    EXPECT_EQ(reviews[1].attribute("description"), QStringLiteral("Реферат к отчёту"));

    const QList<XmlNode> links = doc.elementsByTagName("SectionLink");
    ASSERT_EQ(links.size(), 1);
    const XmlNode link = links[0];
    // The link sits two levels below Sections, with one wrapper between them.
    EXPECT_EQ(link.parent().parent().name(), QStringLiteral("Sections"));
    EXPECT_EQ(link.attribute("ordinalnumber"), QStringLiteral("2.1"));
    EXPECT_EQ(link.attribute("pagenum"), QStringLiteral("15"));
    EXPECT_EQ(link.attribute("level"), QStringLiteral("1"));
    const XmlNode article = link.firstChildElement("ArticleLink");
    EXPECT_EQ(article.firstChildElement("FilePath").text(), QStringLiteral("text\\part2.doc"));
    const XmlNode begin = article.firstChildElement("BeginPage");
    EXPECT_EQ(begin.attribute("pagenum"), QStringLiteral("3"));
    // Only pagenum was set for the file page, so the line attribute is expected to be absent and
    // not empty.
    EXPECT_FALSE(begin.hasAttribute("line"));
    // The empty inner Section of the format follows the link.
    EXPECT_EQ(link.nextSiblingElement().name(), QStringLiteral("Section"));
}

TEST(DescriptionWriter, IllustrationAndTableLists)
{
    TERModelType model = emptyModel();
    // Two illustration rows, only the first of them captioned.
    model.vIlls = {TSectType{}, TSectType{}};
    model.vIlls[0].vText = QStringLiteral("Рис. 1");
    const XmlDocument doc = build(model);
    const QList<XmlNode> ills = doc.elementsByTagName("IllustrationList");
    // Three elements are expected: a heading with the fixed caption, then one element for each
    // row, including the uncaptioned one.
    ASSERT_EQ(ills.size(), 3);
    EXPECT_EQ(ills[0].attribute("description"), QStringLiteral("Список иллюстраций"));
    EXPECT_EQ(ills[1].attribute("description"), QStringLiteral("Рис. 1"));
    // No table rows exist and the table-list service row has no file, so TableList is left out.
    EXPECT_EQ(count(doc, "TableList"), 0);

    TERModelType linked = emptyModel();
    for (TSectType &row : linked.vMainEls) {
        // Giving the table-list service row a file path is enough for one TableList to appear,
        // even with no table rows.
        if (row.vText == QStringLiteral("Список таблиц в текстовой части"))
            row.vFilePath = QStringLiteral("t.ods");
    }
    EXPECT_EQ(count(build(linked), "TableList"), 1);
}

TEST(DescriptionWriter, FirstMissingValueIsTheOnlyWarning)
{
    // One scenario: an edit to the full model, the mode flag, and the label and place that the
    // single question must carry.
    struct Case
    {
        const char *name;
        std::function<void(TERModelType &)> edit;
        bool acceptance;
        QString field;
        DescriptionPlace place;
    };
    const Case cases[] = {
        {"title before licence", [](TERModelType &m) { m.vRepTitle.clear(); m.vLicNum.clear(); }, false,
         QStringLiteral("Заголовок отчета"), TestSupport::fieldPlace("rchRepTitle")},
        {"incoming number in acceptance", [](TERModelType &m) { m.vInNumDoc.clear(); }, true,
         QStringLiteral("Входящий номер"), TestSupport::fieldPlace("sedtInNumDoc")},
        {"date of receipt in acceptance", [](TERModelType &m) { m.vDatPKLN = QDate(); }, true,
         QStringLiteral("Дата поступления в Кварцхран"), TestSupport::fieldPlace("sdedDatPKLN")},
        {"inventory number in acceptance", [](TERModelType &m) { m.vInvNumber.clear(); }, true,
         QStringLiteral("Инвентарный номер КЛН"), TestSupport::fieldPlace("edtInvNum")},
        {"directory size", [](TERModelType &m) { m.vDirSize = 0; }, false,
         QStringLiteral("Размер директории (КБайт)"), TestSupport::fieldPlace("sedtDirSize")},
        {"co-executor short name", [](TERModelType &m) { m.vOrgs[0].vShortName.clear(); }, false,
         QStringLiteral("Организация соисполнитель 0 - Короткое наименование"), DescriptionPlace::ofParty(TestSupport::role("OrgCoexecutive"))},
        {"official person surname", [](TERModelType &m) { m.vOrgZ.vOfficialPerson.vLastName.clear(); }, false,
         QStringLiteral("Организация заказчик - Контактное лицо  - Фамилия"), DescriptionPlace::ofParty(TestSupport::role("OrgCustomer"))},
        {"author street", [](TERModelType &m) { m.vAutors[1].vAddress.vStreet.clear(); }, false,
         QStringLiteral("Автор 1 - Адрес - Улица"), DescriptionPlace::ofParty(TestSupport::role("Authors"))},
        {"no authors", [](TERModelType &m) { m.vAutors.clear(); }, false,
         QStringLiteral("Требуется минимум один автор"), DescriptionPlace::ofParty(TestSupport::role("Authors"))},
        {"subject with en dash", [](TERModelType &m) { m.vPredmRaz.clear(); }, false,
         QStringLiteral("Предметизация – раздел"), TestSupport::fieldPlace("rchPredmRaz")},
        {"title page without file", [](TERModelType &m) { m.vMainEls[0].vFilePath.clear(); }, false,
         QStringLiteral("Титульный лист"), DescriptionPlace::ofMainRow(0)},
    };
    for (const Case &c : cases) {
        TERModelType model = TestSupport::fullModel();
        c.edit(model);
        RecordingPrompt prompt(true);
        // The first question answered yes ends the checking, so exactly one question is recorded
        // for each case.
        DescriptionWriter(model, c.acceptance, &prompt).build();
        ASSERT_EQ(prompt.asked.size(), 1) << c.name;
        EXPECT_EQ(prompt.asked[0], c.field) << c.name;
        EXPECT_EQ(prompt.places[0], c.place) << c.name;
    }

    // "Да" writes the empty required values empty, without a second question.
    TERModelType untitled = TestSupport::fullModel();
    untitled.vRepTitle.clear();
    untitled.vLicNum.clear();
    RecordingPrompt once(true);
    // After one yes, the later missing licence is written empty without a second question.
    const XmlDocument kept = DescriptionWriter(untitled, false, &once).build();
    EXPECT_EQ(once.asked, QStringList{QStringLiteral("Заголовок отчета")});
    for (const char *name : {"ReportTitle", "LicNum"}) {
        ASSERT_EQ(count(kept, name), 1) << name;
        // Both elements are present but have no child nodes, which means no text node either.
        EXPECT_FALSE(kept.firstElementByTagName(name).hasChildNodes()) << name;
    }

    // Optional in editing mode: simply left out.
    TERModelType editing = TestSupport::fullModel();
    editing.vInNumDoc.clear();
    RecordingPrompt prompt(true);
    const XmlDocument doc = DescriptionWriter(editing, false, &prompt).build();
    EXPECT_TRUE(prompt.asked.isEmpty());
    EXPECT_EQ(count(doc, "IncomingNumber"), 0);
}

TEST(DescriptionWriter, PerformersRowWithoutFileNamesItsCaptionAndRow)
{
    TERModelType model = TestSupport::fullModel();
    int row = -1;
    // The loop does not break, so row ends up as the last row with this caption; the full model is
    // expected to have just one.
    for (int i = 0; i < model.vMainEls.size(); ++i) {
        if (model.vMainEls[i].vText == QStringLiteral("Список исполнителей*")) {
            model.vMainEls[i].vFilePath.clear();
            row = i;
        }
    }
    RecordingPrompt prompt(true);
    DescriptionWriter(model, false, &prompt).build();
    ASSERT_EQ(prompt.asked, QStringList{QStringLiteral("Список исполнителей*")});
    // The place carries the index of the emptied row, so the UI can point at it.
    EXPECT_EQ(prompt.places[0].mainRow(), row);
}

TEST(DescriptionWriter, MissingAuthors)
{
    TERModelType model = TestSupport::fullModel();
    model.vAutors.clear();
    RecordingPrompt yes(true);
    // With no authors and a yes answer, a single Authors skeleton is still written.
    const XmlDocument kept = DescriptionWriter(model, false, &yes).build();
    const QList<XmlNode> authors = kept.elementsByTagName("Authors");
    ASSERT_EQ(authors.size(), 1);
    const QList<XmlNode> children = authors[0].childElements();
    ASSERT_EQ(children.size(), 3);
    EXPECT_EQ(children[0].name(), QStringLiteral("Name"));
    EXPECT_EQ(children[1].name(), QStringLiteral("Address"));
    EXPECT_EQ(children[2].name(), QStringLiteral("Contacts"));
    // The skeleton's Contacts element has no children.
    EXPECT_TRUE(children[2].childElements().isEmpty());

    // An earlier warning answered "Да": no second question, and no Authors element.
    model.vRepTitle.clear();
    RecordingPrompt again(true);
    const XmlDocument dropped = DescriptionWriter(model, false, &again).build();
    EXPECT_EQ(again.asked, QStringList{QStringLiteral("Заголовок отчета")});
    // In this case no Authors element is written at all, while the other fields, such as LicNum,
    // are still filled in.
    EXPECT_EQ(count(dropped, "Authors"), 0);
    EXPECT_EQ(dropped.firstElementByTagName("LicNum").text(), model.vLicNum);
}

TEST(DescriptionWriter, SavedFileHoldsTheBuiltDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    const TERModelType model = TestSupport::fullModel();
    RecordingPrompt yes(true);
    // written() reports whether the file was actually saved.
    ASSERT_TRUE(DescriptionWriter(model, false, &yes).write(path).written());
    const QByteArray bytes = TestSupport::readFile(path);
    // A second writer over the same model must build the same bytes, so the output is
    // deterministic.
    EXPECT_EQ(bytes, DescriptionWriter(model, false, &yes).build().toUtf8());
    // The file starts with the XML declaration and a newline, and Header is the root element.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Header "));
}

TEST(DescriptionWriter, AnswerNoLeavesTheFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    TestSupport::writeFile(path, "old contents");
    TERModelType model = TestSupport::fullModel();
    // An empty title forces a question, and the prompt below refuses it.
    model.vRepTitle.clear();
    RecordingPrompt no(false);
    const WriteResult result = DescriptionWriter(model, false, &no).write(path);
    // A refusal gives Stopped together with the missing field's label, and the existing file is
    // not touched.
    EXPECT_EQ(result.status, WriteResult::Status::Stopped);
    EXPECT_EQ(result.missingField, QStringLiteral("Заголовок отчета"));
    EXPECT_EQ(TestSupport::readFile(path), QByteArray("old contents"));
}

TEST(DescriptionWriter, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString locked = dir.filePath(QStringLiteral("locked"));
    // The target file sits in its own subdirectory so that the directory, and not just the file,
    // can be made read-only.
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString path = locked + QStringLiteral("/d.xml");
    TestSupport::writeFile(path, "old contents");
    // The parent is kept writable only by its owner, and the locked directory loses write
    // permission, so the save cannot create or replace anything inside it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOther | QFileDevice::ExeOther);
    ASSERT_TRUE(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner
                                                  | QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Root ignores permissions, so the write runs in a child as an ordinary user.
    const bool asRoot = ::geteuid() == 0;
    // When not root, child is 0 and the write runs in this process; when root, the fork and the
    // uid change are needed because root ignores the permission bits.
    const pid_t child = asRoot ? fork() : 0;
    if (child == 0) {
        // Exit code 2 marks a failed privilege drop; it is kept apart from 1, which marks a wrong
        // write result.
        if (asRoot && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(2);
        RecordingPrompt yes(true);
        const TERModelType model = TestSupport::fullModel();
        const WriteResult result = DescriptionWriter(model, false, &yes).write(path);
        // The failure must be reported as Failed with a message that starts with this prefix.
        const bool failedCleanly = result.status == WriteResult::Status::Failed
            && result.message.startsWith(QStringLiteral("Не удалось записать файл"));
        if (asRoot)
            _exit(failedCleanly ? 0 : 1);
        EXPECT_TRUE(failedCleanly) << result.message.toStdString();
    } else {
        int status = -1;
        // The parent waits, then requires a normal exit with code 0.
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    }
    // Write permission is restored so the old file can be read and QTemporaryDir can remove the
    // tree.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(TestSupport::readFile(path), QByteArray("old contents"));
}

// A full disk, simulated with a file-size limit: the temporary file cannot grow.
TEST(DescriptionWriter, FullDiskKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("d.xml"));
    // The 2000-byte old file is under the 4096-byte limit set below, so only the larger new
    // document hits the limit.
    const QByteArray old(2000, 'x');
    TestSupport::writeFile(path, old);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // When the file-size limit is exceeded, the default action for SIGXFSZ ends the process;
    // ignoring it makes the write return an error instead.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    RecordingPrompt yes(true);
    const TERModelType model = TestSupport::fullModel();
    const WriteResult result = DescriptionWriter(model, false, &yes).write(path);
    // The limit and the handler are restored right after the write, before any assertion, so later
    // file access in the test is not limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(result.status, WriteResult::Status::Failed);
    // The message is expected to end with the file-too-large reason, after a prefix that is not
    // checked.
    EXPECT_TRUE(result.message.endsWith(QStringLiteral(": файл превышает допустимый размер"))) << result.message.toStdString();
    EXPECT_EQ(TestSupport::readFile(path), old);
    // Only the original file may remain, so the partly written temporary file must have been
    // removed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("d.xml")}) << "no temporary file left behind";
}
