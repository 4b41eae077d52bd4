/*
 * Checks that SchemaValidator turns each libxml2 schema-validity error into the expected Russian
 * message, at the place the error belongs. Each InvalidCase edits the valid description from
 * CheckFixtures. Two parameterized tests run every case: the indented form checks the raw libxml2
 * code, the framed message, the line and column, and what xmllint says about the same file; the
 * one-line form checks the message alone. Another test reads libxml2's installed error header so
 * that each schema-validity code is either covered by a case or listed as impossible. The
 * remaining tests cover valid input, first-error-only reporting, and unusable or changed schemas.
 */
#include "check/schemavalidator.h"
#include "checkfixtures.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <libxml/xmlerror.h>

#include <gtest/gtest.h>

using namespace CheckFixtures;

namespace {

// One invalid description: a change to the valid one, where the offending
// element starts, and the Russian text the user must see.
struct InvalidCase
{
    // This is the test name, shown by PrintTo and used as the generated test's suffix, so it must
    // contain only letters, digits and underscores.
    const char *name;
    int code;            // libxml2's code for the error
    // from is replaced by to at its first occurrence after the anchor; an empty to simply deletes
    // from.
    QByteArray from;
    QByteArray to;
    QByteArray marker;   // start of the offending element's tag in the changed text
    QString reason;      // translated reason
    QString libxmlWords; // what xmllint says about the same document
    QByteArray anchor;   // the change is made after the first occurrence of this, when given
    // A second change, for what one replacement cannot do (renaming the root renames both of its tags).
    QByteArray (*alsoChange)(const QByteArray &) = nullptr;
};

// When gtest shows a parameter it prints only the case name, not every field.
void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.name;
}

// For example, BeginPageAttributeInSection has the anchor <SectionLink, so the title page's
// line="A1:C4", which comes first, is kept and the one inside the section line is emptied. Without
// an anchor, the first occurrence in the whole text is changed.
QByteArray applyChange(const QByteArray &valid, const InvalidCase &c)
{
    const qsizetype anchorAt = c.anchor.isEmpty() ? 0 : valid.indexOf(c.anchor);
    // An anchor absent from the valid text is reported here as a broken case, instead of surfacing
    // later as a puzzling mismatch.
    EXPECT_GE(anchorAt, 0) << c.anchor.toStdString();
    const QByteArray changed = valid.left(anchorAt) + replaceFirst(valid.mid(anchorAt), c.from, c.to);
    // The second change works on the text the first change produced.
    return c.alsoChange ? c.alsoChange(changed) : changed;
}

// Only RootNotInSchema uses this. Its replacement renames the opening <Header tag, and unless the
// closing tag is renamed too the text is not well-formed, so no schema error could be reached.
QByteArray renameRootClosingTag(const QByteArray &bytes)
{
    QByteArray result = bytes;
    // The last occurrence is taken because the root's closing tag ends the document; 9 is the
    // length of "</Header>".
    const qsizetype at = result.lastIndexOf("</Header>");
    EXPECT_GE(at, 0);
    return at < 0 ? result : result.replace(at, 9, "</BlockTechnolInf>");
}

// An English sentence of libxml2 would show as Latin words in a row; names alone never do.
bool hasLatinWordsInARow(const QString &text)
{
    // This matches two Latin runs joined by spaces, commas or full stops, as in "not expected".
    // Names such as xsi:nil or E-Mail stay single runs, because the colon and the hyphen are
    // outside the joining set.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]+[ ,.]+[A-Za-z]+"));
    return text.contains(words);
}

// Builds the whole text validate must return: a fixed heading, the reason, then the line and
// column, with CRLF breaks.
QString framed(const QString &reason, const Place &place)
{
    return QStringLiteral("При проверке на валидность выявлена ошибка:\r\n") + reason
        + QStringLiteral("\r\n(строка: %1, символ: %2)").arg(place.line).arg(place.column);
}

// These are shared texts: each case completes the first two with element names, and both
// attributes-only cases use the third whole.
const QString kOrderText = QStringLiteral("Порядок (наличие) элементов не соответствует схеме,\r\nожидаются элементы: ");
const QString kEmptyText = QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: ");
const QString kAttributesOnlyText = QStringLiteral(
    "Элемент не может иметь содержимого в соответствии со схемой (только атрибуты)\r\n(элемент: \"Количество листов\")");

// Each case breaks one schema rule. Every code listed here counts for the coverage test below, so
// a code dropped from this table must move to kCodesThatCannotOccur. Attribute-value reasons quote
// the element name in the BeginPage cases and leave it unquoted in the others, and each form is
// pinned. For MissingChildElement and both attributes-only cases, the marker is the enclosing
// element's start, not the spot of the removed or added content. Replacements that include the
// following "<", as in ElementBelowMinimum, match only that exact value.
const InvalidCase kCases[] = {
    {"ElementDatatype", XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, "<DirSize>20480</DirSize>", "<DirSize>много</DirSize>", "<DirSize>",
     QStringLiteral("Недопустимое значение элемента \"Размер директории (КБайт)\""),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"ElementRange", XML_SCHEMAV_CVC_MAXINCLUSIVE_VALID, "<TechnolOper>2</TechnolOper>", "<TechnolOper>9</TechnolOper>", "<TechnolOper>",
     QStringLiteral("Недопустимое значение элемента \"Технол. операция\""),
     QStringLiteral("[facet 'maxInclusive']"), {}},
    {"ElementPattern", XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, "<DateReceipt>2013-06-10</DateReceipt>", "<DateReceipt>10.06.2013</DateReceipt>",
     "<DateReceipt>", QStringLiteral("Недопустимое значение элемента \"Дата поступления в Кварцхран\""),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"BeginPageAttributeNamesEnclosingLink", XML_SCHEMAV_CVC_MINLENGTH_VALID, "line=\"A1:C4\"", "line=\"\"", "<BeginPage line=\"\"",
     QStringLiteral("Недопустимое значение атрибута \"Позиция на странице (строка, символ или ячейка)\" "
                    "(элемент: \"Титульный лист*\")"),
     QStringLiteral("[facet 'minLength']"), {}},
    {"BeginPageAttributeInSection", XML_SCHEMAV_CVC_MINLENGTH_VALID, "line=\"A1:C4\"", "line=\"\"", "<BeginPage line=\"\"",
     QStringLiteral("Недопустимое значение атрибута \"Позиция на странице (строка, символ или ячейка)\" "
                    "(элемент: \"Строка раздела основной части\")"),
     QStringLiteral("[facet 'minLength']"), "<SectionLink"},
    {"OtherElementAttributeNamesElementUnquoted", XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, "SheetsAll=\"12\"", "SheetsAll=\"x\"",
     "<NumberOfSheets SheetsAll=\"x\"",
     QStringLiteral("Недопустимое значение атрибута \"Листов\" (элемент: Количество листов)"),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"AttributeWithUnderscoreKeepsWholeName", XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, "doc_date=\"2004-03-17\"", "doc_date=\"17.03.2004\"",
     "<OfficialPerson",
     QStringLiteral("Недопустимое значение атрибута \"Дата выдачи\" (элемент: Контактное лицо)"),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"UnexpectedElement", XML_SCHEMAV_ELEMENT_CONTENT, "</ReportTitle>", "</ReportTitle><Bogus/>", "<Bogus/>",
     kOrderText + QStringLiteral("\"Дата высылки в Кварцхран\", \"Дата поступления в Кварцхран\", \"Входящий номер\", "
                                 "\"Описание единицы хранения\", \"Каталогизация осуществлена\""),
     QStringLiteral("This element is not expected."), {}},
    // Nothing may follow: there is no list to name, so the intruder and its parent are named.
    {"UnexpectedElementWhereNothingMayFollow", XML_SCHEMAV_ELEMENT_CONTENT, "<LimitingAccess>1</LimitingAccess>",
     "<LimitingAccess>1</LimitingAccess><Bogus/>", "<Bogus/>",
     QStringLiteral("Элемент \"Bogus\" не предусмотрен схемой в этом месте\r\n"
                    "(внутри элемента: \"Сведения о составлении отчета\")"),
     QStringLiteral("This element is not expected."), {}},
    {"DeclaredElementWhereNothingMayFollow", XML_SCHEMAV_ELEMENT_CONTENT, "<LimitingAccess>1</LimitingAccess>",
     "<LimitingAccess>1</LimitingAccess><CompilingPlace>Томск</CompilingPlace>", "<CompilingPlace>Томск",
     QStringLiteral("Элемент \"Место составления\" не предусмотрен схемой в этом месте\r\n"
                    "(внутри элемента: \"Сведения о составлении отчета\")"),
     QStringLiteral("This element is not expected."), {}},
    {"MissingChildElement", XML_SCHEMAV_ELEMENT_CONTENT, "<LimitingAccess>1</LimitingAccess>", "", "<ReportData>",
     kOrderText + QStringLiteral("\"Степень секретности\""), QStringLiteral("Missing child element(s)."), {}},
    {"EmptyElement", XML_SCHEMAV_CVC_MINLENGTH_VALID, "<ReportTitle>Отчёт о поисковых работах на золото в бассейне р. Кия</ReportTitle>",
     "<ReportTitle></ReportTitle>", "<ReportTitle>", kEmptyText + QStringLiteral("\"Заголовок отчета\")"),
     QStringLiteral("[facet 'minLength']"), {}},
    {"EmptyElementWithHyphenIsCutBeforeLookup", XML_SCHEMAV_CVC_MINLENGTH_VALID, "<E-Mail>mail0.зак@example.ru</E-Mail>", "<E-Mail></E-Mail>",
     "<E-Mail></E-Mail>", kEmptyText + QStringLiteral("\"E\")"), QStringLiteral("[facet 'minLength']"), {}},
    {"UndeclaredAttribute", XML_SCHEMAV_CVC_TYPE_3_1_1, "<ReportTitle>", "<ReportTitle bogus=\"1\">", "<ReportTitle",
     QStringLiteral("Атрибут \"bogus\" не определен в схеме\r\n(элемент: \"Заголовок отчета\")"),
     QStringLiteral("The attribute 'bogus' is not allowed."), {}},
    {"AttributeDeclaredElsewhere", XML_SCHEMAV_CVC_TYPE_3_1_1, "<Catalogization>", "<Catalogization level=\"1\">", "<Catalogization",
     QStringLiteral("Атрибут \"Уровень вложенности\" не определен в схеме\r\n(элемент: \"Каталогизация осуществлена\")"),
     QStringLiteral("The attribute 'level' is not allowed."), {}},
    {"MissingRequiredAttribute", XML_SCHEMAV_CVC_COMPLEX_TYPE_4, " shortname=\"АО «Геолком» зак\"", "", "<OrgCustomer",
     QStringLiteral("Обязательный атрибут \"Краткое наименование\" отсутствует\r\n(элемент: \"Организация заказчик\")"),
     QStringLiteral("The attribute 'shortname' is required but missing."), {}},
    {"MissingRequiredAttributeWithUnderscore", XML_SCHEMAV_CVC_COMPLEX_TYPE_4, " doc_date=\"2004-03-17\"", "", "<OfficialPerson",
     QStringLiteral("Обязательный атрибут \"Дата выдачи\" отсутствует\r\n(элемент: \"Контактное лицо\")"),
     QStringLiteral("The attribute 'doc_date' is required but missing."), {}},
    {"UndeclaredAttributeOfElementWithChildren", XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1, "<BlockTechnolInf>",
     "<BlockTechnolInf bogus=\"1\">", "<BlockTechnolInf",
     QStringLiteral("Атрибут \"bogus\" не определен в схеме\r\n(элемент: \"Технологические сведения\")"),
     QStringLiteral("The attribute 'bogus' is not allowed."), {}},
    {"ElementTooLong", XML_SCHEMAV_CVC_MAXLENGTH_VALID, "<ReportTitle>", "<ReportTitle>" + QByteArray(1030, 'x'),
     "<ReportTitle>", QStringLiteral("Недопустимое значение элемента \"Заголовок отчета\""),
     QStringLiteral("[facet 'maxLength']"), {}},
    {"ElementBelowMinimum", XML_SCHEMAV_CVC_MININCLUSIVE_VALID, "<OrdinalNumber>1<", "<OrdinalNumber>0<",
     "<OrdinalNumber>0", QStringLiteral("Недопустимое значение элемента \"№ п/п\""),
     QStringLiteral("[facet 'minInclusive']"), {}},
    // A date with a time zone is a date, but not in the written form the schema asks for.
    {"DateWithTimeZone", XML_SCHEMAV_CVC_PATTERN_VALID, "<DateReceipt>2013-06-10<", "<DateReceipt>2013-06-10Z<",
     "<DateReceipt>", QStringLiteral("Недопустимое значение элемента \"Дата поступления в Кварцхран\""),
     QStringLiteral("[facet 'pattern']"), {}},
    {"TextAmongChildElements", XML_SCHEMAV_CVC_COMPLEX_TYPE_2_3, "<BlockTechnolInf>", "<BlockTechnolInf>лишний текст",
     "<BlockTechnolInf>",
     QStringLiteral("Элемент не может содержать текст в соответствии со схемой (только вложенные элементы)\r\n"
                    "(элемент: \"Технологические сведения\")"),
     QStringLiteral("Character content other than whitespace is not allowed"), {}},
    {"ChildElementInValue", XML_SCHEMAV_CVC_TYPE_3_1_2, "<CompilingPlace>", "<CompilingPlace><Bogus/>",
     "<CompilingPlace>",
     QStringLiteral("Элемент не может содержать вложенные элементы в соответствии со схемой (только значение)\r\n"
                    "(элемент: \"Место составления\")"),
     QStringLiteral("Element content is not allowed, because the type definition is simple."), {}},
    {"TextInElementOfAttributesOnly", XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1, "/>", ">12</NumberOfSheets>",
     "<NumberOfSheets",
     kAttributesOnlyText,
     QStringLiteral("Character content is not allowed, because the content type is empty."), "<NumberOfSheets"},
    // libxml2 reports a child at its parent here, not at the child.
    {"ChildInElementOfAttributesOnly", XML_SCHEMAV_CVC_COMPLEX_TYPE_2_1, "/>", "><Bogus/></NumberOfSheets>",
     "<NumberOfSheets",
     kAttributesOnlyText,
     QStringLiteral("Element content is not allowed, because the content type is empty."), "<NumberOfSheets"},
    {"RootNotInSchema", XML_SCHEMAV_CVC_ELT_1, "<Header ", "<BlockTechnolInf ", "<BlockTechnolInf ",
     QStringLiteral("Корневой элемент \"Технологические сведения\" не предусмотрен схемой"),
     QStringLiteral("No matching global declaration available for the validation root."), {}, renameRootClosingTag},
    // The xsi attributes are the instance's own: the schema cannot rule them out.
    {"NilOnElementThatCannotBeNil", XML_SCHEMAV_CVC_ELT_3_1, "<ReportTitle>", "<ReportTitle xsi:nil=\"true\">",
     "<ReportTitle",
     QStringLiteral("Атрибут \"xsi:nil\" не допускается в соответствии со схемой\r\n(элемент: \"Заголовок отчета\")"),
     QStringLiteral("The element is not 'nillable'."), {}},
    {"NilThatIsNoBoolean", XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, "<ReportTitle>", "<ReportTitle xsi:nil=\"maybe\">",
     "<ReportTitle",
     QStringLiteral("Недопустимое значение атрибута \"xsi:nil\" (элемент: Заголовок отчета)"),
     QStringLiteral("'maybe' is not a valid value of the atomic type 'xs:boolean'."), {}},
    {"TypeThatTheSchemaLacks", XML_SCHEMAV_CVC_ELT_4_2, "<ReportTitle>", "<ReportTitle xsi:type=\"Bogus\">",
     "<ReportTitle",
     QStringLiteral("Тип \"Bogus\", указанный в атрибуте \"xsi:type\", не определен в схеме\r\n"
                    "(элемент: \"Заголовок отчета\")"),
     QStringLiteral("does not resolve to a type definition."), {}},
    {"TypeNotDerivedFromTheElements", XML_SCHEMAV_CVC_ELT_4_3, "<ReportTitle>", "<ReportTitle xsi:type=\"CountType\">",
     "<ReportTitle",
     QStringLiteral("Тип \"CountType\", указанный в атрибуте \"xsi:type\", не допускается для элемента "
                    "в соответствии со схемой\r\n(элемент: \"Заголовок отчета\")"),
     QStringLiteral("is blocked or not validly derived from the type definition"), {}},
};

// The fixture is empty: the tests need only GetParam, and each builds its own validator.
class InvalidDescription : public testing::TestWithParam<InvalidCase>
{
};

struct XmllintError
{
    // This is 0 when no output line matched, because an empty capture converts to 0, and that
    // makes the line comparison fail too.
    int line = 0;
    QString message;
};

// The first error xmllint reports for the file against our schema.
XmllintError xmllintFirstError(const QString &path)
{
    QProcess xmllint;
    // --noout keeps the document off the output; xmllint writes validity errors to standard error,
    // which is read below.
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schemaPath(), path});
    EXPECT_TRUE(xmllint.waitForFinished(30000));
    const QString output = QString::fromUtf8(xmllint.readAllStandardError());
    // On a line like "<path>:12: element DirSize: Schemas validity error : <text>" this captures
    // 12 and <text>. The multiline flag with a lazy path part finds the first such line in the
    // output.
    static const QRegularExpression first(QStringLiteral("^[^\\n]*?:(\\d+): element [^:]+: Schemas validity error : ([^\\n]*)"),
                                          QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = first.match(output);
    EXPECT_TRUE(match.hasMatch()) << output.toStdString();
    return {match.captured(1).toInt(), match.captured(2)};
}

}

TEST_P(InvalidDescription, IndentedDescriptionGivesTheRussianMessageAtXmllintsLine)
{
    const InvalidCase &c = GetParam();
    // true selects the indented layout of the valid description before the case's change is
    // applied.
    const QByteArray invalid = applyChange(validDescription(true), c);
    // The expected line and column are where the marker starts in the changed text, as placeOf
    // counts them.
    const Place place = placeOf(invalid, c.marker);

    SchemaValidator validator;
    const DescriptionDocument description = parseDescription(invalid);
    // validateRaw exposes libxml2's own first error, so the case's code is checked apart from its
    // translation.
    const SchemaValidator::RawResult raw = validator.validateRaw(description, schemaPath());
    // This is an ASSERT because firstError is dereferenced just below.
    ASSERT_TRUE(raw.firstError.has_value());
    EXPECT_EQ(raw.firstError->code, c.code) << raw.firstError->message.toStdString();
    const ValidationResult result = validator.validate(description, schemaPath());
    EXPECT_EQ(result.status, ValidationResult::Status::Invalid);
    EXPECT_EQ(result.message.toStdString(), framed(c.reason, place).toStdString());
    // Guards against an untranslated libxml2 sentence staying in the message.
    EXPECT_FALSE(hasLatinWordsInARow(result.message)) << result.message.toStdString();
    EXPECT_EQ(result.line, place.line);
    EXPECT_EQ(result.column, place.column);

    // The same bytes are written to a file so that xmllint, run as a separate program, must agree
    // on the line and use the English wording the translation replaces.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("invalid.xml"));
    TestSupport::writeFile(path, invalid);
    const XmllintError reported = xmllintFirstError(path);
    EXPECT_EQ(reported.line, place.line);
    EXPECT_TRUE(reported.message.contains(c.libxmlWords)) << reported.message.toStdString();
}

TEST_P(InvalidDescription, WrittenOnOneLineGivesTheSameMessageAtTheElement)
{
    const InvalidCase &c = GetParam();
    const QByteArray invalid = applyChange(validDescription(false), c);
    const Place place = placeOf(invalid, c.marker);
    ASSERT_EQ(place.line, 2);

    SchemaValidator validator;
    const ValidationResult result = validator.validate(parseDescription(invalid), schemaPath());
    EXPECT_EQ(result.message.toStdString(), framed(c.reason, place).toStdString());
}

// Runs both tests once for each entry of kCases, named after the case.
INSTANTIATE_TEST_SUITE_P(EveryRule, InvalidDescription, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InvalidCase> &info) { return std::string(info.param.name); });

namespace {

// Schema-validity codes that libxml2 cannot report for GeolRep7.xsd, each with why.
const std::pair<int, const char *> kCodesThatCannotOccur[] = {
    // Declared but never raised by the XML Schema validator (libxml2 2.9.14).
    {XML_SCHEMAV_NOROOT, "unused"}, {XML_SCHEMAV_UNDECLAREDELEM, "unused"}, {XML_SCHEMAV_NOTTOPLEVEL, "unused"},
    {XML_SCHEMAV_MISSING, "unused"}, {XML_SCHEMAV_WRONGELEM, "unused"}, {XML_SCHEMAV_NOTYPE, "unused"},
    {XML_SCHEMAV_NOROLLBACK, "unused"}, {XML_SCHEMAV_ISABSTRACT, "unused"}, {XML_SCHEMAV_NOTEMPTY, "unused"},
    {XML_SCHEMAV_ELEMCONT, "unused"}, {XML_SCHEMAV_HAVEDEFAULT, "unused"}, {XML_SCHEMAV_NOTNILLABLE, "unused"},
    {XML_SCHEMAV_EXTRACONTENT, "unused"}, {XML_SCHEMAV_INVALIDATTR, "unused"}, {XML_SCHEMAV_INVALIDELEM, "unused"},
    {XML_SCHEMAV_NOTDETERMINIST, "unused"}, {XML_SCHEMAV_CONSTRUCT, "unused"}, {XML_SCHEMAV_NOTSIMPLE, "unused"},
    {XML_SCHEMAV_ATTRUNKNOWN, "unused"}, {XML_SCHEMAV_ATTRINVALID, "unused"}, {XML_SCHEMAV_VALUE, "unused"},
    {XML_SCHEMAV_FACET, "unused"}, {XML_SCHEMAV_CVC_FACET_VALID, "unused"},
    {XML_SCHEMAV_CVC_COMPLEX_TYPE_2_4, "unused: content errors come as XML_SCHEMAV_ELEMENT_CONTENT"},
    {XML_SCHEMAV_CVC_ELT_4_1, "unused"}, {XML_SCHEMAV_CVC_ELT_5_1_1, "unused"}, {XML_SCHEMAV_CVC_ELT_5_1_2, "unused"},
    {XML_SCHEMAV_CVC_ELT_5_2_1, "unused"}, {XML_SCHEMAV_CVC_ELT_6, "unused"}, {XML_SCHEMAV_CVC_ELT_7, "unused"},
    {XML_SCHEMAV_CVC_ATTRIBUTE_1, "unused"}, {XML_SCHEMAV_CVC_ATTRIBUTE_3, "unused"},
    {XML_SCHEMAV_CVC_ATTRIBUTE_4, "unused"}, {XML_SCHEMAV_CVC_COMPLEX_TYPE_3_1, "unused"},
    {XML_SCHEMAV_CVC_COMPLEX_TYPE_5_1, "unused"}, {XML_SCHEMAV_CVC_COMPLEX_TYPE_5_2, "unused"},
    {XML_SCHEMAV_CVC_COMPLEX_TYPE_1, "unused"},
    // Constructs the schema does not use.
    {XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_2, "no list types"},
    {XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_3, "no union types"},
    {XML_SCHEMAV_CVC_LENGTH_VALID, "no length facet"},
    {XML_SCHEMAV_CVC_MINEXCLUSIVE_VALID, "no minExclusive facet"},
    {XML_SCHEMAV_CVC_MAXEXCLUSIVE_VALID, "no maxExclusive facet"},
    {XML_SCHEMAV_CVC_TOTALDIGITS_VALID, "no totalDigits facet"},
    {XML_SCHEMAV_CVC_FRACTIONDIGITS_VALID, "no fractionDigits facet"},
    {XML_SCHEMAV_CVC_ENUMERATION_VALID, "no enumerations"},
    {XML_SCHEMAV_CVC_COMPLEX_TYPE_2_2, "no complex type with simple content"},
    {XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_2, "no attribute wildcard"},
    {XML_SCHEMAV_CVC_ELT_2, "no abstract element"},
    {XML_SCHEMAV_CVC_ELT_3_2_1, "no nillable element: xsi:nil fails first with CVC_ELT_3_1"},
    {XML_SCHEMAV_CVC_ELT_3_2_2, "no nillable element"},
    {XML_SCHEMAV_CVC_ELT_5_2_2_1, "no fixed element value"},
    {XML_SCHEMAV_CVC_ELT_5_2_2_2_1, "no fixed element value"},
    {XML_SCHEMAV_CVC_ELT_5_2_2_2_2, "no fixed element value"},
    {XML_SCHEMAV_CVC_ATTRIBUTE_2, "every attribute has a type"},
    {XML_SCHEMAV_CVC_AU, "no fixed attribute value"},
    {XML_SCHEMAV_CVC_TYPE_1, "every element declaration has a type, and there are no wildcards"},
    {XML_SCHEMAV_CVC_TYPE_2, "no abstract type for xsi:type to name"},
    {XML_SCHEMAV_CVC_IDC, "no identity constraints"},
    {XML_SCHEMAV_CVC_WILDCARD, "no wildcards"},
    // What a loaded description cannot have.
    {XML_SCHEMAV_DOCUMENT_ELEMENT_MISSING, "a parsed description always has a root element"},
    {XML_SCHEMAV_INTERNAL, "libxml2's own failures, and entity references, which the parser refuses to declare"},
    {XML_SCHEMAV_MISC, "a warning, only when schemas are assembled from xsi:schemaLocation"},
};

// The schema-validity codes as the installed libxml2 header lists them, so that
// a code added by a newer libxml2 shows up here.
QList<std::pair<int, QString>> libxmlSchemaValidityCodes()
{
    // The header is found through the path in the macro LIBXML2_ERROR_HEADER.
    QFile header(QStringLiteral(LIBXML2_ERROR_HEADER));
    EXPECT_TRUE(header.open(QIODevice::ReadOnly)) << LIBXML2_ERROR_HEADER;
    // Matches one enumerator per line, with or without an explicit value, up to its comma.
    static const QRegularExpression entry(QStringLiteral("^\\s*(XML_SCHEMAV_\\w+)\\s*(?:=\\s*(\\d+))?\\s*,"),
                                          QRegularExpression::MultilineOption);
    QList<std::pair<int, QString>> codes;
    // Numbering follows C enum rules: an explicit value resets the counter, and otherwise each
    // enumerator is one more than the one before. For example, "A = 5," then "B," gives 5 and 6.
    int next = 0;
    for (const QRegularExpressionMatch &match : entry.globalMatch(QString::fromUtf8(header.readAll()))) {
        if (!match.captured(2).isEmpty())
            next = match.captured(2).toInt();
        codes.append({next++, match.captured(1)});
    }
    return codes;
}

}

TEST(ValidationReasons, EveryLibxmlCodeHasARussianTextOrCannotOccur)
{
    const QList<std::pair<int, QString>> codes = libxmlSchemaValidityCodes();
    // The header as read must agree with the enumeration compiled in.
    ASSERT_EQ(codes.size(), XML_SCHEMAV_MISC - XML_SCHEMAV_NOROOT + 1);
    // With the size check above, this makes the parsed codes one unbroken range from the first
    // schema code to the last.
    EXPECT_EQ(codes.first().first, XML_SCHEMAV_NOROOT);
    EXPECT_EQ(codes.last().first, XML_SCHEMAV_MISC);

    // Several cases share a code, so a set is used.
    QSet<int> shown;
    for (const InvalidCase &c : kCases)
        shown.insert(c.code);
    QSet<int> cannotOccur;
    // Only the codes matter here; the reasons are ignored.
    for (const auto &[code, why] : kCodesThatCannotOccur)
        cannotOccur.insert(code);
    for (const auto &[code, name] : codes) {
        // A code with neither a case nor a reason fails the test, which catches codes added to the
        // header.
        EXPECT_TRUE(shown.contains(code) || cannotOccur.contains(code))
            << name.toStdString() << " (" << code << ") has no case among the invalid descriptions";
        // A code cannot be both, so the impossible list cannot hide a code that some case shows
        // does occur.
        EXPECT_FALSE(shown.contains(code) && cannotOccur.contains(code))
            << name.toStdString() << " (" << code << ") is both shown and said to be impossible";
    }
}

TEST(SchemaValidator, ValidDescriptionGivesNoMessage)
{
    SchemaValidator validator;
    // Both layouts must pass with an empty message.
    for (bool indented : {false, true}) {
        const ValidationResult result = validator.validate(parseDescription(validDescription(indented)), schemaPath());
        EXPECT_EQ(result.status, ValidationResult::Status::Valid);
        EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    }
}

TEST(SchemaValidator, OnlyTheFirstErrorIsShown)
{
    // Two independent errors: an undeclared attribute, and below it a non-numeric directory size.
    QByteArray invalid = replaceFirst(validDescription(true), "<ReportTitle>", "<ReportTitle bogus=\"1\">");
    invalid = replaceFirst(invalid, "<DirSize>20480</DirSize>", "<DirSize>x</DirSize>");
    SchemaValidator validator;
    const ValidationResult result = validator.validate(parseDescription(invalid), schemaPath());
    // Only the attribute error appears, so the message carries one error rather than a list.
    EXPECT_TRUE(result.message.contains(QStringLiteral("Атрибут \"bogus\""))) << result.message.toStdString();
    EXPECT_FALSE(result.message.contains(QStringLiteral("Размер директории")));
}

TEST(SchemaValidator, SchemaThatCannotBeUsedIsReportedAsSuch)
{
    QTemporaryDir dir;
    const QString brokenXml = dir.filePath(QStringLiteral("broken.xsd"));
    // The text is cut off inside a tag, so the file is not well-formed XML.
    TestSupport::writeFile(brokenXml, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element");
    const QString notASchema = dir.filePath(QStringLiteral("other.xsd"));
    // This file is well-formed but refers to a type it never defines, so it cannot be compiled as
    // a schema.
    TestSupport::writeFile(notASchema, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                       "<xs:element name=\"Header\" type=\"NoSuchType\"/></xs:schema>");
    const DescriptionDocument description = parseDescription(validDescription(false));
    SchemaValidator validator;
    // Each says why, so that the load error does not come with an empty reason.
    using S = ValidationResult::Status;
    const std::tuple<QString, QString, S> cases[] = {{brokenXml, QStringLiteral(""), S::SchemaNotWellFormed},
                                                     {notASchema, QStringLiteral("NoSuchType"), S::SchemaUnusable},
                                                     {dir.filePath(QStringLiteral("missing.xsd")), QStringLiteral("missing.xsd"), S::SchemaUnusable}};
    for (const auto &[schema, named, status] : cases) {
        const ValidationResult result = validator.validate(description, schema);
        EXPECT_EQ(result.status, status) << schema.toStdString();
        // Every failure carries a message.
        EXPECT_FALSE(result.message.isEmpty()) << schema.toStdString();
        EXPECT_TRUE(result.message.contains(named)) << result.message.toStdString();
    }
}

TEST(SchemaValidator, ChangedSchemaFileIsCompiledAgain)
{
    QTemporaryDir dir;
    const QString schema = dir.filePath(QStringLiteral("GeolRep7.xsd"));
    // A copy of the real schema, at a path the test is free to overwrite.
    TestSupport::writeFile(schema, TestSupport::readFile(schemaPath()));
    const DescriptionDocument description = parseDescription(validDescription(false));
    SchemaValidator validator;
    ASSERT_EQ(validator.validate(description, schema).status, ValidationResult::Status::Valid);

    // The new schema declares only Other, so the description's Header root no longer matches.
    TestSupport::writeFile(schema, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                   "<xs:element name=\"Other\"/></xs:schema>");
    // The validator and path are the same as before; an Invalid result shows the rewritten file
    // was read again rather than an earlier compiled schema being reused.
    const ValidationResult result = validator.validate(description, schema);
    EXPECT_EQ(result.status, ValidationResult::Status::Invalid);
    EXPECT_TRUE(result.message.contains(QStringLiteral("Корневой элемент \"Header\" не предусмотрен схемой")))
        << result.message.toStdString();
}
