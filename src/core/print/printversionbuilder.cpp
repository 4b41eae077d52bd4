/*
 * Builds a report's print version: the office converts each file the sections name into a numbered
 * PDF in an output folder beside the description file, with page numbers continuing from file to
 * file. CreatePDFVersion runs the steps in order (office version check, file list, folder,
 * conversions), each only after the previous one succeeded. They share PrintFileList, m_directory
 * and m_outputFolder. Failures are shown to the user and kept in LastPrintError; show reports
 * progress with the label and the count of finished files.
 */
#include "print/printversionbuilder.h"

#include "content/locationwarning.h"
#include "model/reportfilekinds.h"
#include "model/reportpath.h"
#include "services/documentconverter.h"
#include "services/officesuite.h"
#include "services/pagecounter.h"
#include "services/usermessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QRegularExpression>
#include <QStringList>
#include <QSysInfo>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QVersionNumber>

#include <algorithm>
#include <cerrno>
#include <csignal>

Q_LOGGING_CATEGORY(lcPrint, "geolrep.print", QtInfoMsg)

namespace {

const QString Quote = QStringLiteral("\"");
const QString Break = QStringLiteral("\r\n");

}

bool PrintVersionBuilder::CreatePDFVersion(const QList<TSectType> &mainElements, const QString &descriptionFile)
{
    // Cleared first, because both the error report and the result read it after every step.
    LastPrintError.clear();
    m_directory = QFileInfo(descriptionFile).absolutePath();
    m_outputFolder = QDir(m_directory).filePath(outputFolderName());
    m_done = 0;
    bool written = false;
    show(QStringLiteral("Проверка версии LibreOffice ..."));
    if (TestOfficePDFSupport()) {
        show(QStringLiteral("Загрузка списка файлов ..."));
        if (GetFileList(mainElements)) {
            show(QStringLiteral("Создание директории ..."));
            if (CreatePDFDir())
                written = convertAll();
        }
    }
    if (!LastPrintError.isEmpty())
        show(m_label + Break + QStringLiteral("Обнаружена ошибка: ") + LastPrintError + QStringLiteral(" ..."));
    // Reached whichever step stopped the run, so the list is cleared and the converter finished
    // each time.
    PrintFileList.clear();
    m_converter.finish();
    return written && LastPrintError.isEmpty();
}

bool PrintVersionBuilder::convertAll()
{
    const int count = int(PrintFileList.size());
    for (int i = 0; i < count; ++i) {
        // Cleared so that an empty name after convert means this file failed.
        PrintFileList[i].vPDFFileName.clear();
        const QString name = PrintFileList.at(i).vFileName;
        show(QStringLiteral("Файл %1 из %2:").arg(i + 1).arg(count) + Break + Quote + name + Quote + QStringLiteral(" ..."));
        convert(i);
        if (PrintFileList.at(i).vPDFFileName.isEmpty()) {
            show(m_label + Break + QStringLiteral("Ошибка формирования файла:") + Break + Quote + name + Quote + QStringLiteral(" ..."));
            return false;
        }
        m_done = i + 1;
        // Asked only after a finished file, and not after the last one, so a complete run is never
        // reported as interrupted.
        if (m_cancelled && m_cancelled() && i + 1 < count) {
            show(QStringLiteral("Формирование прервано: готово файлов %1 из %2").arg(i + 1).arg(count));
            return false;
        }
    }
    show(count > 0 ? QStringLiteral("Процесс формирования завершен") : QStringLiteral("Не задано ни одного файла отчета ..."));
    return count > 0; // nothing to print is no print version
}

void PrintVersionBuilder::show(const QString &label)
{
    m_label = label;
    if (m_progress)
        m_progress({m_label, m_done, int(PrintFileList.size())});
}

void PrintVersionBuilder::fail(const QString &caption, const QString &text)
{
    m_messages.showError(caption, text);
    LastPrintError = text;
}

bool PrintVersionBuilder::versionSupported(const QString &version)
{
    const QVersionNumber number = QVersionNumber::fromString(version);
    return !number.isNull() && number >= QVersionNumber(7, 0);
}

bool PrintVersionBuilder::TestOfficePDFSupport()
{
    QString version;
    try {
        version = m_converter.officeVersion();
    } catch (const OfficeCallError &error) {
        qCDebug(lcPrint) << error.what();
        fail(QStringLiteral("Ошибка"), QStringLiteral("Ошибка при подключении к LibreOffice"));
        return false;
    }
    // An empty or non-numeric answer counts as a failed connection, not as an old version.
    if (QVersionNumber::fromString(version).isNull()) {
        fail(QStringLiteral("Ошибка"), QStringLiteral("Ошибка при подключении к LibreOffice"));
        return false;
    }
    if (!versionSupported(version)) {
        fail(QStringLiteral("Версия LibreOffice"), QStringLiteral("Для формирования печатной версии отчета\r\nтребуется LibreOffice версии 7.0 или выше"));
        return false;
    }
    return true;
}

bool PrintVersionBuilder::GetFileList(const QList<TSectType> &mainElements)
{
    PrintFileList.clear();
    ReportPath::FolderListings listings;
    QSet<QString> listed; // the files listed so far, as reached on disk
    for (int i = 0; i < mainElements.size(); ++i) {
        const TSectType &sect = mainElements.at(i);
        if (sect.vFilePath.isEmpty())
            continue;
        // Rows may spell one file in its Windows and its own form: it is printed once.
        const ReportPath::ReportFile reached = ReportPath::resolve(m_directory, sect.vFilePath, &listings);
        // Cleaned so that spellings such as "a/./b" and "a/b" are one key for the duplicate check.
        const QString file = QDir::cleanPath(reached.path);
        if (listed.contains(file))
            continue;
        // Only the report's own files go into its print version.
        if (!reached.inside) {
            fail(LocationWarning::caption(), LocationWarning::text(m_directory));
            return false;
        }
        if (QFileInfo::exists(file)) {
            TFLType entry;
            entry.vFileName = ReportPath::relative(m_directory, file); // its name on disk, for the PDF's name
            PrintFileList.append(entry);
            listed.insert(file);
            continue;
        }
        // i counts rows from zero, including rows without a file.
        const QString where = sect.vText.isEmpty()
            ? QStringLiteral("для %1\" - го элемента сводного содержания не найден").arg(i)
            : QStringLiteral("для раздела \"%1\" не найден").arg(sect.vText);
        fail(QStringLiteral("Файл не найден"), QStringLiteral("Файл \"%1\"").arg(sect.vFilePath) + Break + where);
        return false;
    }
    return true;
}

bool PrintVersionBuilder::CreatePDFDir()
{
    // Only an existing folder can hold temporaries of earlier runs, so cleanup runs on this branch
    // alone.
    if (QFileInfo(m_outputFolder).isDir()) {
        removeAbandonedTemporaries();
        return true;
    }
    if (QDir(m_directory).mkdir(outputFolderName()))
        return true;
    fail(QStringLiteral("Ошибка"), QStringLiteral("Ошибка создания каталога") + Break + Quote + m_outputFolder + Quote);
    return false;
}

QString PrintVersionBuilder::UniquePDFName(const QString &name)
{
    // Adds a counter before the extension until the name is free: "N1 a.pdf" becomes "N1 a.1.pdf",
    // then "N1 a.2.pdf".
    const QFileInfo file(name);
    const QString extension = file.suffix().isEmpty() ? QString() : QLatin1Char('.') + file.suffix();
    const QString stem = name.left(name.size() - extension.size());
    QString candidate = name;
    for (int k = 1; QFileInfo::exists(candidate); ++k)
        candidate = stem + QLatin1Char('.') + QString::number(k) + extension;
    return candidate;
}

void PrintVersionBuilder::beginPageOf(int index)
{
    TFLType &entry = PrintFileList[index];
    if (index == 0) {
        entry.vBeginPage = 1;
        return;
    }
    const qint32 previousEnd = PrintFileList.at(index - 1).vEndPage;
    // E.g. a previous end of 12 gives 13; an end below 1 restarts at 1.
    entry.vBeginPage = previousEnd < 1 ? 1 : previousEnd + 1;
}

QString PrintVersionBuilder::targetName(int index) const
{
    const QString name = QFileInfo(PrintFileList.at(index).vFileName).fileName();
    // E.g. the second file "docs/map.tif" becomes "N2 map.tif.pdf" in the output folder.
    return QDir(m_outputFolder).filePath(QStringLiteral("N%1 %2.pdf").arg(index + 1).arg(name));
}

namespace {

// Who writes a temporary file: this machine and process. A report folder on a shared disk may be
// written from other machines, whose processes cannot be asked after.
QString temporaryOwner()
{
    QString host = QSysInfo::machineHostName();
    // Every '-' is replaced, so the first '-' of the name separates host from process id.
    host.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9.]")), QStringLiteral("_"));
    return host + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

}

// A run that was killed leaves its temporary file; a later run on the same machine removes
// those of its runs that have ended.
void PrintVersionBuilder::removeAbandonedTemporaries()
{
    const QDir folder(m_outputFolder);
    // Only files of this host are examined, since other machines' processes cannot be checked.
    const QString host = temporaryOwner().section(QLatin1Char('-'), 0, 0);
    static const QRegularExpression temporaryName(QStringLiteral("^\\.geolrep-([^-]+)-(\\d+)-\\d+\\.pdf\\.part$"));
    for (const QString &name : folder.entryList({QStringLiteral(".geolrep-*.pdf.part")}, QDir::Files | QDir::Hidden)) {
        const QRegularExpressionMatch match = temporaryName.match(name);
        if (!match.hasMatch() || match.captured(1) != host)
            continue;
        const pid_t owner = pid_t(match.captured(2).toLongLong());
        // Signal 0 only checks the process; a file is removed only on ESRCH (no such process), not
        // when permission is refused.
        if (::kill(owner, 0) != 0 && errno == ESRCH)
            QFile::remove(folder.filePath(name));
    }
}

// The office writes a temporary file beside the target, renamed once whole: a failed or
// interrupted conversion never leaves a half-written PDF, and no PDF is overwritten.
void PrintVersionBuilder::writeThroughTemporary(int index, const std::function<int(const QString &)> &write)
{
    // Chosen before writing, so an existing PDF keeps its name and the new one takes a numbered
    // one.
    const QString target = UniquePDFName(targetName(index));
    const QString temporary = QDir(m_outputFolder).filePath(
        QStringLiteral(".geolrep-%1-%2.pdf.part").arg(temporaryOwner()).arg(index + 1));
    QFile::remove(temporary);
    try {
        TFLType &entry = PrintFileList[index];
        const int pages = write(temporary);
        entry.vCountPages = pages;
        // E.g. begin 13 with 5 pages gives end 17, which the next file continues from; set even if
        // the rename then fails.
        entry.vEndPage = entry.vBeginPage + entry.vCountPages - 1;
        // A missing file or a failed rename leaves vPDFFileName empty, which convertAll treats as
        // failure.
        if (!QFileInfo(temporary).isFile() || !QFile::rename(temporary, target)) {
            QFile::remove(temporary);
            return;
        }
        entry.vPDFFileName = target;
        qCDebug(lcPrint) << "Begin page: " << entry.vBeginPage;
        qCDebug(lcPrint) << "Count pages: " << entry.vCountPages;
    } catch (const OfficeCallError &error) {
        qCDebug(lcPrint) << error.what();
        QFile::remove(temporary);
    }
}

void PrintVersionBuilder::convert(int index)
{
    const QString name = PrintFileList.at(index).vFileName;
    const QString source = QDir(m_directory).filePath(name);
    // Only the first file is converted with this flag false.
    const bool numberFirstPage = index > 0;
    // Needs the previous file's end page, so files are converted in list order.
    beginPageOf(index);
    const int first = PrintFileList.at(index).vBeginPage;
    const ReportFileKinds::PrintKind kind = ReportFileKinds::printKind(name);
    if (kind == ReportFileKinds::PrintKind::Picture) {
        // A TIFF or GIF may hold several pages, each a page of the PDF.
        writeThroughTemporary(index, [&](const QString &target) {
            m_converter.convertPicture(source, target, first, numberFirstPage);
            return m_pages.pageCount(target);
        });
        return;
    }
    if (kind == ReportFileKinds::PrintKind::Text) {
        writeThroughTemporary(index, [&](const QString &target) {
            m_converter.convertText(source, target, first, numberFirstPage);
            return m_pages.pageCount(target);
        });
        return;
    }
    if (kind == ReportFileKinds::PrintKind::Workbook) {
        // Pages are counted in the written PDF: the office leaves empty sheets out.
        writeThroughTemporary(index, [&](const QString &target) {
            m_converter.convertWorkbook(source, target, first);
            return m_pages.pageCount(target);
        });
    }
    // Any other ending is not converted: its PDF name stays empty and the run stops.
}
