#include "check/schemacaptions.h"
#include "check/validatorreasontranslator.h"

#include <gtest/gtest.h>

namespace {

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
    Translation()
        : m_schema(XmlDocument::parse(kSchema).document), m_captions(m_schema), m_locator(kDescription),
          m_translator(m_captions, m_locator)
    {
    }

    QString translate(const QString &reason, const QString &source = {}, int line = 0, int column = 0) const
    {
        return m_translator.TranslateValidatorReason(reason, source, line, column);
    }

    XmlDocument m_schema;
    SchemaCaptions m_captions;
    SourceTagLocator m_locator;
    ValidatorReasonTranslator m_translator;
};

}

TEST_F(Translation, CaptionsComeFromAnnotationsWhateverTheLayout)
{
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("Report")), QStringLiteral("Отчет"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("level")), QStringLiteral("Уровень"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("Note")), QStringLiteral("xs:element"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("Undeclared")), QStringLiteral("Undeclared"));
    EXPECT_EQ(m_captions.SchemaCaption(QStringLiteral("a\"b")), QStringLiteral("a\"b"));
}

TEST_F(Translation, ElementValueNamesTheWholeElementOnly)
{
    EXPECT_EQ(translate(QStringLiteral("The element: 'Report' has an invalid value according to its data type."),
                        QStringLiteral("<Report>x</Report>"), 2, 1),
              QStringLiteral("Недопустимое значение элемента \"Отчет\""));
}

TEST_F(Translation, AttributeValueNamesItsElement)
{
    const QString reason = QStringLiteral("The attribute: 'level' has an invalid value according to its data type.");
    // Any other element: its caption without quotes.
    EXPECT_EQ(translate(reason, QStringLiteral("<Section level=\"x\">"), 3, 3),
              QStringLiteral("Недопустимое значение атрибута \"Уровень\" (элемент: Раздел)"));
    // No element name at the start of the source text: no element part.
    EXPECT_EQ(translate(reason, QStringLiteral("<1 level=\"x\""), 3, 3), QStringLiteral("Недопустимое значение атрибута \"Уровень\""));
    EXPECT_EQ(translate(reason, QString(), 3, 3), QStringLiteral("Недопустимое значение атрибута \"Уровень\""));
    // An attribute name with an underscore is cut whole by its phrase.
    EXPECT_EQ(translate(QStringLiteral("The attribute: 'doc_date' has an invalid value according to its data type."),
                        QStringLiteral("<Note doc_date=\"x\">"), 4, 9),
              QStringLiteral("Недопустимое значение атрибута \"Дата документа\" (элемент: xs:element)"));
}

TEST_F(Translation, BeginPageAndEndPageNameTheEnclosingLinkPastArticleLink)
{
    const QString reason = QStringLiteral("The attribute: 'line' has an invalid value according to its data type.");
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
        QString reason;
        QString list;
    };
    const Case cases[] = {
        {QStringLiteral("Element content is invalid according to the DTD/Schema.\r\nExpecting: Section, Report, Undeclared."),
         QStringLiteral("\"Раздел\", \"Отчет\", \"Undeclared\"")},
        {QStringLiteral("Element content is incomplete according to the DTD/Schema.\r\nExpecting: Part."),
         QStringLiteral("\"Часть\"")},
        // Digits and underscores end the name before it is looked up.
        {QStringLiteral("Element content is invalid according to the DTD/Schema.\r\nExpecting: Section2, Part_b, 9Report."),
         QStringLiteral("\"Раздел\", \"Часть\"")},
        {QStringLiteral("Element content is invalid according to the DTD/Schema.\r\nExpecting: Section, Part"), QString()},
        {QStringLiteral("Element content is invalid according to the DTD/Schema.\r\nExpecting: ."), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate(c.reason),
                  QStringLiteral("Порядок (наличие) элементов не соответствует схеме,\r\nожидаются элементы: ") + c.list)
            << c.reason.toStdString();
}

TEST_F(Translation, ElementNamedInSourceText)
{
    struct Case
    {
        QString reason;
        QString source;
        QString expected;
    };
    const Case cases[] = {
        {QStringLiteral("Element cannot be empty according to the DTD/Schema."), QStringLiteral("<Report></Report>"),
         QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: \"Отчет\")")},
        {QStringLiteral("Element cannot be empty according to the DTD/Schema."), QStringLiteral("  </Part2>"),
         QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: \"Часть\")")},
        {QStringLiteral("The attribute 'level' on this element is not defined in the DTD/Schema."),
         QStringLiteral("<Section_a level=\"1\">"),
         QStringLiteral("Атрибут \"Уровень\" не определен в схеме\r\n(элемент: \"Раздел\")")},
        {QStringLiteral("Required attribute 'doc_date' is missing."), QStringLiteral("<Note>"),
         QStringLiteral("Обязательный атрибут \"Дата документа\" отсутствует\r\n(элемент: \"xs:element\")")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(translate(c.reason, c.source, 2, 1), c.expected) << c.reason.toStdString();
}

TEST_F(Translation, UnrecognisedReasonIsKept)
{
    for (const QString &reason : {QStringLiteral("Содержимое элемента неполно согласно DTD/схеме.\r\nОжидается: Section."),
                                  QStringLiteral("Element 'Report': No matching global declaration available."),
                                  QStringLiteral("The element: 'Report' is odd.")})
        EXPECT_EQ(translate(reason, QStringLiteral("<Report>"), 2, 1), reason);
}

TEST(LeadingLatinLetters, StopsAtTheFirstOtherCharacter)
{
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
    EXPECT_EQ(ValidationMessageText(QStringLiteral("Причина"), 12, 345),
              QStringLiteral("При проверке на валидность выявлена ошибка:\r\nПричина\r\n(строка: 12, символ: 345)"));
}
