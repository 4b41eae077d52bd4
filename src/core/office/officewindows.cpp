/*
 * Maps a file to the window class of the office component that shows it. Decides whether a window
 * title names a given file by cutting the title's suffixes and any directory part.
 */
#include "office/officewindows.h"

#include "model/reportfilekinds.h"

#include <QStringList>

namespace OfficeWindows {

namespace {

QString extensionOf(const QString &fileName)
{
    // The extension keeps its dot: "a.b.odt" gives ".odt"; a name without a dot gives an empty
    // string.
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

}

QString windowClassFor(const QString &fileName)
{
    switch (ReportFileKinds::officeWindowFor(fileName)) {
    case ReportFileKinds::OfficeWindow::Writer: return writerClass();
    case ReportFileKinds::OfficeWindow::Calc: return calcClass();
    case ReportFileKinds::OfficeWindow::None: break;
    }
    return {};
}

bool TitleMatchesFile(const QString &title, const QString &fileName)
{
    QString name = title;
    const QStringList cuts = {QStringLiteral("[Режим"), QStringLiteral("[Compatibility"), QStringLiteral("- Microsoft"),
                              QStringLiteral("- LibreOffice")};
    // The title is cut at the first suffix found. For example, "C:\d\report.odt - LibreOffice
    // Writer" becomes "report.odt" after the path and spaces are removed.
    for (const QString &cut : cuts) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0) {
            name.truncate(at);
            break;
        }
    }
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1).trimmed();
    const QString extension = extensionOf(fileName);
    // A title shown without the extension gets the file's one, so "report - LibreOffice Writer"
    // becomes "report.odt" and matches "report.odt".
    if (!name.contains(extension))
        name += extension;
    return name.contains(fileName);
}

}
