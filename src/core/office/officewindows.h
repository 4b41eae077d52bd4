#pragma once

#include <QString>

// How the office's windows are told apart: the component a file belongs to, and whether a
// window's title names a file.
namespace OfficeWindows {

inline QString writerClass() { return QStringLiteral("libreoffice-writer"); }
inline QString calcClass() { return QStringLiteral("libreoffice-calc"); }
// The names the log uses for the component found in front.
inline QString writerName() { return QStringLiteral("LibreOffice Writer"); }
inline QString calcName() { return QStringLiteral("LibreOffice Calc"); }

// The window class of the component that shows the file (ReportFileKinds::officeWindowFor);
// empty for files the office is not asked to show.
QString windowClassFor(const QString &fileName);

bool TitleMatchesFile(const QString &title, const QString &fileName);

}
