#pragma once

#include "model/tsecttype.h"

#include <QDialog>
#include <QList>

class DocumentConverter;
class PageCounter;
class QLabel;
class QProgressBar;
class QPushButton;
class UserMessages;

// "Формирование версии для печати": builds the print version once it is on screen,
// showing each step in its label and the files done in its bar. "Отмена" stops the run
// after the file being written; "Закрыть" closes once the run has ended.
class TfrmPrintPDFV : public QDialog
{
    Q_OBJECT

public:
    TfrmPrintPDFV(DocumentConverter &converter, PageCounter &pages, UserMessages &messages, QWidget *parent = nullptr);

    // What to build: the main list's rows and the description they belong to.
    void setInput(const QList<TSectType> &mainElements, const QString &descriptionFile);

    QString labelText() const;
    bool succeeded() const { return m_succeeded; }

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    void run();

    DocumentConverter &m_converter;
    PageCounter &m_pages;
    UserMessages &m_messages;
    QList<TSectType> m_mainElements;
    QString m_descriptionFile;
    QLabel *m_label = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_close = nullptr;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_succeeded = false;
};
