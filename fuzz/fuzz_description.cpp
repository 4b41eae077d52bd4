// The description reader from bytes: the parse, the schema validation with its Russian
// message, the fields and lists, and the error statement over what was read.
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
