#include "check/schemavalidator.h"
#include "checkfixtures.h"
#include "testsupport.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace CheckFixtures;

namespace {

// One invalid description: a change to the valid one, where the offending
// element starts, and the Russian text the user must see.
struct InvalidCase
{
    const char *name;
    QByteArray from;
    QByteArray to;
    QByteArray marker;   // start of the offending element's tag in the changed text
    QString reason;      // translated reason
    QString libxmlWords; // what xmllint says about the same document
    QByteArray anchor;   // the change is made after the first occurrence of this, when given
};

void PrintTo(const InvalidCase &c, std::ostream *os)
{
    *os << c.name;
}

QByteArray applyChange(const QByteArray &valid, const InvalidCase &c)
{
    if (c.anchor.isEmpty())
        return replaceFirst(valid, c.from, c.to);
    const qsizetype anchorAt = valid.indexOf(c.anchor);
    EXPECT_GE(anchorAt, 0) << c.anchor.toStdString();
    return valid.left(anchorAt) + replaceFirst(valid.mid(anchorAt), c.from, c.to);
}

QString framed(const QString &reason, const Place &place)
{
    return QStringLiteral("При проверке на валидность выявлена ошибка:\r\n") + reason
        + QStringLiteral("\r\n(строка: %1, символ: %2)").arg(place.line).arg(place.column);
}

const QString kOrderText = QStringLiteral("Порядок (наличие) элементов не соответствует схеме,\r\nожидаются элементы: ");
const QString kEmptyText = QStringLiteral("Элемент не может быть пустым в соответствии со схемой\r\n(элемент: ");

const InvalidCase kCases[] = {
    {"ElementDatatype", "<DirSize>20480</DirSize>", "<DirSize>много</DirSize>", "<DirSize>",
     QStringLiteral("Недопустимое значение элемента \"Размер директории (КБайт)\""),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"ElementRange", "<TechnolOper>2</TechnolOper>", "<TechnolOper>9</TechnolOper>", "<TechnolOper>",
     QStringLiteral("Недопустимое значение элемента \"Технол. операция\""),
     QStringLiteral("[facet 'maxInclusive']"), {}},
    {"ElementPattern", "<DateReceipt>2013-06-10</DateReceipt>", "<DateReceipt>10.06.2013</DateReceipt>",
     "<DateReceipt>", QStringLiteral("Недопустимое значение элемента \"Дата поступления в Кварцхран\""),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"BeginPageAttributeNamesEnclosingLink", "line=\"A1:C4\"", "line=\"\"", "<BeginPage line=\"\"",
     QStringLiteral("Недопустимое значение атрибута \"Позиция на странице (строка, символ или ячейка)\" "
                    "(элемент: \"Титульный лист*\")"),
     QStringLiteral("[facet 'minLength']"), {}},
    {"BeginPageAttributeInSection", "line=\"A1:C4\"", "line=\"\"", "<BeginPage line=\"\"",
     QStringLiteral("Недопустимое значение атрибута \"Позиция на странице (строка, символ или ячейка)\" "
                    "(элемент: \"Строка раздела основной части\")"),
     QStringLiteral("[facet 'minLength']"), "<SectionLink"},
    {"OtherElementAttributeNamesElementUnquoted", "SheetsAll=\"12\"", "SheetsAll=\"x\"",
     "<NumberOfSheets SheetsAll=\"x\"",
     QStringLiteral("Недопустимое значение атрибута \"Листов\" (элемент: Количество листов)"),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"AttributeWithUnderscoreKeepsWholeName", "doc_date=\"2004-03-17\"", "doc_date=\"17.03.2004\"",
     "<OfficialPerson",
     QStringLiteral("Недопустимое значение атрибута \"Дата выдачи\" (элемент: Контактное лицо)"),
     QStringLiteral("is not a valid value of the atomic type"), {}},
    {"UnexpectedElement", "</ReportTitle>", "</ReportTitle><Bogus/>", "<Bogus/>",
     kOrderText + QStringLiteral("\"Дата высылки в Кварцхран\", \"Дата поступления в Кварцхран\", \"Входящий номер\", "
                                 "\"Описание единицы хранения\", \"Каталогизация осуществлена\""),
     QStringLiteral("This element is not expected."), {}},
    // Nothing may follow: there is no list to name, so libxml2's words stand.
    {"UnexpectedElementWhereNothingMayFollow", "<LimitingAccess>1</LimitingAccess>",
     "<LimitingAccess>1</LimitingAccess><Bogus/>", "<Bogus/>",
     QStringLiteral("Element 'Bogus': This element is not expected."), QStringLiteral("This element is not expected."),
     {}},
    {"MissingChildElement", "<LimitingAccess>1</LimitingAccess>", "", "<ReportData>",
     kOrderText + QStringLiteral("\"Степень секретности\""), QStringLiteral("Missing child element(s)."), {}},
    {"EmptyElement", "<ReportTitle>Отчёт о поисковых работах на золото в бассейне р. Кия</ReportTitle>",
     "<ReportTitle></ReportTitle>", "<ReportTitle>", kEmptyText + QStringLiteral("\"Заголовок отчета\")"),
     QStringLiteral("[facet 'minLength']"), {}},
    {"EmptyElementWithHyphenIsCutBeforeLookup", "<E-Mail>mail0.зак@example.ru</E-Mail>", "<E-Mail></E-Mail>",
     "<E-Mail></E-Mail>", kEmptyText + QStringLiteral("\"E\")"), QStringLiteral("[facet 'minLength']"), {}},
    {"UndeclaredAttribute", "<ReportTitle>", "<ReportTitle bogus=\"1\">", "<ReportTitle",
     QStringLiteral("Атрибут \"bogus\" не определен в схеме\r\n(элемент: \"Заголовок отчета\")"),
     QStringLiteral("The attribute 'bogus' is not allowed."), {}},
    {"AttributeDeclaredElsewhere", "<Catalogization>", "<Catalogization level=\"1\">", "<Catalogization",
     QStringLiteral("Атрибут \"Уровень вложенности\" не определен в схеме\r\n(элемент: \"Каталогизация осуществлена\")"),
     QStringLiteral("The attribute 'level' is not allowed."), {}},
    {"MissingRequiredAttribute", " shortname=\"АО «Геолком» зак\"", "", "<OrgCustomer",
     QStringLiteral("Обязательный атрибут \"Краткое наименование\" отсутствует\r\n(элемент: \"Организация заказчик\")"),
     QStringLiteral("The attribute 'shortname' is required but missing."), {}},
    {"MissingRequiredAttributeWithUnderscore", " doc_date=\"2004-03-17\"", "", "<OfficialPerson",
     QStringLiteral("Обязательный атрибут \"Дата выдачи\" отсутствует\r\n(элемент: \"Контактное лицо\")"),
     QStringLiteral("The attribute 'doc_date' is required but missing."), {}},
    {"UnknownReasonShownAsLibxmlWrites", "<BlockTechnolInf>", "<BlockTechnolInf>лишний текст", "<BlockTechnolInf>",
     QStringLiteral("Element 'BlockTechnolInf': Character content other than whitespace is not allowed because "
                    "the content type is 'element-only'."),
     QStringLiteral("Character content other than whitespace is not allowed"), {}},
};

class InvalidDescription : public testing::TestWithParam<InvalidCase>
{
};

struct XmllintError
{
    int line = 0;
    QString message;
};

// The first error xmllint reports for the file against our schema.
XmllintError xmllintFirstError(const QString &path)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schemaPath(), path});
    EXPECT_TRUE(xmllint.waitForFinished(30000));
    const QString output = QString::fromUtf8(xmllint.readAllStandardError());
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
    const QByteArray invalid = applyChange(validDescription(true), c);
    const Place place = placeOf(invalid, c.marker);

    SchemaValidator validator;
    const ValidationResult result = validator.validate(parseDescription(invalid), schemaPath());
    EXPECT_EQ(result.status, ValidationResult::Status::Invalid);
    EXPECT_EQ(result.message.toStdString(), framed(c.reason, place).toStdString());
    EXPECT_EQ(result.line, place.line);
    EXPECT_EQ(result.column, place.column);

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

INSTANTIATE_TEST_SUITE_P(EveryRule, InvalidDescription, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<InvalidCase> &info) { return std::string(info.param.name); });

TEST(SchemaValidator, ValidDescriptionGivesNoMessage)
{
    SchemaValidator validator;
    for (bool indented : {false, true}) {
        const ValidationResult result = validator.validate(parseDescription(validDescription(indented)), schemaPath());
        EXPECT_EQ(result.status, ValidationResult::Status::Valid);
        EXPECT_TRUE(result.message.isEmpty()) << result.message.toStdString();
    }
}

TEST(SchemaValidator, OnlyTheFirstErrorIsShown)
{
    QByteArray invalid = replaceFirst(validDescription(true), "<ReportTitle>", "<ReportTitle bogus=\"1\">");
    invalid = replaceFirst(invalid, "<DirSize>20480</DirSize>", "<DirSize>x</DirSize>");
    SchemaValidator validator;
    const ValidationResult result = validator.validate(parseDescription(invalid), schemaPath());
    EXPECT_TRUE(result.message.contains(QStringLiteral("Атрибут \"bogus\""))) << result.message.toStdString();
    EXPECT_FALSE(result.message.contains(QStringLiteral("Размер директории")));
}

TEST(SchemaValidator, SchemaThatCannotBeUsedIsReportedAsSuch)
{
    QTemporaryDir dir;
    const QString brokenXml = dir.filePath(QStringLiteral("broken.xsd"));
    TestSupport::writeFile(brokenXml, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element");
    const QString notASchema = dir.filePath(QStringLiteral("other.xsd"));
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
        EXPECT_FALSE(result.message.isEmpty()) << schema.toStdString();
        EXPECT_TRUE(result.message.contains(named)) << result.message.toStdString();
    }
}

TEST(SchemaValidator, ChangedSchemaFileIsCompiledAgain)
{
    QTemporaryDir dir;
    const QString schema = dir.filePath(QStringLiteral("GeolRep7.xsd"));
    TestSupport::writeFile(schema, TestSupport::readFile(schemaPath()));
    const DescriptionDocument description = parseDescription(validDescription(false));
    SchemaValidator validator;
    ASSERT_EQ(validator.validate(description, schema).status, ValidationResult::Status::Valid);

    TestSupport::writeFile(schema, "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">"
                                   "<xs:element name=\"Other\"/></xs:schema>");
    const ValidationResult result = validator.validate(description, schema);
    EXPECT_EQ(result.status, ValidationResult::Status::Invalid);
    EXPECT_TRUE(result.message.contains(QStringLiteral("No matching global declaration"))) << result.message.toStdString();
}
