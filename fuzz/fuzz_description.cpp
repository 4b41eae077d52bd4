// The description reader from bytes: the parse, the schema validation with its Russian
// message, the fields and lists, and the error statement over what was read. The one-pass
// read and the whole tree's must agree on every input, validated or not.
#include "check/errorstatement.h"
#include "check/schemavalidator.h"
#include "services/usermessages.h"
#include "xml/descriptionloader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class SilentMessages : public UserMessages
{
public:
    void showError(const QString &, const QString &) override {}
    void showInformation(const QString &, const QString &) override {}
    void showWarning(const QString &, const QString &) override {}
    void showPlain(const QString &, const QString &) override {}
};

QString scratchTemplate()
{
    // In memory where there is a tmpfs: every input is written as a file.
    const QString shared = QStringLiteral("/dev/shm");
    return QFileInfo(shared).isDir() && QFileInfo(shared).isWritable() ? shared + QStringLiteral("/geolrep-fuzz-XXXXXX")
                                                                         : QString();
}

struct Harness
{
    QTemporaryDir directory = scratchTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(scratchTemplate());
    QString path = directory.filePath(QStringLiteral("description.xml"));
    SchemaValidator validator; // one per process, as in the tools
    SilentMessages messages;
};

// The whole tree's read of the same file with the same options gives what the one pass gave.
bool sameAsTheWholeTree(const QString &path, const LoadedDescription &loaded, DescriptionLoader::Options options)
{
    options.onePass = false;
    const LoadedDescription tree = DescriptionLoader::load(path, options);
    return loaded.ok() == tree.ok() && loaded.errorText() == tree.errorText() && loaded.model == tree.model;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Harness harness;
    {
        QFile file(harness.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    DescriptionLoader::Options options;
    options.messages = &harness.messages;
    options.validator = &harness.validator;
    options.programDirectory = QStringLiteral(GEOLREP_SCHEMA_DIR);
    const LoadedDescription loaded = DescriptionLoader::load(harness.path, options);
    DescriptionLoader::Options unvalidated = options;
    unvalidated.skipValidation = true;
    if (!sameAsTheWholeTree(harness.path, loaded, options)
        || !sameAsTheWholeTree(harness.path, DescriptionLoader::load(harness.path, unvalidated), unvalidated))
        std::abort();
    if (!loaded.ok())
        return 0;
    for (const bool acceptance : {false, true}) {
        ErrorStatement::Input input;
        input.acceptanceMode = acceptance;
        input.descriptionDirectory = harness.directory.path();
        ErrorStatement::run(loaded.model, input);
    }
    return 0;
}
