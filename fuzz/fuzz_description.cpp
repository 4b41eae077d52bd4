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
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Keeps what a load shows, so that two loads can be compared.
class KeptMessages : public UserMessages
{
public:
    void showError(const QString &caption, const QString &text) override { shown << caption + text; }
    void showInformation(const QString &caption, const QString &text) override { shown << caption + text; }
    void showWarning(const QString &caption, const QString &text) override { shown << caption + text; }
    void showPlain(const QString &caption, const QString &text) override { shown << caption + text; }

    QStringList shown;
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
};

struct Load
{
    LoadedDescription loaded;
    QStringList shown;
};

Load load(const QString &path, DescriptionLoader::Options options)
{
    KeptMessages messages;
    options.messages = &messages;
    Load result{DescriptionLoader::load(path, options), {}};
    result.shown = messages.shown;
    return result;
}

bool sameValidation(const std::optional<ValidationResult> &a, const std::optional<ValidationResult> &b)
{
    return a.has_value() == b.has_value() && (!a || (a->status == b->status && a->message == b->message));
}

// The whole tree's read of the same file with the same options gives what the one pass gave.
bool sameAsTheWholeTree(const QString &path, const DescriptionLoader::Options &options, const Load &onePass)
{
    DescriptionLoader::Options whole = options;
    whole.onePass = false;
    const Load tree = load(path, whole);
    const LoadedDescription &a = onePass.loaded;
    const LoadedDescription &b = tree.loaded;
    return a.ok() == b.ok() && a.errorText() == b.errorText() && onePass.shown == tree.shown
        && sameValidation(a.validation, b.validation) && a.schemaFileName == b.schemaFileName && a.model == b.model;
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
    options.validator = &harness.validator;
    options.programDirectory = QStringLiteral(GEOLREP_SCHEMA_DIR);
    const Load validated = load(harness.path, options);
    DescriptionLoader::Options unvalidated = options;
    unvalidated.skipValidation = true;
    if (!sameAsTheWholeTree(harness.path, options, validated)
        || !sameAsTheWholeTree(harness.path, unvalidated, load(harness.path, unvalidated)))
        std::abort();
    const LoadedDescription &loaded = validated.loaded;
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
