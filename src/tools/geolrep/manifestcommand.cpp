/*
 * Implements manifest: without --verify it writes the manifest file into the given folder and
 * reports how many files it lists; with --verify it compares the folder against that manifest and
 * lists each added, missing and changed path.
 */
#include "checkcommands.h"

#include "check/reportmanifest.h"
#include "commandarguments.h"

// Writes the report folder's manifest, or compares the folder with it, for intake staff.
int runManifest(const QStringList &arguments)
{
    const std::optional<CommandArguments> parsed = CommandArguments::parse(arguments, {QStringLiteral("verify")}, 1, 1);
    if (!parsed) {
        standardError() << "Использование: geolrep manifest ПАПКА\n"
                           "               geolrep manifest --verify ПАПКА"
                        << Qt::endl;
        return 2;
    }
    const QString folder = parsed->positional.first();
    if (!parsed->isSet(QStringLiteral("verify"))) {
        const ReportManifest::WriteResult written = ReportManifest::write(folder);
        if (!written.written) {
            standardError() << written.message << Qt::endl;
            return 2;
        }
        standardOutput() << "Опись записана: " << ReportManifest::fileName() << ", файлов: " << written.files << Qt::endl;
        return 0;
    }
    const ReportManifest::VerifyResult verified = ReportManifest::verify(folder);
    // Only the Unreadable outcome is treated as an error with status 2; differences are ordinary
    // results printed on standard output.
    if (verified.outcome == ReportManifest::VerifyResult::Outcome::Unreadable) {
        standardError() << verified.message << Qt::endl;
        return 2;
    }
    // Groups print in a fixed order: added, then missing, then changed.
    for (const QString &path : verified.added)
        standardOutput() << "добавлен: " << path << '\n';
    for (const QString &path : verified.missing)
        standardOutput() << "отсутствует: " << path << '\n';
    for (const QString &path : verified.changed)
        standardOutput() << "изменен: " << path << '\n';
    if (verified.outcome == ReportManifest::VerifyResult::Outcome::Equal)
        standardOutput() << "Состав отчета совпадает с описью" << '\n';
    standardOutput().flush();
    // Status 0 only when the folder equals the manifest and 1 for any other outcome reaching here,
    // while errors above gave 2.
    return verified.outcome == ReportManifest::VerifyResult::Outcome::Equal ? 0 : 1;
}
