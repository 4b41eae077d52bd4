#pragma once

#include "office/textpositionsource.h"
#include "services/officesuite.h"

#include <QString>

class DesktopServices;
struct TGetDocMessage;

// Reads where the user clicked: the front text document's page and Word position or the front
// spreadsheet's sheet and range, with the selected text; for any other program the
// selection through a copy keystroke. Never throws: every outcome is a DError code.
class PositionReader
{
public:
    PositionReader(DesktopServices &desktop, OfficeSuite &office) : m_desktop(desktop), m_office(office) {}

    // After a click the hook saw: the window in front. A Writer or Calc window is left to
    // the office's selection watch while it is attached (DError 5), so that no click counts twice.
    void ReadDocPosition(TGetDocMessage &message, bool splitNumberOn);
    // After the office reported a selection change: the place of that document, wherever
    // its window is; nothing is copied from elsewhere when it cannot be read. The place the
    // editor's own call left is no capture (DError 5).
    void ReadDocumentSelection(TGetDocMessage &message, quint64 document, bool splitNumberOn);

    // The editor's own executable file name, as DLog names it after a click into the editor.
    QString ownExecutableName() const;

    // Connects to the office that owns the window, retrying 40 times, 500 ms apart,
    // minimising and restoring the window each time.
    bool ConnectActiveApplication(quint64 window);

    static constexpr int ConnectRetries = 40;
    static constexpr int ConnectRetryWait = 500;
    static constexpr int CopyWait = 100;
    static constexpr int ConnectSlack = 5000; // beyond the waits, for the office's own answers

private:
    void readWriter(TGetDocMessage &message, quint64 window, bool splitNumberOn);
    void readCalc(TGetDocMessage &message, quint64 window, bool splitNumberOn);
    void placeInWriter(TGetDocMessage &message, const QString &fullName, const WriterSelection &selection);
    void placeInCalc(TGetDocMessage &message, const CalcSelection &place);
    void takeText(TGetDocMessage &message, const QString &text, bool splitNumberOn);
    void copyFromOtherProgram(TGetDocMessage &message, bool splitNumberOn);

    DesktopServices &m_desktop;
    OfficeSuite &m_office;
    QString m_officeText; // the text read from the office in this capture
    TextPositionSource m_positions;
};
