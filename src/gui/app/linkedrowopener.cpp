/*
 * Opens the file that a description row links, chosen by the file's kind, and lets the viewer pick
 * a new file and page for a row. Every path is checked against the report directory before it is
 * opened or stored. Stored paths are relative to that directory and are made absolute for the
 * viewer and the desktop. setServices must run before open or chooseFile, because both use the
 * messages and the document opener it sets.
 */
#include "app/linkedrowopener.h"

#include "content/locationwarning.h"
#include "content/tvsection.h"
#include "dialogs/tfrmopenfileprogress.h"
#include "model/reportfilekinds.h"
#include "model/reportpath.h"
#include "office/documentopener.h"
#include "services/desktopservices.h"
#include "services/usermessages.h"
#include "viewer/tfrmimgshow.h"

#include <QApplication>
#include <QDir>

LinkedRowOpener::LinkedRowOpener(TfrmImgShow &viewer, QWidget *window) : m_viewer(viewer), m_window(window)
{
}

LinkedRowOpener::~LinkedRowOpener() = default;

void LinkedRowOpener::setServices(DesktopServices &desktop, OfficeSuite &office, UserMessages &messages)
{
    m_desktop = &desktop;
    m_messages = &messages;
    // The opener is rebuilt on every call, so it always uses the services passed last.
    m_documentOpener = std::make_unique<DocumentOpener>(desktop, office, messages);
}

void LinkedRowOpener::showViewer(const QString &directory)
{
    m_viewer.setDescriptionDirectory(directory);
    m_viewer.hide(); // shown again, it takes its new input
    m_viewer.show();
    // Raising and activating bring an already visible viewer to the front.
    m_viewer.raise();
    m_viewer.activateWindow();
}

void LinkedRowOpener::open(const TSectType &sect, const QString &directory)
{
    // The check runs before any branch, so no kind of file outside the report is ever opened.
    if (!ReportPath::liesWithin(directory, sect.vFilePath)) {
        m_messages->showWarning(LocationWarning::caption(),
                               QStringLiteral("Файл \"%1\" лежит вне каталога отчета и не открывается").arg(sect.vFilePath));
        return;
    }
    // Set before the office branches, so the opener works against this report's directory.
    m_documentOpener->setDescriptionDirectory(directory);
    if (ReportFileKinds::opensInWordProcessor(sect.vFilePath)) {
        TfrmOpenFileProgress progress(*m_documentOpener, m_window);
        progress.ofpFilePath = sect.vFilePath;
        // An empty address goes to the word-processor progress as "0".
        progress.ofpAddress = sect.vAddress.isEmpty() ? QStringLiteral("0") : sect.vAddress;
        progress.ofpPage = sect.vFilePage;
        progress.exec();
    } else if (ReportFileKinds::opensInSpreadsheet(sect.vFilePath)) {
        // The workbook opens without a progress window, so the wait cursor is the only sign of
        // work. It is restored on the line after the call.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        m_documentOpener->OpenExcelWorkbookAt(sect.vFilePath, sect.vFilePage, sect.vAddress);
        QApplication::restoreOverrideCursor();
    } else if (ReportFileKinds::opensInViewer(sect.vFilePath)) {
        // ViewerFromRow is true here and false in chooseFile, which tells the viewer whether it
        // shows a row or picks a file for one.
        m_viewer.ViewerFromRow = true;
        m_viewer.ViewerFilePath = ReportPath::absolute(directory, sect.vFilePath);
        m_viewer.ViewerPageText = sect.vFilePage;
        m_viewer.ViewerCaptionText = sect.vText;
        showViewer(directory);
    } else {
        openWithDefaultApplication(ReportPath::absolute(directory, sect.vFilePath));
    }
}

// A report file is shown, never run: programs and scripts are refused.
void LinkedRowOpener::openWithDefaultApplication(const QString &path)
{
    const QString caption = QStringLiteral("Открытие файла");
    if (ReportFileKinds::runsAsProgram(path)) {
        m_messages->showWarning(caption, QStringLiteral("Файл \"%1\" является программой или сценарием; из описания отчета он не запускается.")
                                            .arg(QDir::toNativeSeparators(path)));
        return;
    }
    if (!m_desktop->openWithDefaultApplication(path))
        m_messages->showWarning(caption, QStringLiteral("Не удалось открыть файл \"%1\" программой по умолчанию.").arg(QDir::toNativeSeparators(path)));
}

void LinkedRowOpener::chooseFile(TVSection &section, const QString &directory)
{
    // Nothing happens without a directory, outside edit mode, or when the list is empty, so
    // ItemIndex below points at an existing row.
    if (directory.isEmpty() || !section.EditMode() || section.ItemCount() == 0)
        return;
    const int row = section.ItemIndex();
    // A copy of the row, because the row is changed through RichEditChange further down.
    const TSectType sect = section.FSects().at(row);
    m_viewer.ViewerFromRow = false;
    m_viewer.ViewerCaptionText = sect.vText;
    m_viewer.ViewerFilePath = ReportPath::absolute(directory, sect.vFilePath);
    m_viewer.ViewerPageText = sect.vFilePage;
    m_viewer.setDescriptionDirectory(directory);
    // Hidden first, as in showViewer, so exec shows it again with the new input, this time
    // modally.
    m_viewer.hide();
    // A cancelled dialog, or one that returns no path, leaves the row untouched.
    if (m_viewer.exec() != QDialog::Accepted || m_viewer.ViewerFilePath.isEmpty())
        return;
    const QString chosen = m_viewer.ViewerFilePath;
    const QString relative = ReportPath::relative(directory, chosen);
    // Checked after the relative path is built but before anything is written. A refused file
    // changes neither the path nor the page.
    if (!ReportPath::linkable(directory, chosen)) {
        LocationWarning::show(*m_messages, directory);
        return;
    }
    section.RichEditChange(row, TVSection::FilePath, relative);
    // The page text goes through the same relative conversion as the path before it is stored.
    section.RichEditChange(row, TVSection::FilePage, ReportPath::relative(directory, m_viewer.ViewerPageText));
}
