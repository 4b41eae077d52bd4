// Whether an office window's title names a file: the input is "title\nfile name".
#include "office/officewindows.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdlib>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype split = bytes.indexOf('\n');
    const QString title = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    const QString fileName = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));
    OfficeWindows::TitleMatchesFile(title, fileName);
    // A window titled after a plain file name always names that file.
    const bool plain = !fileName.isEmpty() && fileName == fileName.trimmed() && !fileName.contains(QLatin1Char('/'))
        && !fileName.contains(QLatin1Char('\\'))
        && !fileName.contains(QLatin1Char('[')) && !fileName.contains(QStringLiteral("- "));
    if (plain && !OfficeWindows::TitleMatchesFile(fileName + QStringLiteral(" - LibreOffice Writer"), fileName))
        std::abort();
    return 0;
}
