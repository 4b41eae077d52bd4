/*
 * Tests how libxml2 schema-validation errors become Russian messages. The fixture parses a small
 * schema whose xs:documentation annotations supply captions and feeds them to SchemaCaptions. It
 * indexes a small description's start tags with SourceTagLocator and wires both into
 * ValidatorReasonTranslator. translate() fills in an error's source text and position and returns
 * the translated text. Names are looked up by their leading Latin letters, so digits and
 * underscores end them.
 */
#include "check/schemacaptions.h"
#include "check/validatorreasontranslator.h"

#include <libxml/xmlerror.h>

#include <gtest/gtest.h>

namespace {

// Note alone has no annotation. The others carry one xs:documentation each, written both across
// several lines and on one line.
const QByteArray kSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="Report">
    <xs:annotation>
      <xs:documentation>Отчет</xs:documentation>
    </xs:annotation>
  </xs:element>
  <xs:element name="Section"><xs:annotation><xs:documentation>Раздел</xs:documentation></xs:annotation></xs:element>
  <xs:element name="Part"><xs:annotation><xs:documentation>Часть</xs:documentation></xs:annotation></xs:element>
  <xs:element name="Note"/>
  <xs:attribute name="level"><xs:annotation><xs:documentation>Уровень</xs:documentation></xs:annotation></xs:attribute>
  <xs:attribute name="doc_date"><xs:annotation><xs:documentation>Дата документа</xs:documentation></xs:annotation></xs:attribute>
</xs:schema>
)";

// Line 3 holds a link whose description contains a slash, then its file link.
const QByteArray kDescription = "<?xml version=\"1.0\"?>\n"
                                "<Report>\n"
                                "  <Section description=\"Глава 1/2\"><ArticleLink type_ver=\"\"><FilePath>a.odt</FilePath>"
                                "<BeginPage line=\"\" pagenum=\"1\"/><EndPage line=\"\" pagenum=\"\"/></ArticleLink></Section>\n"
                                "  <Part><Note><Section></Section></Note><ArticleLink><BeginPage line=\"x\"/></ArticleLink></Part>\n"
                                "  <Part2_a><ArticleLink><BeginPage line=\"x\"/></ArticleLink></Part2_a>\n"
                                "</Report>\n";

int columnOf(const QByteArray &line, const QByteArray &marker)
{
    return int(QString::fromUtf8(line.left(line.indexOf(marker))).size()) + 1;
}

QByteArray lineOf(int number)
{
    return kDescription.split('\n').at(number - 1);
}

class Translation : public testing::Test
{
protected:
    // Initialization follows the field order below: m_captions reads m_schema, and m_translator
    // keeps m_captions and m_locator. Reordering the fields would hand it members not yet built.
    Translation()
        : m_schema(XmlDocument::parse(kSchema).document), m_captions(m_schema), m_locator(kDescription),
          m_translator(m_captions, m_locator)
    {
    }

    // The error is taken by value, so the caller's copy keeps its own source and position.
    QString translate(ValidatorParseError error, const QString &source = {}, int line = 0, int column = 0) const
    {
        error.srcText = source;
        error.line = line;
        error.linepos = column;
        return m_translator.TranslateValidatorReason(error);
    }

    XmlDocument m_schema;
    SchemaCaptions m_captions;
    SourceTagLocator m_locator;
    ValidatorReasonTranslator m_translator;
};

ValidatorParseError elementError(int code, const QString &element)
{
    ValidatorParseError error;
    error.code = code;
    error.element = element;
    return error;
}

ValidatorParseError attributeError(int code, const QString &attribute)
{
    ValidatorParseError error;
    error.code = code;
    error.attribute = attribute;
    return error;
}

ValidatorParseError contentError(const QStringList &expected)
{
    ValidatorParseError error = elementError(XML_SCHEMAV_ELEMENT_CONTENT, QStringLiteral("Report"));
    error.expected = expected;
    return error;
}

}

TEST_F(Translation, CaptionsComeFromAnnotationsWhateverTheLayout)
{
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("Report")), QStringLiteral("Отчет"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("level")), QStringLiteral("Уровень"));
    // An element without annotation is captioned with the declaring tag's name. Undeclared names,
    // even one holding a quote, come back unchanged.
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("Note")), QStringLiteral("xs:element"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("Undeclared")), QStringLiteral("Undeclared"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("a\"b")), QStringLiteral("a\"b"));
}

TEST_F(Translation, ElementValueNamesTheWholeElementOnly)
{
    // The value error names only the element's caption, even though source and position are given.
    EXPECT_EQ(translate(elementError(XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, QStringLiteral("Report")),
                        QStringLiteral("<Report>x</Report>"), 2, 1),
              QStringLiteral("Недопустимое значение элемента \"Отчет\""));
}

TEST_F(Translation, AttributeValueNamesItsElement)
{
    const ValidatorParseError reason = attributeError(XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, QStringLiteral("level"));
    // Any other element: its caption without quotes.
    EXPECT_EQ(translate(reason, QStringLiteral("<Section level=\"x\">"), 3, 3),
              QStringLiteral("Недопустимое значение атрибута \"Уровень\" (элемент: Раздел)"));
    // No element name at the start of the source text: no element part.
    EXPECT_EQ(translate(reason, QStringLiteral("<1 level=\"x\""), 3, 3), QStringLiteral("Недопустимое значение атрибута \"Уровень\""));
    EXPECT_EQ(translate(reason, QString(), 3, 3), QStringLiteral("Недопустимое значение атрибута \"Уровень\""));
    // An attribute name with an underscore is looked up whole.
    EXPECT_EQ(translate(attributeError(XML_SCHEMAV_CVC_MINLENGTH_VALID, QStringLiteral("doc_date")),
                        QStringLiteral("<Note doc_date=\"x\">"), 4, 9),
              QStringLiteral("Недопустимое значение атрибута \"Дата документа\" (элемент: xs:element)"));
}

TEST_F(Translation, BeginPageAndEndPageNameTheEnclosingLinkPastArticleLink)
{
    const ValidatorParseError reason = attributeError(XML_SCHEMAV_CVC_MINLENGTH_VALID, QStringLiteral("line"));
    const QByteArray line3 = lineOf(3);
    // The link's description holds a slash: it is still an opening tag.
    EXPECT_EQ(translate(reason, QStringLiteral("<BeginPage line=\"\""), 3, columnOf(line3, "<BeginPage")),
              QStringLiteral("Недопустимое значение атрибута \"line\" (элемент: \"Раздел\")"));
    EXPECT_EQ(translate(reason, QStringLiteral("<EndPage line=\"\""), 3, columnOf(line3, "<EndPage")),
              QStringLiteral("Недопустимое значение атрибута \"line\" (элемент: \"Раздел\")"));
}

TEST_F(Translation, EnclosingSearchSkipsOneClosedElementOnly)
{
    const QByteArray line4 = lineOf(4);
    // </Note></Section>: two closing tags in a row skip only <Section>, so
    // <Note>, already closed, is taken for the enclosing element.
    EXPECT_EQ(m_translator.EnclosingElementCaption(4, columnOf(line4, "<BeginPage")), QStringLiteral("\"xs:element\""));
    // An enclosing name with digits or an underscore is cut before its caption is looked up.
    EXPECT_EQ(m_translator.EnclosingElementCaption(5, columnOf(lineOf(5), "<BeginPage")), QStringLiteral("\"Часть\""));
    // Nothing before the position: no enclosing element.
    EXPECT_EQ(m_translator.EnclosingElementCaption(1, 1), QString());
}

TEST_F(Translation, ElementContentListsCaptionsInValidatorOrder)
{
    struct Case
    {
        QStringList expected;
        QString list;
    };
    // Captions follow the validator's order, not the schema's. Names with no caption of their own
    // stay as written.
    const Case cases[] = {
        {{QStringLiteral("Section"), QStringLiteral("Report"), QStringLiteral("Undeclared")},
         QStringLiteral("\"Раздел\", \"Отчет\", \"Undeclared\"")},
        {{QStringLiteral("Part")}, QStringLiteral("\"Часть\"")},
        // Digits and underscores end the name before it is looked up.
        {{QStringLiteral("Section2"), QStringLiteral("Part_b"), QStringLiteral("9Report")},
         QStringLiteral("\"Раздел\", \"Часть\"")},
        // Wildcards and names in a namespace have no leading letters: the list stays empty.
        {{QStringLiteral("*"), QStringLiteral("{urn:x}Part")}, QString()},
    };
    // The lead-in and the list are split by CRLF, and an empty list leaves the lead-in with
    // nothing after it.
    for (const Case &c : cases)
        EXPECT_EQ(translate(contentError(c.expected)),
                  QStringLiteral("Порядок (наличие) элементов не соответствует схеме,\r\nожидаются элементы: ") + c.list)
            << c.expected.join(QLatin1Char(',')).toStdString();
}

TEST_F(Translation, ElementNamedInSourceText)
{
    ValidatorParseError empty = elementError(XML_SCHEMAV_CVC_MINLENGTH_VALID, QStringLiteral("Report"));
    empty.emptyValue = true;
    ValidatorParseError required = elementError(XML_SCHEMAV_CVC_COMPLEX_TYPE_4, QStringLiteral("Note"));
    required.subject = QStringLiteral("doc_date");
    struct Case
    {
        ValidatorParseError error;
        QString source;
        QString expected;
    };
    // The element comes from the source text at the position, whether an opening or a closing tag,
    // with digits and underscores cut: Part2 gives Часть and Section_a gives Раздел. The
    // required-attribute case names the attribute through subject.
    const Case cases[] = {
        {empty, QStringLiteral("<Report></Report>"),
         QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: \"Отчет\")")},
        {empty, QStringLiteral("  </Part2>"),
         QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: \"Часть\")")},
        {attributeError(XML_SCHEMAV_CVC_COMPLEX_TYPE_3_2_1, QStringLiteral("level")),
         QStringLiteral("<Section_a level=\"1\">"),
         QStringLiteral("Атрибут \"Уровень\" не определен в схеме\r\n(элемент: \"Раздел\")")},
        {required, QStringLiteral("<Note>"),
         QStringLiteral("Обязательный атрибут \"Дата документа\" отсутствует\r\n(элемент: \"xs:element\")")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate(c.error, c.source, 2, 1), c.expected) << c.error.code;
}

TEST_F(Translation, ContentWithoutAListNamesTheElement)
{
    ValidatorParseError intruder = contentError({});
    intruder.element = QStringLiteral("Undeclared");
    intruder.parent = QStringLiteral("Section");
    // An element in the wrong place is named as given, and its parent by caption.
    EXPECT_EQ(translate(intruder), QStringLiteral("Элемент \"Undeclared\" не предусмотрен схемой в этом месте\r\n"
                                                  "(внутри элемента: \"Раздел\")"));
    // The root has no parent to name.
    intruder.parent.clear();
    EXPECT_EQ(translate(intruder), QStringLiteral("Элемент \"Undeclared\" не предусмотрен схемой в этом месте"));
    ValidatorParseError missing = contentError({});
    missing.childrenMissing = true;
    // Missing children name the erroring element itself.
    EXPECT_EQ(translate(missing), QStringLiteral("Не хватает вложенных элементов в соответствии со схемой\r\n"
                                                 "(элемент: \"Отчет\")"));
}

TEST_F(Translation, ReasonWithoutRussianTextIsQuotedAfterARussianLeadIn)
{
    const QString lead = QStringLiteral("Причина (на английском): ");
    // A code without a Russian text, and known codes whose message lacked the names the text needs.
    ValidatorParseError internal = elementError(XML_SCHEMAV_INTERNAL, QString());
    internal.message = QStringLiteral("Internal error: xmlSchemaVDocWalk, element position mismatch.");
    ValidatorParseError unnamedValue = elementError(XML_SCHEMAV_CVC_DATATYPE_VALID_1_2_1, QString());
    unnamedValue.message = QStringLiteral("'x' is not a valid value.");
    ValidatorParseError unnamedAttribute = elementError(XML_SCHEMAV_CVC_COMPLEX_TYPE_4, QStringLiteral("Report"));
    unnamedAttribute.message = QStringLiteral("Element 'Report': The attribute is required but missing.");
    ValidatorParseError unnamedType = elementError(XML_SCHEMAV_CVC_ELT_4_2, QStringLiteral("Report"));
    unnamedType.message = QStringLiteral("Element 'Report': odd.");
    // Each such error falls back to the unchanged libxml2 message after the lead-in.
    for (const ValidatorParseError &error : {internal, unnamedValue, unnamedAttribute, unnamedType})
        EXPECT_EQ(translate(error, QStringLiteral("<Report>"), 2, 1), lead + error.message) << error.code;

    // libxml2 stopped without a message: only its status can be shown.
    EXPECT_EQ(translate(elementError(-1, QString())), QStringLiteral("Проверка по схеме не выполнена (код libxml2: -1)"));
}

TEST(LeadingLatinLetters, StopsAtTheFirstOtherCharacter)
{
    // Underscores, hyphens and Cyrillic letters all end the run. A name starting with any other
    // character, a space included, gives an empty result.
    const QPair<QString, QString> cases[] = {
        {QStringLiteral("Section2"), QStringLiteral("Section")},   {QStringLiteral("doc_date"), QStringLiteral("doc")},
        {QStringLiteral("E-Mail"), QStringLiteral("E")},           {QStringLiteral("Имя"), QString()},
        {QStringLiteral("ReportЁ"), QStringLiteral("Report")},     {QStringLiteral(""), QString()},
        {QStringLiteral(" Report"), QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ValidatorReasonTranslator::LeadingLatinLetters(c.first), c.second) << c.first.toStdString();
}

TEST(ValidationMessageText, FramesTheReasonWithLineAndColumn)
{
    // The reason sits between the fixed lead-in and the position line, joined by CRLF.
    EXPECT_EQ(ValidationMessageText(QStringLiteral("Причина"), 12, 345),
              QStringLiteral("При проверке на валидность выявлена ошибка:\r\nПричина\r\n(строка: 12, символ: 345)"));
}
