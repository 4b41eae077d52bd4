/*
 * Sorts file paths into kinds by their endings: which program opens a stored link, whether a file
 * is an office document, picture or PDF, how it prints, which office window shows it, and whether
 * it runs as a program. Three ways of taking the ending are used, and they differ. linkEnding cuts
 * the last four characters as they stand, and lowerSuffix takes the text after the last dot in
 * lower case. dottedExtension and printKind compare the text as it stands. The ending lists are
 * function-local statics, built on first use.
 */
#include "model/reportfilekinds.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <array>

namespace {

const QStringList &wordEndings()
{
    static const QStringList endings = {QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("docm")};
    return endings;
}

const QStringList &textEndings()
{
    // Built from wordEndings, so every Word ending is also a text ending; the function-local
    // static in wordEndings is ready before this one uses it.
    static const QStringList endings = wordEndings() + QStringList{QStringLiteral("odt"), QStringLiteral("rtf")};
    return endings;
}

const QStringList &workbookEndings()
{
    static const QStringList endings = {QStringLiteral("xls"), QStringLiteral("xlsx"), QStringLiteral("xlsm"), QStringLiteral("ods")};
    return endings;
}

const QStringList &viewerEndings()
{
    static const QStringList endings = {QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("gif"), QStringLiteral("ico")};
    return endings;
}

// A row's ending is cut from its last four characters, whatever the dot's place:
// "a.doc" gives "doc", "a.docx" "docx", and "xdocx" "docx" as well.
QString linkEnding(const QString &storedPath)
{
    // No case folding: "a.DOC" gives "DOC", which no list holds. Two-letter endings never come out
    // either, since "a.sh" gives "a.sh".
    const QString tail = storedPath.right(4);
    return tail.startsWith(QLatin1Char('.')) ? tail.mid(1) : tail;
}

QString lowerSuffix(const QString &path)
{
    // QFileInfo takes the text after the last dot, so "a.tar.gz" gives "gz" and "A.DOCX" gives
    // "docx"; a name without a dot gives empty text.
    return QFileInfo(path).suffix().toLower();
}

struct PrintEnding
{
    QLatin1String ending;
    ReportFileKinds::PrintKind kind;
    bool needsName; // the ending alone is not enough
};

// Checked in order, first match wins, and the match is case-sensitive, so "A.JPG" is not
// printable. An ending with needsName must follow at least one character: ".jpg" alone is not a
// picture, while ".doc" alone is text.
const std::array printEndings = {
    PrintEnding{QLatin1String(".jpg"), ReportFileKinds::PrintKind::Picture, true},
    PrintEnding{QLatin1String(".bmp"), ReportFileKinds::PrintKind::Picture, true},
    PrintEnding{QLatin1String(".gif"), ReportFileKinds::PrintKind::Picture, true},
    PrintEnding{QLatin1String(".tif"), ReportFileKinds::PrintKind::Picture, true},
    PrintEnding{QLatin1String(".tiff"), ReportFileKinds::PrintKind::Picture, true},
    PrintEnding{QLatin1String(".jpeg"), ReportFileKinds::PrintKind::Picture, true},
    PrintEnding{QLatin1String(".doc"), ReportFileKinds::PrintKind::Text, false},
    PrintEnding{QLatin1String(".rtf"), ReportFileKinds::PrintKind::Text, false},
    PrintEnding{QLatin1String(".txt"), ReportFileKinds::PrintKind::Text, false},
    PrintEnding{QLatin1String(".odt"), ReportFileKinds::PrintKind::Text, false},
    PrintEnding{QLatin1String(".docx"), ReportFileKinds::PrintKind::Text, true},
    PrintEnding{QLatin1String(".xls"), ReportFileKinds::PrintKind::Workbook, false},
    PrintEnding{QLatin1String(".ods"), ReportFileKinds::PrintKind::Workbook, false},
    PrintEnding{QLatin1String(".xlsx"), ReportFileKinds::PrintKind::Workbook, true},
};

// The text from the name's last dot on, the dot included; empty without a dot.
QString dottedExtension(const QString &fileName)
{
    // "report.final.xlsx" gives ".xlsx".
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

}

bool ReportFileKinds::opensInWordProcessor(const QString &storedPath)
{
    return textEndings().contains(linkEnding(storedPath));
}

bool ReportFileKinds::opensInSpreadsheet(const QString &storedPath)
{
    return workbookEndings().contains(linkEnding(storedPath));
}

bool ReportFileKinds::opensInViewer(const QString &storedPath)
{
    return viewerEndings().contains(linkEnding(storedPath));
}

bool ReportFileKinds::isOfficeDocument(const QString &path)
{
    // Uses the lower-cased suffix, unlike the opensIn checks, which take the stored path's last
    // four characters as they stand.
    const QString suffix = lowerSuffix(path);
    return textEndings().contains(suffix) || workbookEndings().contains(suffix);
}

ReportFileKinds::PrintKind ReportFileKinds::printKind(const QString &fileName)
{
    for (const PrintEnding &each : printEndings) {
        // A name that is only ".docx" fails the length test and, matching no other entry, is
        // NotPrintable.
        if (fileName.endsWith(each.ending) && fileName.size() >= each.ending.size() + (each.needsName ? 1 : 0))
            return each.kind;
    }
    return PrintKind::NotPrintable;
}

ReportFileKinds::PictureKind ReportFileKinds::pictureKind(const QString &path)
{
    // Keys are lower case and are matched against the lowered suffix; any other suffix gives None.
    static const QHash<QString, PictureKind> kinds = {
        {QStringLiteral("tif"), PictureKind::Tiff}, {QStringLiteral("tiff"), PictureKind::Tiff},
        {QStringLiteral("jpg"), PictureKind::Jpeg}, {QStringLiteral("jpeg"), PictureKind::Jpeg},
        {QStringLiteral("jpe"), PictureKind::Jpeg}, {QStringLiteral("png"), PictureKind::Png},
        {QStringLiteral("bmp"), PictureKind::Bmp},  {QStringLiteral("dib"), PictureKind::Bmp},
        {QStringLiteral("gif"), PictureKind::Gif},  {QStringLiteral("ico"), PictureKind::Ico},
    };
    return kinds.value(lowerSuffix(path), PictureKind::None);
}

bool ReportFileKinds::readsAsWordFile(const QString &path)
{
    return wordEndings().contains(lowerSuffix(path));
}

bool ReportFileKinds::isTextDocument(const QString &path)
{
    return textEndings().contains(lowerSuffix(path));
}

bool ReportFileKinds::isWorkbook(const QString &path)
{
    return workbookEndings().contains(lowerSuffix(path));
}

bool ReportFileKinds::isPdf(const QString &path)
{
    return lowerSuffix(path) == QLatin1String("pdf");
}

ReportFileKinds::OfficeWindow ReportFileKinds::officeWindowFor(const QString &fileName)
{
    const QString extension = dottedExtension(fileName);
    // Prefix tests: ".xls" also takes ".xlsx" and ".xlsm", and ".doc" also takes ".docx" and
    // ".docm". The comparison is case-sensitive, so ".XLS" gives None.
    if (extension.startsWith(QLatin1String(".xls")) || extension == QLatin1String(".ods"))
        return OfficeWindow::Calc;
    if (extension.startsWith(QLatin1String(".doc")) || extension == QLatin1String(".odt") || extension == QLatin1String(".rtf"))
        return OfficeWindow::Writer;
    return OfficeWindow::None;
}

bool ReportFileKinds::runsAsProgram(const QString &absolutePath)
{
    const QFileInfo file(absolutePath);
    // An executable regular file counts whatever its name. A directory does not pass isFile, and a
    // missing file is still judged by its suffix below.
    if (file.isFile() && file.isExecutable())
        return true;
    static const QStringList programEndings = {
        QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"), QStringLiteral("zsh"),      QStringLiteral("csh"),
        QStringLiteral("ksh"),     QStringLiteral("py"),   QStringLiteral("pl"),   QStringLiteral("rb"),       QStringLiteral("run"),
        QStringLiteral("bin"),     QStringLiteral("appimage"), QStringLiteral("exe"), QStringLiteral("bat"),   QStringLiteral("cmd"),
        QStringLiteral("com"),     QStringLiteral("jar"),  QStringLiteral("msi"),  QStringLiteral("deb"),      QStringLiteral("rpm"),
        QStringLiteral("js"),      QStringLiteral("vbs"),  QStringLiteral("ps1"),  QStringLiteral("scr"),      QStringLiteral("lnk")};
    // The suffix is lowered, so "Setup.EXE" counts.
    return programEndings.contains(file.suffix().toLower());
}
