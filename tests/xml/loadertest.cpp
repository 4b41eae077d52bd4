/*
 * Tests DescriptionLoader::load against files written by DescriptionWriter and against hand-edited
 * or damaged XML. A fixture gives each test its own program directory, holding a minimal schema
 * under the name the writer refers to, plus a data directory for the inputs. RecordingMessages
 * collects the errors and warnings the loader reports. Most tests write a model, edit its bytes by
 * string replacement, load the result, and compare fields, result codes, texts and recorded
 * messages. Round trips also require that writing the loaded model gives back the same bytes.
 */
#include "testdoubles.h"
#include "model/freerecords.h"
#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"
#include "testsupport.h"

#include <QDir>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

namespace {

// A program directory of its own with a schema file, so the reader finds one.
class LoaderTest : public ::testing::Test
{
protected:
    // The schema file declares nothing; it only has to exist and parse in the directory where the
    // loader looks for the schema that a description names.
    void SetUp() override
    {
        ASSERT_TRUE(programDir.isValid());
        ASSERT_TRUE(dataDir.isValid());
        TestSupport::writeFile(programDir.filePath(QStringLiteral("GeolRep7.xsd")),
                               "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
    }

    // Writes the bytes into the data directory under the given name and returns the full path.
    // Reusing a name overwrites the earlier file, which the loops rely on.
    QString save(const QString &name, const QByteArray &bytes)
    {
        const QString path = dataDir.filePath(name);
        TestSupport::writeFile(path, bytes);
        return path;
    }

    // Every load reports into the shared recorder and looks for the schema in this fixture's
    // program directory. levelsOnly asks for the reduced load that the level test compares with
    // the full one.
    LoadedDescription load(const QString &path, bool levelsOnly = false)
    {
        DescriptionLoader::Options options;
        options.messages = &messages;
        options.programDirectory = programDir.path();
        options.levelsOnly = levelsOnly;
        return DescriptionLoader::load(path, options);
    }

    QTemporaryDir programDir;
    QTemporaryDir dataDir;
    RecordingMessages messages;
};

// A RecordingPrompt is handed to the writer for any question it asks. build returns the document
// as text, encoded here to the bytes a file would hold.
QByteArray written(const TERModelType &model, bool acceptance = false)
{
    RecordingPrompt yes;
    return DescriptionWriter(model, acceptance, &yes).build().toUtf8();
}

// Only the service rows and no user data, which makes the smallest document the writer produces;
// its vMainEls holds 25 rows.
TERModelType emptyModel()
{
    TERModelType model;
    model.vMainEls = TestSupport::serviceRows();
    return model;
}

// Puts extra elements in front of a closing tag of the empty description.
QByteArray emptyWith(const char *closingTag, const QByteArray &content)
{
    // A missing tag is reported as a test failure, so a case cannot pass without its extra content
    // in place.
    QByteArray doc = written(emptyModel());
    const qsizetype at = doc.indexOf(closingTag);
    EXPECT_GE(at, 0) << closingTag;
    return doc.insert(at, content);
}

// Builds an element with a level, a description and an ArticleLink whose file path comes from the
// description and whose begin page is 7. For example, description "second" gives the path
// f/second.odt.
QByteArray linkElement(const QByteArray &name, const QByteArray &description, const QByteArray &level = "0")
{
    return "<" + name + " level=\"" + level + "\" description=\"" + description
        + "\"><ArticleLink type_ver=\"\"><FilePath>f/" + description + ".odt</FilePath><BeginPage pagenum=\"7\"/>"
          "<EndPage line=\"\" pagenum=\"\"/></ArticleLink></" + name + ">";
}

// Reparses with libxml2 and dumps with formatting turned on. This adds indentation text between
// elements without changing the content the loader should see.
QByteArray prettyPrinted(const QByteArray &bytes)
{
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, 0);
    xmlChar *out = nullptr;
    int size = 0;
    xmlDocDumpFormatMemoryEnc(doc, &out, &size, "UTF-8", 1);
    QByteArray result(reinterpret_cast<const char *>(out), size);
    xmlFree(out);
    xmlFreeDoc(doc);
    return result;
}

// Identifiers that live only in the dialogs come back as positions; the directory path is never written.
TERModelType asRead(TERModelType model)
{
    // Dialog identifiers are not stored, so the loader numbers them 1, 2, 3 by position, and the
    // expected model must be numbered the same way.
    for (int i = 0; i < model.vOEds.size(); ++i)
        model.vOEds[i].vID = i + 1;
    model.vDirPath.clear();
    return model;
}

QStringList texts(const QList<TSectType> &rows)
{
    QStringList result;
    for (const TSectType &row : rows)
        result.append(row.vText);
    return result;
}

}

TEST_F(LoaderTest, RoundTripKeepsEveryStoredField)
{
    // Both writer modes must round-trip through the loader to the same model and the same bytes.
    for (bool acceptance : {false, true}) {
        const TERModelType model = TestSupport::fullModel();
        const QByteArray bytes = written(model, acceptance);
        const LoadedDescription loaded = load(save(QStringLiteral("full.xml"), bytes));
        ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
        const TERModelType expected = asRead(model);
        EXPECT_EQ(loaded.model.vOrgZ, expected.vOrgZ);
        EXPECT_EQ(loaded.model.vAutors, expected.vAutors);
        EXPECT_EQ(loaded.model.vOEds, expected.vOEds);
        EXPECT_EQ(loaded.model.vMainEls, expected.vMainEls);
        EXPECT_EQ(loaded.model.vIlls, expected.vIlls);
        EXPECT_EQ(loaded.model.vTabls, expected.vTabls);
        // The per-list comparisons above show where a failure is; this one catches any other field
        // that differs.
        EXPECT_TRUE(loaded.model == expected) << "some other field differs";
        // A second write giving the same bytes shows the load neither dropped nor reformatted any
        // field.
        EXPECT_EQ(written(loaded.model, acceptance), bytes) << "writing what was read gives the same bytes";
        EXPECT_TRUE(messages.errors.isEmpty());
    }
}

TEST_F(LoaderTest, PrettyPrintedReadsLikeOneLine)
{
    const TERModelType model = TestSupport::fullModel();
    const QByteArray bytes = written(model);
    const LoadedDescription oneLine = load(save(QStringLiteral("a.xml"), bytes));
    const LoadedDescription pretty = load(save(QStringLiteral("b.xml"), prettyPrinted(bytes)));
    ASSERT_TRUE(oneLine.ok());
    ASSERT_TRUE(pretty.ok()) << pretty.errorText().toStdString();
    EXPECT_TRUE(pretty.model == oneLine.model);

    // White space inside a link element is no child: it reads like the empty element.
    const QByteArray sections = "<Sections><Section><SectionLink level=\"2\" description=\"s\"/></Section></Sections>";
    // An empty description with an extra TitlePage after the service elements and one section,
    // each an empty element with attributes only.
    const QByteArray empty = emptyWith("</BlockServiceElements>", "<TitlePage level=\"2\" description=\"t\"/>")
                                 .replace("<Sections/>", sections);
    QByteArray spaced = empty;
    // Only whitespace text is added inside the two elements. The guard below proves that the
    // replacements matched.
    spaced.replace("description=\"t\"/>", "description=\"t\"> </TitlePage>")
        .replace("description=\"s\"/>", "description=\"s\">\n  </SectionLink>");
    ASSERT_NE(spaced, empty);
    const LoadedDescription withoutSpace = load(save(QStringLiteral("c.xml"), empty));
    const LoadedDescription withSpace = load(save(QStringLiteral("d.xml"), spaced));
    ASSERT_TRUE(withoutSpace.ok() && withSpace.ok());
    EXPECT_TRUE(withSpace.model == withoutSpace.model);
    // An element with no element children yields a default row: even its description and level
    // attributes are not taken.
    EXPECT_EQ(withSpace.model.vMainEls[1], TSectType{}) << "a TitlePage without element children";
    // The section rows follow the heading row of the main part, so the first section row sits at
    // heading + 1.
    const int heading = int(texts(withSpace.model.vMainEls).indexOf(QStringLiteral("Текстовая часть - разделы основной части*")));
    ASSERT_GE(heading, 0);
    EXPECT_EQ(withSpace.model.vMainEls[heading + 1], TSectType{}) << "a SectionLink without element children";
}

TEST_F(LoaderTest, ReaderCodesAndTexts)
{
    const QString missing = dataDir.filePath(QStringLiteral("missing.xml"));
    QDir(dataDir.path()).mkdir(QStringLiteral("folder.xml"));
    // Puts a file named like the program, with binary content, into the program directory, so that
    // the schema lookup finds something there that it must refuse.
    TestSupport::writeFile(programDir.filePath(QStringLiteral("geolrep")), QByteArray("\x7f" "ELF", 4));
    const QString schemaPath = QDir(programDir.path()).filePath(QStringLiteral("Other.xsd"));
    // The same empty description, but naming a schema file that does not exist beside the program.
    QByteArray otherSchema = written(emptyModel()).replace("\"GeolRep7.xsd\"", "\"Other.xsd\"");
    struct Case
    {
        const char *name;
        QString path;
        int code;
        QString text;
    };
    // Each case gives the expected result code and, when not empty, the exact text. Code 1 is for
    // a path that is missing or not a regular file. Code 3 is for any XML parse failure, including
    // the entity cases and a level attribute that is not a number. Code 6 is for a document
    // without Header, and code 2 is for a schema that is absent, outside the directory or a
    // program file.
    const Case cases[] = {
        {"no file", missing, 1, QStringLiteral("Файл \"") + missing + QStringLiteral("\" не найден")},
        {"not well-formed", save(QStringLiteral("bad.xml"), "<Header><a></Header>"), 3, QStringLiteral("Ошибка при загрузке XML")},
        {"truncated", save(QStringLiteral("cut.xml"), written(emptyModel()).left(500)), 3, QStringLiteral("Ошибка при загрузке XML")},
        {"not UTF-8", save(QStringLiteral("cp.xml"), "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Header>\xcf\xf0\xe8</Header>"), 3,
         QStringLiteral("Ошибка при загрузке XML")},
        {"entity bomb", save(QStringLiteral("bomb.xml"),
                             "<!DOCTYPE Header [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
                             "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
                             "<Header><ReportTitle>&d;&d;&d;&d;</ReportTitle></Header>"), 3, QStringLiteral("Ошибка при загрузке XML")},
        {"external entity", save(QStringLiteral("xxe.xml"),
                                 "<!DOCTYPE Header [<!ENTITY f SYSTEM \"file:///etc/passwd\">]><Header><ReportTitle>&f;</ReportTitle></Header>"), 3,
         QStringLiteral("Ошибка при загрузке XML")},
        {"level abc", save(QStringLiteral("lvl.xml"), written(emptyModel()).replace("level=\"0\"", "level=\"abc\"")), 3,
         QStringLiteral("Ошибка при загрузке XML")},
        {"no Header", save(QStringLiteral("nohead.xml"), "<Description/>"), 6, QStringLiteral("Не найден заголовок XML \"Header\"")},
        {"schema not beside the program", save(QStringLiteral("other.xml"), otherSchema), 2,
         QStringLiteral("Файл \"") + schemaPath + QStringLiteral("\" не найден")},
        {"schema path leaving the directory", save(QStringLiteral("up.xml"), written(emptyModel()).replace("\"GeolRep7.xsd\"", "\"../GeolRep7.xsd\"")), 2,
         QString()},
        // The program's own files are no schema, even in its directory.
        {"schema named like a program", save(QStringLiteral("exe.xml"), written(emptyModel()).replace("\"GeolRep7.xsd\"", "\"geolrep\"")), 2,
         QStringLiteral("Файл \"") + programDir.filePath(QStringLiteral("geolrep")) + QStringLiteral("\" не найден")},
        {"a directory named .xml", dataDir.filePath(QStringLiteral("folder.xml")), 1,
         QStringLiteral("\"") + dataDir.filePath(QStringLiteral("folder.xml")) + QStringLiteral("\" не является обычным файлом: это каталог")},
    };
    for (const Case &c : cases) {
        messages.errors.clear();
        const LoadedDescription loaded = load(c.path);
        EXPECT_EQ(loaded.result.ECode, c.code) << c.name;
        // An empty expected text leaves EStr unchecked, as for the schema path that leaves the
        // directory.
        if (!c.text.isEmpty()) {
            EXPECT_EQ(loaded.result.EStr, c.text) << c.name;
        }
        EXPECT_FALSE(loaded.ok()) << c.name;
        // Every failure also records an error with a fixed title. Its body is a fixed prefix
        // followed by EStr, so the dialog and the result cannot disagree.
        ASSERT_FALSE(messages.errors.isEmpty()) << c.name;
        EXPECT_EQ(messages.errors.last().first, QStringLiteral("Ошибка при загрузке")) << c.name;
        EXPECT_EQ(messages.errors.last().second, QStringLiteral("При загрузке файла выявлена ошибка:\n") + loaded.result.EStr) << c.name;
    }
}

// libxml2 calls a file "empty" when it does not start with markup; only white space is.
TEST_F(LoaderTest, BinaryFilesAreNoXmlAndOnlyWhiteSpaceIsEmpty)
{
    // Binary content fails as "not XML", while only whitespace or no bytes at all is reported as
    // an empty file. All four cases are parse errors with code 3.
    const struct
    {
        const char *name;
        QByteArray bytes;
        const char *said;
    } cases[] = {
        {"program.xml", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10) + QByteArray(3000, '\x90'), "файл не является XML-документом"},
        {"nul.xml", QByteArray(1, '\0') + "<Header/>", "файл не является XML-документом"},
        {"blank.xml", " \r\n\t ", "файл пуст"},
        {"nothing.xml", "", "файл пуст"},
    };
    for (const auto &c : cases) {
        messages.errors.clear();
        const LoadedDescription loaded = load(save(QString::fromLatin1(c.name), c.bytes));
        EXPECT_EQ(loaded.result.ECode, 3) << c.name;
        ASSERT_FALSE(messages.errors.isEmpty()) << c.name;
        // The libxml2 reason is reworded and follows the XmlParseError prefix in the first
        // recorded error.
        EXPECT_TRUE(messages.errors.first().second.contains(QStringLiteral("XmlParseError: ") + QString::fromUtf8(c.said)))
            << messages.errors.first().second.toStdString();
    }
}

TEST_F(LoaderTest, UnparsableSchemaIsCodeFour)
{
    // A truncated schema fails to parse. This gives code 4 and two recorded errors, the first
    // titled for the schema.
    TestSupport::writeFile(programDir.filePath(QStringLiteral("GeolRep7.xsd")), "<xs:schema");
    const LoadedDescription loaded = load(save(QStringLiteral("d.xml"), written(emptyModel())));
    EXPECT_EQ(loaded.result, (TErrorMessage{4, QStringLiteral("Ошибка при загрузке XSD")}));
    ASSERT_EQ(messages.errors.size(), 2);
    EXPECT_EQ(messages.errors[0].first, QStringLiteral("Ошибка при загрузке XSD"));

    // A binary file in the schema's place is said to be no XML.
    TestSupport::writeFile(programDir.filePath(QStringLiteral("GeolRep7.xsd")), QByteArray("\0\x7f" "ELF", 5));
    messages.errors.clear();
    EXPECT_EQ(load(save(QStringLiteral("d.xml"), written(emptyModel()))).result.ECode, 4);
    ASSERT_FALSE(messages.errors.isEmpty());
    EXPECT_TRUE(messages.errors[0].second.contains(QStringLiteral("файл не является XML-документом")))
        << messages.errors[0].second.toStdString();
}

TEST_F(LoaderTest, ExtensionCheck)
{
    const QByteArray bytes = written(emptyModel());
    // The extension check ignores case, so .XML is accepted.
    EXPECT_TRUE(load(save(QStringLiteral("upper.XML"), bytes)).ok());
    // A wrong extension is refused before reading, so no parser is created and the error text is
    // the generic open failure.
    const LoadedDescription refused = load(save(QStringLiteral("notes.txt"), bytes));
    EXPECT_TRUE(refused.extensionRefused);
    EXPECT_FALSE(refused.parser) << "nothing was read";
    EXPECT_EQ(refused.errorText(), QStringLiteral("Ошибка открытия файла"));
}

TEST_F(LoaderTest, ConversionErrorsStopTheLoad)
{
    struct Case
    {
        const char *name;
        QByteArray from;
        QByteArray to;
    };
    TERModelType model = TestSupport::fullModel();
    const QByteArray bytes = written(model);
    // Each edit leaves a well-formed document but makes one value unconvertible to its type: a
    // date, a boolean, an index, an integer and a count.
    const Case cases[] = {
        {"date of the inventory number", "DateOfAssigInvNum=\"2013-05-17\"", "DateOfAssigInvNum=\"2013-13-45\""},
        {"boolean", "<Catalogization>true<", "<Catalogization>yes<"},
        {"index that is no number", "<LimitingAccess>1<", "<LimitingAccess>one<"},
        {"integer", "<DirSize>20480<", "<DirSize>20 KB<"},
        {"count of sheets", "SheetsAll=\"12\"", "SheetsAll=\"twelve\""},
    };
    for (const Case &c : cases) {
        QByteArray broken = bytes;
        ASSERT_TRUE(broken.contains(c.from)) << c.name;
        broken.replace(c.from, c.to);
        messages.errors.clear();
        const LoadedDescription loaded = load(save(QStringLiteral("conv.xml"), broken));
        // Result code 0 with ok() false tells a conversion failure apart from the reader failures,
        // which carry their own codes. Exactly one error is recorded.
        EXPECT_EQ(loaded.result.ECode, 0) << c.name;
        EXPECT_FALSE(loaded.ok()) << c.name;
        EXPECT_TRUE(loaded.conversionError.contains(QStringLiteral("не удалось преобразовать"))) << c.name;
        EXPECT_EQ(messages.errors.size(), 1) << c.name;
    }
}

// A whole number outside its list is a validation finding only: the file loads with
// the number kept, and nothing else is lost.
TEST_F(LoaderTest, IndexOutsideItsListLoadsAsItStands)
{
    const TERModelType model = TestSupport::fullModel();
    QByteArray bytes = written(model);
    // Numbers outside their lists, one of them negative, that must all load unchanged into their
    // fields.
    const std::pair<QByteArray, QByteArray> changes[] = {{"<LimitingAccess>1<", "<LimitingAccess>7<"},
                                                         {"<TechnolOper>2<", "<TechnolOper>-2<"},
                                                         {"<UnitKind>3<", "<UnitKind>42<"}};
    for (const auto &[from, to] : changes) {
        ASSERT_TRUE(bytes.contains(from)) << from.constData();
        bytes.replace(from, to);
    }
    const LoadedDescription loaded = load(save(QStringLiteral("outside.xml"), bytes));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
    EXPECT_EQ(loaded.model.vSec, 7);
    EXPECT_EQ(loaded.model.vTechOper, -2);
    EXPECT_EQ(loaded.model.vOEds.first().vType, 42);
    // Fields next to the changed ones are intact, and no error is recorded for the out-of-list
    // values.
    EXPECT_EQ(loaded.model.vRepTitle, model.vRepTitle);
    EXPECT_EQ(loaded.model.vAutors, model.vAutors);
    EXPECT_TRUE(messages.errors.isEmpty());
}

// A list box whose typed text is not one of its items stores -1; the file must open again.
TEST_F(LoaderTest, ListBoxWithoutSelectionRoundTrips)
{
    struct Case
    {
        const char *name;
        std::function<void(TERModelType &)> clear;
        std::function<int(const TERModelType &)> index;
    };
    // Each case sets one list box to -1 and reads the same field back, so one loop covers both
    // boxes.
    const Case cases[] = {
        {"secrecy", [](TERModelType &m) { m.vSec = -1; }, [](const TERModelType &m) { return m.vSec; }},
        {"operation", [](TERModelType &m) { m.vTechOper = -1; }, [](const TERModelType &m) { return m.vTechOper; }},
    };
    for (const Case &c : cases) {
        TERModelType model = TestSupport::fullModel();
        c.clear(model);
        const QByteArray bytes = written(model);
        const LoadedDescription loaded = load(save(QStringLiteral("none.xml"), bytes));
        ASSERT_TRUE(loaded.ok()) << c.name << ": " << loaded.errorText().toStdString();
        EXPECT_EQ(c.index(loaded.model), -1) << c.name;
        // The loaded model must equal the written one, and writing it again must give the same
        // bytes, so -1 survives the round trip.
        EXPECT_TRUE(loaded.model == asRead(model)) << c.name;
        EXPECT_EQ(written(loaded.model), bytes) << c.name;
    }
}

TEST_F(LoaderTest, UnreadableReceiptDateIsSkippedSilentlyWithItsPair)
{
    TERModelType model = TestSupport::fullModel();
    const QByteArray bytes = written(model);
    // An unreadable text for the second date of the pair clears only that date; the first keeps
    // its value.
    LoadedDescription loaded = load(save(QStringLiteral("r.xml"), QByteArray(bytes).replace("2013-06-10", "10 июня")));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.model.vDatVKLN, QDate(2013, 6, 1));
    EXPECT_TRUE(loaded.model.vDatPKLN.isNull());
    // An unreadable first date stops the reading of the pair, so the second date stays null
    // although its own text is valid. Neither case records an error.
    loaded = load(save(QStringLiteral("e.xml"), QByteArray(bytes).replace("2013-06-01", "вчера")));
    ASSERT_TRUE(loaded.ok());
    EXPECT_TRUE(loaded.model.vDatVKLN.isNull());
    EXPECT_TRUE(loaded.model.vDatPKLN.isNull()) << "the rest of the pair is not read";
    EXPECT_TRUE(messages.errors.isEmpty());
}

TEST_F(LoaderTest, RepeatedServiceElements)
{
    // Two extra TitlePage elements, five IllustrationList, one TableList and one DigitalProducts
    // element at level 2, all added after the service elements.
    const QByteArray doc = emptyWith("</BlockServiceElements>",
                                     linkElement("TitlePage", "second") + linkElement("TitlePage", "third")
                                         + linkElement("IllustrationList", "i0") + linkElement("IllustrationList", "i1")
                                         + linkElement("IllustrationList", "i2") + linkElement("IllustrationList", "i3")
                                         + linkElement("IllustrationList", "i4") + linkElement("TableList", "t0")
                                         + linkElement("DigitalProducts", "dp", "2"));
    const LoadedDescription loaded = load(save(QStringLiteral("rep.xml"), doc));
    ASSERT_TRUE(loaded.ok()) << (messages.errors.isEmpty() ? QString() : messages.errors.first().second).toStdString();
    const QList<TSectType> &main = loaded.model.vMainEls;
    EXPECT_EQ(main[0].vText, QStringLiteral("Титульный лист*"));
    EXPECT_TRUE(main[0].vServ);
    // Further TitlePage elements become ordinary rows right after the service row, each carrying
    // its link's file path and begin page.
    EXPECT_EQ(main[1].vText, QStringLiteral("second"));
    EXPECT_FALSE(main[1].vServ);
    EXPECT_EQ(main[1].vFilePath, QStringLiteral("f/second.odt"));
    EXPECT_EQ(main[1].vFilePage, QStringLiteral("7"));
    EXPECT_EQ(main[2].vText, QStringLiteral("third"));
    EXPECT_EQ(main[3].vText, QStringLiteral("Список исполнителей*"));
    // The first IllustrationList is the service row; the other four are illustrations.
    EXPECT_EQ(texts(loaded.model.vIlls), (QStringList{"i1", "i2", "i3", "i4"}));
    // The only TableList element is taken as the service row, so the table list stays empty.
    EXPECT_TRUE(loaded.model.vTabls.isEmpty());
    const int digital = int(texts(main).indexOf(QStringLiteral("Список цифровых продуктов")));
    ASSERT_GE(digital, 0);
    // The digital products service row is a title row at level -1. Its extra element follows it as
    // an ordinary row at its own level.
    EXPECT_TRUE(main[digital].vTitle);
    EXPECT_EQ(main[digital].vLevel, -1);
    EXPECT_EQ(main[digital + 1].vText, QStringLiteral("dp"));
    EXPECT_EQ(main[digital + 1].vLevel, 2);
    // The 25 rows of the empty model plus two extra title pages and one digital products row; the
    // illustrations go to their own list.
    EXPECT_EQ(main.size(), 25 + 2 + 1);
}

// The first element of the kind is the service row; only the further ones are list rows.
TEST_F(LoaderTest, SingleListElementFillsNoListRows)
{
    for (const QByteArray &name : {QByteArray("IllustrationList"), QByteArray("TableList")}) {
        const QByteArray doc = emptyWith("</BlockServiceElements>", linkElement(name, "only"));
        const LoadedDescription loaded = load(save(QStringLiteral("one.xml"), doc));
        ASSERT_TRUE(loaded.ok()) << name.constData() << ": " << loaded.errorText().toStdString();
        EXPECT_TRUE(loaded.model.vIlls.isEmpty()) << name.constData();
        EXPECT_TRUE(loaded.model.vTabls.isEmpty()) << name.constData();
        const QList<TSectType> &main = loaded.model.vMainEls;
        EXPECT_EQ(main.size(), 25) << name.constData();
        // The service row is found by the file path of the single element, which proves that the
        // link was stored on the service row.
        const int service = int(std::find_if(main.cbegin(), main.cend(), [](const TSectType &row) {
                                    return row.vFilePath == QStringLiteral("f/only.odt");
                                }) - main.cbegin());
        ASSERT_LT(service, main.size()) << name.constData();
        EXPECT_TRUE(main[service].vServ);
        EXPECT_EQ(main[service].vFilePage, QStringLiteral("7"));
    }
}

TEST_F(LoaderTest, MissingSectionsElementYieldsNoNestedRows)
{
    const QByteArray withSections = written(emptyModel());
    ASSERT_TRUE(withSections.contains("<Sections/>"));
    // Without a Sections element, the rows are exactly the service rows, in their order.
    const LoadedDescription loaded = load(save(QStringLiteral("nosec.xml"), QByteArray(withSections).replace("<Sections/>", "")));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
    EXPECT_EQ(texts(loaded.model.vMainEls), texts(TestSupport::serviceRows()));
}

TEST_F(LoaderTest, NestedSections)
{
    // A Section makes a row from its first SectionLink; a later SectionLink in the same Section is
    // ignored. An empty Section makes no row, and a Section that begins with a nested Section
    // makes an empty row first. The level comes from the attribute, not the depth: 1.1.1 is two
    // Sections deep but has level 3, and a missing attribute reads as 0.
    const QByteArray sections =
        "<Sections>"
        "<Section>" + linkElement("SectionLink", "1", "0") +
        "<Section>" + linkElement("SectionLink", "1.1", "1") +
        "<Section>" + linkElement("SectionLink", "1.1.1", "3") + "<Section/></Section>"
        "</Section>"
        "<Section>" + linkElement("SectionLink", "1.2", "1") + linkElement("SectionLink", "ignored", "4") + "</Section>"
        "</Section>"
        "<Section/>"
        "<Section><SectionLink description=\"no level\"><ArticleLink><FilePath>x</FilePath></ArticleLink></SectionLink></Section>"
        "<Section><Section>" + linkElement("SectionLink", "child first", "2") + "</Section></Section>"
        "</Sections>";
    QByteArray doc = written(emptyModel()).replace("<Sections/>", sections);
    const LoadedDescription loaded = load(save(QStringLiteral("s.xml"), doc));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
    const QList<TSectType> &main = loaded.model.vMainEls;
    const int heading = int(texts(main).indexOf(QStringLiteral("Текстовая часть - разделы основной части*")));
    ASSERT_GE(heading, 0);
    // Seven section rows are expected. The row after them must be the conclusion heading, which
    // proves nothing else was inserted.
    const QList<TSectType> rows = main.mid(heading + 1, 7);
    // A section that starts with a nested section gets an empty row first.
    EXPECT_EQ(texts(rows), (QStringList{"1", "1.1", "1.1.1", "1.2", "no level", "", "child first"}));
    EXPECT_EQ(rows[2].vLevel, 3);
    EXPECT_EQ(rows[3].vLevel, 1) << "the first SectionLink makes the row";
    EXPECT_EQ(rows[4].vLevel, 0);
    EXPECT_EQ(rows[4].vFilePath, QStringLiteral("x"));
    EXPECT_EQ(rows[4].vFilePage, QString()) << "a missing BeginPage reads as empty";
    EXPECT_EQ(main[heading + 8].vText, QStringLiteral("Текстовая часть - заключение*"));
}

TEST_F(LoaderTest, MalformedLinksInventNothing)
{
    // Four TitlePage shapes after the service row: a child other than ArticleLink, an ArticleLink
    // with its children in reverse order, an empty ArticleLink, and no children at all.
    const QByteArray doc = emptyWith(
        "</BlockServiceElements>",
        "<TitlePage level=\"1\" description=\"no link\"><Other/></TitlePage>"
        "<TitlePage level=\"1\" description=\"swapped\"><ArticleLink><BeginPage pagenum=\"4\" line=\"A1\"/>"
        "<FilePath>p.odt</FilePath></ArticleLink></TitlePage>"
        "<TitlePage description=\"empty link\"><ArticleLink/></TitlePage>"
        "<TitlePage description=\"no children\"/>");
    const LoadedDescription loaded = load(save(QStringLiteral("m.xml"), doc));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
    const QList<TSectType> &main = loaded.model.vMainEls;
    EXPECT_EQ(main[1].vText, QStringLiteral("no link"));
    EXPECT_TRUE(main[1].vFilePath.isEmpty());
    // ArticleLink's children are found by name, not by position, so path, page and the line
    // attribute are all read from the reordered link.
    EXPECT_EQ(main[2].vFilePath, QStringLiteral("p.odt"));
    EXPECT_EQ(main[2].vFilePage, QStringLiteral("4"));
    EXPECT_EQ(main[2].vAddress, QStringLiteral("A1"));
    EXPECT_EQ(main[3].vText, QStringLiteral("empty link"));
    EXPECT_TRUE(main[3].vFilePath.isEmpty() && main[3].vFilePage.isEmpty());
    EXPECT_EQ(main[4], TSectType{}) << "an element without children gives an empty row";
}

TEST_F(LoaderTest, NoticesAndMissingPerformerUnit)
{
    // Four CommentsOnQuality elements with their attributes in different orders, or missing, are
    // inserted before TechnolOper; the loaded list holds three entries.
    QByteArray doc = emptyWith("<TechnolOper>", "<CommentsOnQuality Comment=\"remark first\" CommentKind=\"0\"/>"
                                                "<CommentsOnQuality CommentKind=\"0\" Comment=\"notice\"/>"
                                                "<CommentsOnQuality CommentKind=\"1\"/><CommentsOnQuality/>");
    const LoadedDescription loaded = load(save(QStringLiteral("n.xml"), doc));
    ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
    ASSERT_EQ(loaded.model.vIzvs.size(), 3);
    EXPECT_EQ(loaded.model.vIzvs[0], (TIzvType{false, QStringLiteral("remark first")}));
    EXPECT_EQ(loaded.model.vIzvs[1], (TIzvType{true, QStringLiteral("notice")}));
    EXPECT_EQ(loaded.model.vIzvs[2], (TIzvType{false, QString()}));
    // A description with no performer organization leaves it in the free state and the author list
    // empty.
    EXPECT_TRUE(IsFreeOrg(loaded.model.vPOrgIsp));
    EXPECT_TRUE(loaded.model.vAutors.isEmpty());
}

// The version values are read like any index; a missing element gives what a new description has.
TEST_F(LoaderTest, VersionValuesComeFromTheFile)
{
    TERModelType model = TestSupport::fullModel();
    model.vCompl = 2;
    model.vTechVer = 1;
    const QByteArray bytes = written(model);
    const QByteArray versions = "<Completeness>2</Completeness><TechnolStageVer>1</TechnolStageVer>";
    ASSERT_TRUE(bytes.contains(versions));
    struct Case
    {
        const char *name;
        QByteArray to;
        int completeness;
        int stageVersion;
    };
    // Missing elements fall back to the values of a default-constructed model, each element on its
    // own, while -1 and 12 load as written.
    const Case cases[] = {
        {"as written", versions, 2, 1},
        {"no selection and outside the list", "<Completeness>-1</Completeness><TechnolStageVer>12</TechnolStageVer>", -1, 12},
        {"both missing", "", TERModelType().vCompl, TERModelType().vTechVer},
        {"one missing", "<Completeness>3</Completeness>", 3, TERModelType().vTechVer},
    };
    for (const Case &c : cases) {
        const LoadedDescription loaded = load(save(QStringLiteral("v.xml"), QByteArray(bytes).replace(versions, c.to)));
        ASSERT_TRUE(loaded.ok()) << c.name << ": " << loaded.errorText().toStdString();
        EXPECT_EQ(loaded.model.vCompl, c.completeness) << c.name;
        EXPECT_EQ(loaded.model.vTechVer, c.stageVersion) << c.name;
    }
    messages.errors.clear();
    // A word as a version value is a conversion error that names the element, with one error
    // recorded.
    const LoadedDescription word = load(save(QStringLiteral("w.xml"), QByteArray(bytes).replace("<Completeness>2<", "<Completeness>two<")));
    EXPECT_FALSE(word.ok());
    EXPECT_TRUE(word.conversionError.contains(QStringLiteral("Completeness"))) << word.conversionError.toStdString();
    EXPECT_EQ(messages.errors.size(), 1);
}

// A level deeper than the lists show becomes the deepest, and one warning names the rows.
TEST_F(LoaderTest, LevelsAboveFourAreShownAtFourAndNamed)
{
    TERModelType model = TestSupport::fullModel();
    const int sections = int(texts(model.vMainEls).indexOf(QStringLiteral("Текстовая часть - разделы основной части*")));
    ASSERT_GE(sections, 0);
    model.vMainEls[sections + 1].vLevel = 7;
    // The text contains a CR LF pair, which the warning shows as a single space so that each row
    // stays on one line.
    model.vMainEls[sections + 1].vText = QStringLiteral("Глава\r\nседьмого уровня");
    model.vMainEls[sections + 2].vLevel = -3; // a negative level makes a title row, as before
    model.vIlls[0].vLevel = 5;
    model.vTabls[1].vLevel = 100;
    const QString deepFile = save(QStringLiteral("deep.xml"), written(model));
    const LoadedDescription loaded = load(deepFile);
    ASSERT_TRUE(loaded.ok()) << loaded.errorText().toStdString();
    EXPECT_EQ(loaded.model.vMainEls[sections + 1].vLevel, 4);
    EXPECT_EQ(loaded.model.vIlls[0].vLevel, 4);
    EXPECT_EQ(loaded.model.vTabls[1].vLevel, 4);
    EXPECT_EQ(loaded.model.vMainEls[sections + 2].vLevel, -3);
    EXPECT_TRUE(loaded.model.vMainEls[sections + 2].vTitle);
    EXPECT_EQ(loaded.model.vMainEls[sections + 3].vLevel, model.vMainEls[sections + 3].vLevel);
    EXPECT_TRUE(messages.errors.isEmpty());
    // One warning covers all three deep rows, recorded as title|text. Each line names the list,
    // the row text and the level as it stood in the file; the negative level is left as is.
    ASSERT_EQ(messages.warnings.size(), 1);
    EXPECT_EQ(messages.warnings.first(),
              QStringLiteral("Уровни разделов|Уровень выше 4 у строк: 3. Они показаны с уровнем 4 и будут сохранены с ним.\n"
                             "Сводное содержание: \"Глава седьмого уровня\" (уровень 7)\n"
                             "Список иллюстраций: \"Иллюстрация 1\" (уровень 5)\n"
                             "Список таблиц: \"Таблица 2\" (уровень 100)"));
    // A check of the file, which keeps only these rows, says the same.
    const QStringList warned = messages.warnings;
    messages.warnings.clear();
    // The levelsOnly load of the same file gives the same warning, while keeping only the service
    // rows and the deep rows.
    const LoadedDescription checked = load(deepFile, true);
    ASSERT_TRUE(checked.ok()) << checked.errorText().toStdString();
    EXPECT_EQ(messages.warnings, warned);
    const auto serviceRows = [](const TERModelType &each) {
        return std::count_if(each.vMainEls.cbegin(), each.vMainEls.cend(), [](const TSectType &row) { return row.vServ; });
    };
    EXPECT_EQ(checked.model.vMainEls.size() + checked.model.vIlls.size() + checked.model.vTabls.size(), serviceRows(loaded.model) + 3)
        << "the service rows and the three deep rows alone";

    // Many rows: the first five are named, the rest counted; a long text is cut.
    TERModelType many = TestSupport::fullModel();
    // Setting every non-service row to level 6 gives more than five deep rows.
    for (TSectType &row : many.vMainEls) {
        if (!row.vServ)
            row.vLevel = 6;
    }
    // A 200-character text shows the cut, which keeps 79 characters and adds an ellipsis.
    many.vMainEls[1].vText = QString(200, QLatin1Char('x'));
    const int deep = int(std::count_if(many.vMainEls.cbegin(), many.vMainEls.cend(), [](const TSectType &row) { return row.vLevel == 6; }));
    ASSERT_GT(deep, 5);
    ASSERT_EQ(many.vMainEls[1].vLevel, 6);
    messages.warnings.clear();
    ASSERT_TRUE(load(save(QStringLiteral("many.xml"), written(many))).ok());
    ASSERT_EQ(messages.warnings.size(), 1);
    const QStringList lines = messages.warnings.first().split(QLatin1Char('\n'));
    // One header line with the full count, five named rows, and one line counting the rest.
    ASSERT_EQ(lines.size(), 1 + 5 + 1);
    EXPECT_TRUE(lines.first().contains(QStringLiteral("у строк: %1.").arg(deep))) << lines.first().toStdString();
    EXPECT_EQ(lines[1], QStringLiteral("Сводное содержание: \"") + QString(79, QLatin1Char('x')) + QChar(0x2026) + QStringLiteral("\" (уровень 6)"));
    EXPECT_EQ(lines.last(), QStringLiteral("и еще строк: %1").arg(deep - 5));

    // Levels the lists show say nothing.
    messages.warnings.clear();
    // The full model's levels are all within the shown range, so no warning is recorded.
    ASSERT_TRUE(load(save(QStringLiteral("full.xml"), written(TestSupport::fullModel()))).ok());
    EXPECT_TRUE(messages.warnings.isEmpty());
}

TEST_F(LoaderTest, PersonWithoutDocumentDate)
{
    // An empty document date reads as 1 January of year 1, and the author still counts as filled
    // in.
    QByteArray doc = written(TestSupport::fullModel()).replace("doc_date=\"2004-03-17\"", "doc_date=\"\"");
    const LoadedDescription loaded = load(save(QStringLiteral("p.xml"), doc));
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.model.vAutors[0].vDocDate, QDate(1, 1, 1));
    EXPECT_FALSE(IsFreeAutor(loaded.model.vAutors[0]));
}

// Damaged files of every kind: each load ends in a description or in an error, never in a crash.
TEST_F(LoaderTest, RandomlyDamagedFilesNeverCrash)
{
    const QByteArray original = written(TestSupport::fullModel());
    // A fixed seed makes every run damage the file the same way, so a failure can be replayed.
    std::mt19937 random(20261211);
    // Markup characters, a NUL byte and 0xff, which is never valid in UTF-8. sizeof minus one
    // drops only the terminator and keeps the embedded NUL.
    static const char characters[] = "<>/=\"' &;\x00\xff\xd0-?!abc019";
    const QByteArray alphabet(characters, sizeof characters - 1);
    int loadedCount = 0;
    for (int round = 0; round < 300; ++round) {
        QByteArray damaged = original;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(random() % damaged.size());
            // Each edit replaces one byte, removes up to 39 bytes, or inserts a slice of up to 30
            // bytes copied from elsewhere in the file.
            switch (random() % 3) {
            case 0: damaged[at] = alphabet[qsizetype(random() % alphabet.size())]; break;
            case 1: damaged.remove(at, qsizetype(random() % 40)); break;
            default: damaged.insert(at, damaged.mid(qsizetype(random() % damaged.size()), 30)); break;
            }
        }
        const LoadedDescription loaded = load(save(QStringLiteral("damaged.xml"), damaged));
        if (loaded.ok()) {
            ++loadedCount;
            // Any damaged file that still loads has at least the 25 service rows.
            EXPECT_GE(loaded.model.vMainEls.size(), 25) << "every service row is there";
        } else {
            EXPECT_FALSE(loaded.errorText().isEmpty());
        }
    }
    // The damage must sometimes leave a readable file, so that the success branch above is
    // exercised at all.
    EXPECT_GT(loadedCount, 0) << "some damage leaves a readable description";
}
