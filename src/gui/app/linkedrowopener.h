#pragma once

#include "model/tsecttype.h"

#include <QString>

#include <memory>

class DesktopServices;
class DocumentOpener;
class OfficeSuite;
class QWidget;
class TfrmImgShow;
class TVSection;
class UserMessages;

// Opens the file of a linked row by its stored path's ending: text documents in the word
// processor at their offset, workbooks at their sheet and range, images in the viewer at
// their page, anything else in the desktop's default application; and lets the viewer
// choose a row's file. A file outside the report is neither opened nor linked.
class LinkedRowOpener
{
public:
    LinkedRowOpener(TfrmImgShow &viewer, QWidget *window);
    ~LinkedRowOpener();

    void setServices(DesktopServices &desktop, OfficeSuite &office, UserMessages &messages);

    void open(const TSectType &row, const QString &directory);
    // Ctrl+F in edit mode: the current row's file and page are chosen in the viewer.
    void chooseFile(TVSection &section, const QString &directory);
    // The viewer, not modal, with whatever it was last asked to show.
    void showViewer(const QString &directory);

private:
    void openWithDefaultApplication(const QString &path);

    TfrmImgShow &m_viewer;
    QWidget *m_window;
    DesktopServices *m_desktop = nullptr;
    UserMessages *m_messages = nullptr;
    std::unique_ptr<DocumentOpener> m_documentOpener;
};
