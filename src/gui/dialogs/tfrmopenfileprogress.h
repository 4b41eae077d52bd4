#pragma once

#include <QDialog>

class DocumentOpener;
class QLabel;
class QTimer;

// Shown while a linked text document is opened at its place: it starts the opening
// once it is on screen, lets the user cancel the wait for the office, and closes when
// the opening has ended, whatever its outcome.
class TfrmOpenFileProgress : public QDialog
{
    Q_OBJECT

public:
    TfrmOpenFileProgress(DocumentOpener &opener, QWidget *parent = nullptr);

    QString ofpFilePath; // the stored path
    QString ofpAddress;  // the stored character offset
    QString ofpPage;     // the stored page, used when there is no offset

    // The offset to open at: an address that is not a whole number opens the document
    // without moving its cursor.
    static qint64 positionOf(const QString &address);

protected:
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    void reject() override;

private:
    void open();

    DocumentOpener &m_opener;
    QLabel *m_fileName = nullptr;
    QTimer *m_timer = nullptr;
    bool m_firstActivation = false;
    bool m_opening = false;
};
