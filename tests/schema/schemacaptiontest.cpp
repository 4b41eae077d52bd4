/*
 * Holds the installed schema to the caption rule the program relies on, comparing each name's
 * leading annotation with names taken from elsewhere in the program. The names come from the
 * compiled-in skeleton, from the questions DescriptionWriter asks when one value is emptied in a
 * full model, from the required Group sections of ServiceCatalogue, and from fixed editor labels.
 * Each test parses the schema afresh through SchemaCheck. The last test checks FieldCatalogue
 * against the skeleton, against its own caption fields, and against the member pointer type each
 * field kind needs.
 */
#include "schemacheck.h"
#include "testdoubles.h"
#include "testsupport.h"

#include "model/fieldcatalogue.h"
#include "model/servicecatalogue.h"
#include "xml/descriptionskeleton.h"
#include "xml/descriptionwriter.h"

#include <QSet>

#include <functional>

#include <gtest/gtest.h>

// The program names an element or attribute by the annotation of the first
// schema node whose name attribute equals it; these tests hold the schema to that.

namespace {

// Binds the prefix for the queries that name xs: elements; the caption look-up needs no binding
// because it matches any element.
const XmlDocument::Namespaces SchemaNamespace = {{QStringLiteral("xs"), QStringLiteral("http://www.w3.org/2001/XMLSchema")}};

XmlDocument parsedSchema()
{
    XmlParseResult parsed = XmlDocument::parseFile(SchemaCheck::schemaPath());
    // A parse failure is recorded without stopping the test, and the caller gets whatever document
    // came back.
    EXPECT_TRUE(parsed.ok()) << parsed.message.toStdString();
    return std::move(parsed.document);
}

// The first node carrying the name, as the caption look-up finds it.
XmlNode firstNamed(const XmlDocument &schema, const QString &name)
{
    // Any element with that name attribute counts, a declaration or a type alike; the first entry
    // of the list that select returns is used, and no match gives a null node.
    const QList<XmlNode> found = schema.select(QStringLiteral(".//*[@name=\"%1\"]").arg(name));
    return found.isEmpty() ? XmlNode() : found.first();
}

// The text of the declaration's annotation, required to be its very first child.
QString leadingAnnotation(XmlNode declaration)
{
    // Any other first child, or an annotation that does not start with xs:documentation, gives an
    // empty string, which the tests count as no caption.
    const XmlNode annotation = declaration.firstChild();
    if (annotation.qualifiedName() != QStringLiteral("xs:annotation"))
        return {};
    const XmlNode documentation = annotation.firstChild();
    if (documentation.qualifiedName() != QStringLiteral("xs:documentation"))
        return {};
    // The caption is the value of the documentation's first child, that is, its text.
    return documentation.firstChild().value();
}

QString caption(const XmlDocument &schema, const QString &name)
{
    return leadingAnnotation(firstNamed(schema, name));
}

// Element and attribute names of the skeleton, without the namespace attributes.
QSet<QString> skeletonNames()
{
    const XmlParseResult skeleton = XmlDocument::parse(QByteArray(DescriptionSkeleton));
    EXPECT_TRUE(skeleton.ok());
    QSet<QString> names;
    for (const XmlNode &element : skeleton.document.select(QStringLiteral("//*"))) {
        names.insert(element.name());
        for (XmlNode attribute = element.firstAttribute(); attribute; attribute = attribute.nextSibling()) {
            // Prefixed attributes are skipped, which leaves out the namespace attributes; the rest
            // go in by their local name.
            if (attribute.qualifiedName().contains(QLatin1Char(':')))
                continue;
            names.insert(attribute.name());
        }
    }
    return names;
}

}

TEST(SchemaCaptions, EverySkeletonNameHasACaptionOnItsFirstDeclaration)
{
    const XmlDocument schema = parsedSchema();
    const QSet<QString> names = skeletonNames();
    // Requiring more than 100 names stops the loop from passing on a nearly empty skeleton.
    ASSERT_GT(names.size(), 100);
    for (const QString &name : names) {
        const XmlNode declaration = firstNamed(schema, name);
        ASSERT_TRUE(declaration) << "not declared: " << name.toStdString();
        const QString kind = declaration.qualifiedName();
        // Otherwise a type, or any other node with the same name, would be where the caption is
        // read from.
        EXPECT_TRUE(kind == QStringLiteral("xs:element") || kind == QStringLiteral("xs:attribute"))
            << name.toStdString() << " is first found on " << kind.toStdString();
        EXPECT_FALSE(leadingAnnotation(declaration).trimmed().isEmpty()) << "no caption: " << name.toStdString();
    }
}

TEST(SchemaCaptions, EveryDeclarationStartsWithItsCaptionAndNoTypeSharesAName)
{
    const XmlDocument schema = parsedSchema();
    // Every named element and attribute declaration, wherever it sits, must open with a caption,
    // not only the first one for each name.
    const QList<XmlNode> declarations = schema.select(QStringLiteral("//xs:element[@name] | //xs:attribute[@name]"), {}, SchemaNamespace);
    ASSERT_GT(declarations.size(), 100);
    QSet<QString> declared;
    for (const XmlNode &declaration : declarations) {
        declared.insert(declaration.attribute("name"));
        EXPECT_FALSE(leadingAnnotation(declaration).trimmed().isEmpty())
            << "declaration of " << declaration.attribute("name").toStdString() << " on line " << declaration.line();
    }
    for (const XmlNode &type : schema.select(QStringLiteral("//xs:complexType[@name] | //xs:simpleType[@name]"), {}, SchemaNamespace)) {
        // A named type that shares a declared name could come first and capture the caption
        // look-up; the Type suffix keeps type names apart from the names used in descriptions.
        EXPECT_FALSE(declared.contains(type.attribute("name"))) << type.attribute("name").toStdString();
        EXPECT_TRUE(type.attribute("name").endsWith(QStringLiteral("Type"))) << type.attribute("name").toStdString();
    }
}

// Names used in several places show the caption of the place users meet first.
TEST(SchemaCaptions, SharedNamesTakeTheCaptionOfTheirFirstUse)
{
    const XmlDocument schema = parsedSchema();
    // These names are declared in several places; the expected texts are those of the first
    // declaration the look-up finds.
    EXPECT_EQ(caption(schema, QStringLiteral("pagenum")), QStringLiteral("Номер страницы"));
    EXPECT_EQ(caption(schema, QStringLiteral("inn")), QStringLiteral("ИНН"));
    EXPECT_EQ(caption(schema, QStringLiteral("Address")), QStringLiteral("Адрес"));
    EXPECT_EQ(caption(schema, QStringLiteral("Section")), QStringLiteral("Раздел основной части"));
}

// A value the writer asks about must be named the same way when the schema
// rejects it: the writer's field name and the schema caption agree.
TEST(SchemaCaptions, MatchTheWritersNamesForMissingValues)
{
    // name is the element whose caption must match the question; clear empties one value of the
    // model; acceptance writes in acceptance mode, for values the writer asks about in that mode.
    struct Case
    {
        const char *name;
        std::function<void(TERModelType &)> clear;
        bool acceptance = false;
    };
    const QList<Case> cases = {
        {"ReportTitle", [](TERModelType &m) { m.vRepTitle.clear(); }},
        {"DateReceipt", [](TERModelType &m) { m.vDatPKLN = {}; }, true},
        {"IncomingNumber", [](TERModelType &m) { m.vInNumDoc.clear(); }, true},
        {"InventoryNum", [](TERModelType &m) { m.vInvNumber.clear(); }, true},
        {"DirSize", [](TERModelType &m) { m.vDirSize = 0; }},
        {"BeginYear", [](TERModelType &m) { m.vYearBW.clear(); }},
        {"SourceFinancing", [](TERModelType &m) { m.vFin.clear(); }},
        {"TypeWork", [](TERModelType &m) { m.vVid.clear(); }},
        {"IntendedPurpose", [](TERModelType &m) { m.vCelNazn.clear(); }},
        {"ProtocolReserves", [](TERModelType &m) { m.vProtZap.clear(); }},
        {"LicNum", [](TERModelType &m) { m.vLicNum.clear(); }},
        {"SubjectSec", [](TERModelType &m) { m.vPredmRaz.clear(); }},
        {"WorkMethods", [](TERModelType &m) { m.vMetRab.clear(); }},
        {"GeographicEntity", [](TERModelType &m) { m.vGeog.clear(); }},
        {"NomenSheets", [](TERModelType &m) { m.vNomLists.clear(); }},
        {"CompilingYear", [](TERModelType &m) { m.vYearCreateDoc.clear(); }},
        {"CompilingPlace", [](TERModelType &m) { m.vPlaceCreateDoc.clear(); }},
    };
    const XmlDocument schema = parsedSchema();
    for (const Case &c : cases) {
        // Each case starts from a full model, so exactly one question is expected: the one caused
        // by the cleared value, worded as the schema caption.
        TERModelType model = TestSupport::fullModel();
        c.clear(model);
        RecordingPrompt yes;
        DescriptionWriter(model, c.acceptance, &yes).build();
        ASSERT_EQ(yes.asked.size(), 1) << c.name;
        EXPECT_EQ(caption(schema, QString::fromUtf8(c.name)), yes.asked.first()) << c.name;
    }
}

// Required service elements: the writer names a row without a file by its caption.
TEST(SchemaCaptions, MatchTheCaptionsOfRequiredServiceRows)
{
    const XmlDocument schema = parsedSchema();
    int checked = 0;
    for (const ServiceSection &section : ServiceCatalogue()) {
        // Only required sections written with the Group rule are checked; every other section is
        // skipped before a model is built.
        if (!section.required || section.rule != ServiceWriteRule::Group)
            continue;
        TERModelType model = TestSupport::fullModel();
        for (TSectType &row : model.vMainEls) {
            // Clearing the file of the service row captioned like the section leaves that row
            // without a file, which the writer must ask about.
            if (row.vServ && row.vText == section.caption)
                row.vFilePath.clear();
        }
        RecordingPrompt yes;
        DescriptionWriter(model, false, &yes).build();
        ASSERT_EQ(yes.asked.size(), 1) << section.element.toStdString();
        EXPECT_EQ(caption(schema, section.element), yes.asked.first()) << section.element.toStdString();
        ++checked;
    }
    // Pins the number of required Group sections, so a change in how many the catalogue holds
    // shows up here.
    EXPECT_EQ(checked, 13);
}

// Names the user meets beside the editors: the label or column title of the
// editor, its lines joined and its mandatory mark dropped.
TEST(SchemaCaptions, TakeTheLabelsOfTheEditors)
{
    const struct
    {
        const char *name;
        const char *caption;
    } cases[] = {
        {"OrgPerformerUnit", "Подразделение орг. исполнителя"},
        {"OrdinalNumber", "№ п/п"},
        {"UnitKind", "Тип ед. хранения"},
        {"SheetsAll", "Листов"},
        {"IncludingImages", "в т.ч. рисунков"},
        {"GraphicAppAll", "Граф. приложений"},
        {"IncludingSecret", "в т.ч. секретных"},
        {"TextAppAll", "Текст. приложений"},
        {"TechnolOper", "Технол. операция"},
        {"RepDirPath", "Путь к директории в томе"},
        {"Completeness", "Вид эл. отчета"},
        {"TechnolStageVer", "Версия эл. отчета"},
        {"DateOfAssigInvNum", "Дата присв. инв.№ КЛН"},
        {"InventoryNumT", "Инв.№ ТГФ"},
        {"TGFName", "Геолфонд"},
        {"RegNum", "Номер гос. регистрации"},
        {"LimitingAccess", "Степень секретности"},
        {"organization_string", "Описание"},
        {"shortname", "Краткое наименование"},
        {"doc_date", "Дата выдачи"},
        {"rank", "Должность, звание"},
        {"nontypical", "Дополнительные сведения"},
        {"CommentKind", "Тип извещения"},
        {"Comment", "Замечание"},
        {"PhoneNum", "Телефон"},
        {"PhoneKind", "Тип"},
    };
    const XmlDocument schema = parsedSchema();
    for (const auto &c : cases)
        EXPECT_EQ(caption(schema, QString::fromUtf8(c.name)), QString::fromUtf8(c.caption)) << c.name;
}

// Each field of the catalogue lies where the writer fills it (one that is never
// written is not in the skeleton), and names itself wherever it can be reported as missing.
TEST(FieldCatalogue, FieldsLieInTheSkeletonAndAreNamedWhereTheyAreReported)
{
    const XmlParseResult skeleton = XmlDocument::parse(QByteArray(DescriptionSkeleton));
    ASSERT_TRUE(skeleton.ok());
    for (const DescriptionField &field : FieldCatalogue()) {
        // Names the field in messages: the element, plus @ and the attribute for attribute fields,
        // so element Authors with attribute rank gives Authors@rank.
        const std::string name = std::string(field.element) + (field.attribute ? std::string("@") + field.attribute : "");
        const QList<XmlNode> elements = skeleton.document.elementsByTagName(field.element);
        // A field that is never written must be absent from the skeleton; any other field must be
        // present, with its attribute on the first matching element.
        if (field.presence == FieldPresence::NeverWritten) {
            EXPECT_TRUE(elements.isEmpty()) << name;
        } else {
            ASSERT_FALSE(elements.isEmpty()) << name;
            if (field.attribute) {
                EXPECT_TRUE(elements.first().hasAttribute(field.attribute)) << name;
            }
        }
        const bool asked = field.presence == FieldPresence::Required || field.presence == FieldPresence::RequiredInAcceptance;
        // A field has a writer caption exactly when it is required in one of the two modes, and a
        // statement caption exactly when it is ever checked.
        EXPECT_EQ(asked, !field.writerCaption.isEmpty()) << name;
        EXPECT_EQ(field.check != StatementCheck::Never, !field.statementCaption.isEmpty()) << name;

        using M = TERModelType;
        // Each kind must point at a model member of the matching type; the collection kinds hold
        // no member pointer at all.
        switch (field.kind) {
        case FieldKind::Text:
            EXPECT_TRUE(std::holds_alternative<QString M::*>(field.member)) << name;
            break;
        case FieldKind::Date:
        case FieldKind::IntakeDate:
            EXPECT_TRUE(std::holds_alternative<DateEntry M::*>(field.member)) << name;
            break;
        case FieldKind::Size:
        case FieldKind::ListIndex:
            EXPECT_TRUE(std::holds_alternative<int M::*>(field.member)) << name;
            break;
        case FieldKind::Boolean:
            EXPECT_TRUE(std::holds_alternative<bool M::*>(field.member)) << name;
            break;
        case FieldKind::StorageUnits:
        case FieldKind::Notices:
        case FieldKind::Parties:
            EXPECT_TRUE(std::holds_alternative<std::monostate>(field.member)) << name;
            break;
        }
    }
}
