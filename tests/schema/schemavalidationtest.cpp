/*
 * Checks the schema's verdicts on real documents, through SchemaCheck's xmllint and once
 * in-process with libxml2. The writer tests build from TestSupport::fullModel, emptied in places
 * for the sparse case, and demand that nothing is asked and that the output validates. The
 * mutation suites each reload the valid sample, apply one change through a lambda built by the
 * helpers below, serialise the result and lint it. RejectedMutation also requires a fragment of
 * xmllint's output, while AcceptedMutation requires only validity. Reloading the sample for each
 * case keeps one mutation from reaching another.
 */
#include "testdoubles.h"
#include "schemacheck.h"

#include "testsupport.h"
#include "xml/descriptionskeleton.h"
#include "xml/descriptionwriter.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <cctype>
#include <functional>

#include <gtest/gtest.h>

using SchemaCheck::lint;

namespace {

// Builds with a prompt that records questions; asked, when given, receives them so callers can
// demand that none were asked.
QByteArray written(const TERModelType &model, bool acceptance, QStringList *asked = nullptr)
{
    RecordingPrompt yes;
    DescriptionWriter writer(model, acceptance, &yes);
    const QByteArray bytes = writer.build().toUtf8();
    if (asked)
        *asked = yes.asked;
    return bytes;
}

XmlNode first(const XmlDocument &doc, const QString &xpath)
{
    const QList<XmlNode> nodes = doc.select(xpath);
    // An xpath with no match fails the test, naming the expression, and yields a null node.
    EXPECT_FALSE(nodes.isEmpty()) << xpath.toStdString();
    return nodes.isEmpty() ? XmlNode() : nodes.first();
}

void removeAll(const XmlDocument &doc, const QString &xpath)
{
    const QList<XmlNode> nodes = doc.select(xpath);
    // At least one match is required, so a mistyped xpath fails the test instead of leaving the
    // document unchanged and still valid.
    EXPECT_FALSE(nodes.isEmpty()) << xpath.toStdString();
    for (XmlNode node : nodes)
        node.remove();
}

void appendNewElement(XmlNode parent, const char *name)
{
    // The element is made through libxml directly, in the same document and without a namespace,
    // then appended to the parent.
    xmlNodePtr node = xmlNewDocNode(parent.raw()->doc, nullptr, reinterpret_cast<const xmlChar *>(name), nullptr);
    parent.appendChild(XmlNode(node));
}

// One change to the valid sample description.
struct Mutation
{
    const char *name;
    std::function<void(XmlDocument &)> apply;
    // Empty for accepted mutations, where only validity is checked.
    const char *expectedInMessage; // for rejected documents: what xmllint must name
};

// Lets gtest print a parameter as its name instead of its bytes.
void PrintTo(const Mutation &mutation, std::ostream *os)
{
    *os << mutation.name;
}

QByteArray mutated(const Mutation &mutation)
{
    XmlDocument doc = SchemaCheck::exampleDescription();
    mutation.apply(doc);
    return doc.toUtf8();
}

// The helpers return lambdas holding copies of the pointers and the value; the literals passed in
// have static storage, so the pointers stay valid when a lambda runs.
auto setText(const char *xpath, const QString &value)
{
    return [=](XmlDocument &doc) { first(doc, QString::fromUtf8(xpath)).setText(value); };
}

auto setAttribute(const char *xpath, const char *attribute, const QString &value)
{
    return [=](XmlDocument &doc) { first(doc, QString::fromUtf8(xpath)).setAttribute(attribute, value); };
}

auto removeNodes(const char *xpath)
{
    return [=](XmlDocument &doc) { removeAll(doc, QString::fromUtf8(xpath)); };
}

}

TEST(SchemaValidation, SampleDescriptionIsValid)
{
    const SchemaCheck::LintResult result = SchemaCheck::lintFile(SchemaCheck::examplePath());
    EXPECT_TRUE(result.valid) << result.output.toStdString();
}

TEST(SchemaValidation, CompilesWithLibxml2AndJudgesLikeXmllint)
{
    // libxml takes the file name as a byte string, so the path is passed in the local encoding.
    const QByteArray path = SchemaCheck::schemaPath().toLocal8Bit();
    xmlSchemaParserCtxtPtr parserContext = xmlSchemaNewParserCtxt(path.constData());
    ASSERT_NE(parserContext, nullptr);
    xmlSchemaPtr schema = xmlSchemaParse(parserContext);
    // The context is needed only to compile the schema; the schema outlives it and is freed at the
    // end of the test.
    xmlSchemaFreeParserCtxt(parserContext);
    ASSERT_NE(schema, nullptr) << "the schema does not compile";

    auto validate = [schema](const QByteArray &text) {
        // XML_PARSE_NONET keeps libxml from fetching anything over the network while parsing.
        xmlDocPtr doc = xmlReadMemory(text.constData(), static_cast<int>(text.size()), nullptr, nullptr, XML_PARSE_NONET);
        EXPECT_NE(doc, nullptr);
        xmlSchemaValidCtxtPtr context = xmlSchemaNewValidCtxt(schema);
        xmlSchemaSetValidErrors(context, nullptr, nullptr, nullptr); // keep the output quiet
        // 0 means valid and a positive code means invalid; a document that did not parse gives -1,
        // which fails both expectations below.
        const int result = doc ? xmlSchemaValidateDoc(context, doc) : -1;
        xmlSchemaFreeValidCtxt(context);
        xmlFreeDoc(doc);
        return result;
    };
    EXPECT_EQ(validate(TestSupport::readFile(SchemaCheck::examplePath())), 0);
    // The bare skeleton has empty required values everywhere.
    EXPECT_GT(validate(QByteArray(DescriptionSkeleton)), 0);
    xmlSchemaFree(schema);
}

// Everything the writer produces from a completely filled description must pass,
// in editing mode and in acceptance mode (which adds the intake values).
TEST(SchemaValidation, AcceptsWhatTheWriterWritesForAFullDescription)
{
    for (const bool acceptance : {false, true}) {
        SCOPED_TRACE(acceptance ? "acceptance mode" : "editing mode");
        QStringList asked;
        const QByteArray bytes = written(TestSupport::fullModel(), acceptance, &asked);
        // A full model must leave nothing to ask, in either mode.
        EXPECT_TRUE(asked.isEmpty()) << asked.join(QStringLiteral(", ")).toStdString();
        // Each fragment must be written in both modes, so validity cannot come from optional parts
        // being absent.
        for (const char *name : {"<DateReceipt>", "<IncomingNumber>", "InventoryNum=", "<Section><SectionLink",
                                 "<DigitalProducts", "<OrgCoexecutive", "<CommentsOnQuality", "<Phone "})
            EXPECT_TRUE(bytes.contains(name)) << name;
        const SchemaCheck::LintResult result = lint(bytes);
        EXPECT_TRUE(result.valid) << result.output.toStdString();
    }
}

// Odd but sound descriptions: minimal parties, no lists, a contact without entries.
TEST(SchemaValidation, AcceptsWhatTheWriterWritesForASparseDescription)
{
    TERModelType model = TestSupport::fullModel();
    model.vOrgs.clear();
    model.vOEds.clear();
    model.vIzvs.clear();
    model.vIlls.clear();
    model.vTabls.clear();
    model.vPOrgIsp = {};
    model.vOrgZ.vContact = {};
    model.vOrgZ.vOfficialPerson = {};
    model.vAutors = {model.vAutors.first()};
    model.vAutors.first().vAddress = {};
    model.vAutors.first().vContact = {};
    model.vAutors.first().vDocDate = {};
    model.vInvNumber.clear();
    model.vInvNumDat = {};
    model.vGeolFond.clear();
    model.vInvNumberT.clear();
    // Index members are set to further values that the schema must also accept.
    model.vSec = 2;
    model.vTechVer = 8;
    model.vCompl = 4;
    model.vTechOper = 3;
    model.vRepTitle = QString(1500, QChar(0x0416)); // cut to 1024 by the writer
    QStringList asked;
    const QByteArray bytes = written(model, false, &asked);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QStringLiteral(", ")).toStdString();
    // An emptied contact is written as an empty element and an empty document date as 0001-01-01,
    // and both forms must pass the schema.
    EXPECT_TRUE(bytes.contains("<Contact/>"));
    EXPECT_TRUE(bytes.contains("doc_date=\"0001-01-01\""));
    const SchemaCheck::LintResult result = lint(bytes);
    EXPECT_TRUE(result.valid) << result.output.toStdString();
}

class RejectedMutation : public testing::TestWithParam<Mutation>
{
};

TEST_P(RejectedMutation, IsRejectedForTheRightReason)
{
    const SchemaCheck::LintResult result = lint(mutated(GetParam()));
    EXPECT_FALSE(result.valid);
    // Invalidity alone would pass for any error; the fragment ties the failure to the changed
    // node, so a month of 13 in DateExpulsion must be reported on that element.
    EXPECT_TRUE(result.output.contains(QString::fromUtf8(GetParam().expectedInMessage))) << result.output.toStdString();
}

// Each case breaks one rule of the schema, and its fragment is taken from the message xmllint
// prints for that break.
INSTANTIATE_TEST_SUITE_P(
    SchemaValidation, RejectedMutation,
    testing::Values(
        Mutation{"impossible date", setText("//DateExpulsion", "2013-13-45"), "Element 'DateExpulsion'"},
        Mutation{"date with a time zone", setText("//DateExpulsion", "2013-12-20Z"), "Element 'DateExpulsion'"},
        Mutation{"date in day-month-year order", setAttribute("//Authors", "doc_date", "20-12-2013"),
                 "attribute 'doc_date'"},
        Mutation{"access index out of its list", setText("//LimitingAccess", "3"), "Element 'LimitingAccess'"},
        Mutation{"operation index of an empty list box", setText("//TechnolOper", "-1"), "Element 'TechnolOper'"},
        Mutation{"unit kind out of its list", setText("//UnitKind", "8"), "Element 'UnitKind'"},
        Mutation{"version index out of its list", setText("//TechnolStageVer", "9"), "Element 'TechnolStageVer'"},
        Mutation{"phone kind out of its list", setAttribute("//Phone", "PhoneKind", "5"), "attribute 'PhoneKind'"},
        Mutation{"non-integer level", setAttribute("//SectionLink", "level", "1.5"), "attribute 'level'"},
        Mutation{"negative sheet count", setAttribute("//NumberOfSheets", "SheetsAll", "-2"), "attribute 'SheetsAll'"},
        Mutation{"directory size in words", setText("//DirSize", "много"), "Element 'DirSize'"},
        Mutation{"Boolean as a word", setText("//Catalogization", "да"), "Element 'Catalogization'"},
        Mutation{"empty required title", setText("//ReportTitle", ""), "Element 'ReportTitle'"},
        Mutation{"title longer than 1024", setText("//ReportTitle", QString(1025, QLatin1Char('x'))),
                 "Element 'ReportTitle'"},
        Mutation{"optional value written empty", setText("//Deposit", ""), "Element 'Deposit'"},
        Mutation{"optional attribute written empty", setAttribute("//Authors", "rank", ""), "attribute 'rank'"},
        Mutation{"missing title page", removeNodes("//TitlePage"), "Expected is ( TitlePage )"},
        Mutation{"missing sections", removeNodes("//Sections"), "Expected is one of ( AbbreviationsList, Sections )"},
        Mutation{"no author", removeNodes("//Authors"), "Element 'CustContrData': Missing child element(s)"},
        Mutation{"required group missing", removeNodes("//Critique"), "Expected is one of ( ActsCopies, Critique )"},
        Mutation{"missing required element", removeNodes("//LicNum"), "Expected is ( LicNum )"},
        Mutation{"unknown element", [](XmlDocument &doc) { appendNewElement(first(doc, QStringLiteral("//BlockTechnolInf")), "Remark"); },
                 "Element 'Remark'"},
        Mutation{"unknown attribute", setAttribute("//Authors", "email", "a@b.example"), "attribute 'email'"},
        Mutation{"missing last name", [](XmlDocument &doc) { first(doc, QStringLiteral("//Name")).removeAttribute("lastname"); },
                 "The attribute 'lastname' is required but missing"},
        Mutation{"address without a house", [](XmlDocument &doc) { first(doc, QStringLiteral("//Address")).removeAttribute("house"); },
                 "The attribute 'house' is required but missing"},
        Mutation{"elements out of order",
                 [](XmlDocument &doc) {
                     XmlNode date = first(doc, QStringLiteral("//DateExpulsion"));
                     XmlNode moved = date.cloneDeep();
                     // The clone goes in before Catalogization first and the original is removed
                     // afterwards, leaving a single DateExpulsion in the wrong place.
                     first(doc, QStringLiteral("//Catalogization")).insertBefore(moved);
                     date.remove();
                 },
                 "Element 'DateExpulsion': This element is not expected"},
        Mutation{"top-level section without its link", removeNodes("//Sections/Section[1]/SectionLink"),
                 "Expected is ( SectionLink )"},
        Mutation{"another root element",
                 [](XmlDocument &doc) { xmlNodeSetName(doc.root().raw(), reinterpret_cast<const xmlChar *>("Report")); },
                 "No matching global declaration"}),
    [](const testing::TestParamInfo<Mutation> &info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes an underscore; "top-level section without its link" becomes
        // top_level_section_without_its_link.
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

class AcceptedMutation : public testing::TestWithParam<Mutation>
{
};

TEST_P(AcceptedMutation, StaysValid)
{
    const SchemaCheck::LintResult result = lint(mutated(GetParam()));
    EXPECT_TRUE(result.valid) << result.output.toStdString();
}

// Several cases mark the edges of rejected ones: a title of exactly 1024 characters against 1025,
// level -1 against 1.5, and the digit 1 as a Boolean against a word. The optional-attribute case
// removes pagenum everywhere except on BeginPage and EndPage.
INSTANTIATE_TEST_SUITE_P(
    SchemaValidation, AcceptedMutation,
    testing::Values(
        Mutation{"empty contact", removeNodes("//OrgPerformer/Contact/*"), ""},
        Mutation{"sections nested three deep",
                 [](XmlDocument &doc) {
                     // Trace: the first pass appends a copy of the link and a copy of the inner
                     // section inside the inner section, then descends into that copy, so three
                     // passes add three levels below the original inner section. The spare copy is
                     // removed at the end.
                     const XmlNode link = first(doc, QStringLiteral("//Sections/Section[1]/SectionLink"));
                     XmlNode inner = first(doc, QStringLiteral("//Sections/Section[1]/Section"));
                     XmlNode empty = inner.cloneDeep();
                     for (int depth = 0; depth < 3; ++depth) {
                         inner.appendChild(link.cloneDeep());
                         XmlNode next = empty.cloneDeep();
                         inner.appendChild(next);
                         inner = next;
                     }
                     empty.remove();
                 },
                 ""},
        Mutation{"no sections at all", removeNodes("//Sections/Section"), ""},
        Mutation{"optional elements left out",
                 removeNodes("//DateExpulsion | //DescriptionOfItems | //RegNum | //MineralDeposit | //Deposit"
                             " | //OfficialPerson | //Authors/Contacts | //IllustrationList | //TableList"
                             " | //TextAppList | //GraphicAppList | //TextApp | //GraphicApp"),
                 ""},
        Mutation{"optional attributes left out",
                 removeNodes("//@IncludingImages | //@EndYear | //@fullname | //@rank | //@fathersname | //*[not(self::BeginPage or self::EndPage)]/@pagenum"
                             " | //@ordinalnumber | //BeginPage/@line | //@country | //@postcode"),
                 ""},
        Mutation{"acceptance values present",
                 [](XmlDocument &doc) {
                     // DateReceipt is a renamed copy of DateExpulsion and keeps its date, while
                     // IncomingNumber gets new text. Both go before DescriptionOfItems, receipt
                     // first, so they end up in that order.
                     XmlNode date = first(doc, QStringLiteral("//DateExpulsion"));
                     XmlNode receipt = date.cloneDeep();
                     xmlNodeSetName(receipt.raw(), reinterpret_cast<const xmlChar *>("DateReceipt"));
                     first(doc, QStringLiteral("//DescriptionOfItems")).insertBefore(receipt);
                     XmlNode incoming = date.cloneDeep();
                     xmlNodeSetName(incoming.raw(), reinterpret_cast<const xmlChar *>("IncomingNumber"));
                     incoming.setText(QStringLiteral("вх-77"));
                     first(doc, QStringLiteral("//DescriptionOfItems")).insertBefore(incoming);
                 },
                 ""},
        Mutation{"directory path of another producer",
                 [](XmlDocument &doc) {
                     // A renamed copy of DirSize becomes RepDirPath, placed just before DirSize.
                     XmlNode path = first(doc, QStringLiteral("//DirSize")).cloneDeep();
                     xmlNodeSetName(path.raw(), reinterpret_cast<const xmlChar *>("RepDirPath"));
                     path.setText(QStringLiteral("/archive/2013/kiya/"));
                     first(doc, QStringLiteral("//DirSize")).insertBefore(path);
                 },
                 ""},
        Mutation{"title of exactly 1024 characters", setText("//ReportTitle", QString(1024, QLatin1Char('x'))), ""},
        Mutation{"long phone number and e-mail", [](XmlDocument &doc) {
                     // These lengths are far beyond the title's limit and must still pass.
                     first(doc, QStringLiteral("//Phone")).setAttribute("PhoneNum", QString(2000, QLatin1Char('7')));
                     first(doc, QStringLiteral("//E-Mail")).setText(QString(1500, QLatin1Char('m')) + QStringLiteral("@example.ru"));
                 },
                 ""},
        Mutation{"level outside the usual rows", setAttribute("//SectionLink", "level", "-1"), ""},
        Mutation{"Boolean as a digit", setText("//Catalogization", "1"), ""}),
    [](const testing::TestParamInfo<Mutation> &info) {
        // Uses the same naming rule as the rejected suite.
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
