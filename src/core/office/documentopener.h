#pragma once

#include "office/textpositionsource.h"
#include "office/tofficedocpointer.h"

#include <QString>

class DesktopServices;
class OfficeSuite;
class UserMessages;

// Opens a linked report document at its stored place: finds its window when it is open,
// has the office load it otherwise and waits for the window, selects the stored Word
// position or range, and brings the window to the front.
class DocumentOpener
{
public:
    DocumentOpener(DesktopServices &desktop, OfficeSuite &office, UserMessages &messages)
        : m_desktop(desktop), m_office(office), m_messages(messages)
    {
    }

    // Report files are addressed relative to the description's directory.
    void setDescriptionDirectory(const QString &directory) { m_descriptionDirectory = directory; }

    // A row without a position (most rows have a page only) goes to the start of its page.
    void OpenWordDocumentAt(const QString &relativePath, qint64 position, int page = 0);
    void OpenExcelWorkbookAt(const QString &relativePath, const QString &sheet, const QString &address);

    bool FindOfficeDocument(const QString &path);
    void ShowOfficeDocument();

    TOfficeDocPointer OfficeDoc;
    // Set by the progress window's Cancel while a document is awaited.
    bool CaptureCancelled = false;

    static constexpr int WindowWaits = 601;
    static constexpr int WindowWait = 100;
    static constexpr qint64 ScrollAhead = 2000;
    static constexpr int WaitSlack = 5000; // beyond the waits themselves, for the office's answers

    static QString openFailureText() { return QStringLiteral("Error open app"); }

private:
    bool ready();
    QString absolutePath(const QString &relativePath) const;
    void launch(const QString &path);
    bool documentWindowTest(const QString &path);
    void selectWordPosition(const QString &path, qint64 position);

    DesktopServices &m_desktop;
    OfficeSuite &m_office;
    UserMessages &m_messages;
    QString m_descriptionDirectory;
    TextPositionSource m_positions;
};
