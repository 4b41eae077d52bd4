#include "check/schemavalidator.h"
#include "checkfixtures.h"
#include "testdoubles.h"
#include "testsupport.h"
#include "xml/descriptionloader.h"
#include "xml/descriptionwriter.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

namespace {

// The real validation, but no compiled schema to give: every load reads the whole tree.
class TreeOnlyValidator : public DescriptionValidator
{
public:
    ValidationResult validate(const DescriptionDocument &description, const QString &schemaPath) override
    {
        return m_validator.validate(description, schemaPath);
    }

private:
    SchemaValidator m_validator;
};

struct Load
{
    LoadedDescription loaded;
    QStringList shown;
};

Load load(const QString &path, DescriptionValidator &validator, bool levelsOnly)
{
    RecordingMessages messages;
    DescriptionLoader::Options options;
    options.messages = &messages;
    options.validator = &validator;
    options.levelsOnly = levelsOnly;
    options.programDirectory = TestSupport::binDir();
    Load result{DescriptionLoader::load(path, options), messages.shown};
    return result;
}

QString rowsText(const QList<TSectType> &rows)
{
    QString text;
    for (const TSectType &row : rows) {
        text += QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9\n")
                    .arg(row.vLevel)
                    .arg(row.vTitle)
                    .arg(row.vServ)
                    .arg(row.vText, row.vSectNum, row.vPageNum, row.vFilePath, row.vFilePage, row.vAddress);
    }
    return text;
}

QByteArray written(const TERModelType &model)
{
    RecordingPrompt yes;
    return DescriptionWriter(model, true, &yes).build().toUtf8();
}

// Whatever path a load takes, its outcome is the whole tree's.
void expectSameLoad(const QString &path, bool levelsOnly, bool &streamed)
{
    SchemaValidator validator;
    TreeOnlyValidator treeOnly;
    const Load stream = load(path, validator, levelsOnly);
    const Load tree = load(path, treeOnly, levelsOnly);
    SCOPED_TRACE(QFileInfo(path).fileName().toStdString() + (levelsOnly ? " (levels only)" : ""));
    ASSERT_FALSE(tree.loaded.streamed);
    streamed = stream.loaded.streamed;
    EXPECT_EQ(stream.loaded.ok(), tree.loaded.ok());
    EXPECT_EQ(stream.loaded.errorText(), tree.loaded.errorText());
    EXPECT_EQ(stream.shown, tree.shown);
    EXPECT_EQ(stream.loaded.schemaFileName, tree.loaded.schemaFileName);
    ASSERT_EQ(stream.loaded.validation.has_value(), tree.loaded.validation.has_value());
    if (tree.loaded.validation) {
        EXPECT_EQ(stream.loaded.validation->status, tree.loaded.validation->status);
        EXPECT_EQ(stream.loaded.validation->message, tree.loaded.validation->message);
    }
    if (!tree.loaded.ok())
        return;
    EXPECT_EQ(rowsText(stream.loaded.model.vMainEls).toStdString(), rowsText(tree.loaded.model.vMainEls).toStdString());
    EXPECT_EQ(rowsText(stream.loaded.model.vIlls).toStdString(), rowsText(tree.loaded.model.vIlls).toStdString());
    EXPECT_EQ(rowsText(stream.loaded.model.vTabls).toStdString(), rowsText(tree.loaded.model.vTabls).toStdString());
    EXPECT_EQ(written(stream.loaded.model).toStdString(), written(tree.loaded.model).toStdString());
}

// The same description saved by libxml2 in another encoding.
QByteArray encoded(const QByteArray &bytes, const char *encoding)
{
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, 0);
    xmlChar *out = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &out, &size, encoding);
    QByteArray result(reinterpret_cast<const char *>(out), size);
    xmlFree(out);
    xmlFreeDoc(doc);
    return result;
}

}

TEST(StreamedLoadTest, EveryCorpusDescriptionLoadsAsTheWholeTreeLoadsIt)
{
    const QDir corpus(TestSupport::sourceDir() + QStringLiteral("/tests/data/descriptions"));
    QStringList streamed;
    for (const QString &name : corpus.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name)) {
        for (const bool levelsOnly : {false, true}) {
            bool wasStreamed = false;
            expectSameLoad(corpus.filePath(name), levelsOnly, wasStreamed);
            if (wasStreamed && !levelsOnly)
                streamed << name;
        }
    }
    // The valid descriptions take the one pass, whatever their layout; the others, and those
    // whose schema the program does not take, are read as a whole to be told about.
    EXPECT_EQ(streamed, QStringList({QStringLiteral("acceptance.xml"), QStringLiteral("empty-lists.xml"),
                                     QStringLiteral("missing-files.xml"), QStringLiteral("pretty.xml"),
                                     QStringLiteral("sample.xml")}));
}

// Valid descriptions with what the corpus does not show.
TEST(StreamedLoadTest, ValidVariantsLoadAsTheWholeTreeLoadsThem)
{
    const QByteArray sample = TestSupport::readFile(TestSupport::sourceDir() + QStringLiteral("/tests/data/descriptions/sample.xml"));
    struct Variant
    {
        const char *name;
        QByteArray bytes;
        bool streamed;
    };
    const QByteArray header = "<Header ";
    const Variant variants[] = {
        {"windows-1251", encoded(sample, "windows-1251"), true},
        {"a row deeper than the lists show", CheckFixtures::replaceFirst(sample, "<SectionLink level=\"1\"", "<SectionLink level=\"6\""), true},
        {"a document type", CheckFixtures::replaceFirst(sample, header, "<!DOCTYPE Header []>" + header), false},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Variant &variant : variants) {
        const QString path = dir.filePath(QLatin1String(variant.name) + QStringLiteral(".xml"));
        TestSupport::writeFile(path, variant.bytes);
        bool streamed = false;
        expectSameLoad(path, false, streamed);
        EXPECT_EQ(streamed, variant.streamed) << variant.name;
    }
}
