/*
 * Builds the print version once the dialog is on screen. showEvent resets the label, bar and
 * buttons and schedules run; run drives a PrintVersionBuilder on the GUI thread, updating the
 * label and bar from its progress callback. It processes events there so a Cancel press can set
 * the flag the builder polls. When the run ends it stores the builder's result and final label and
 * enables only "Закрыть".
 */
#include "dialogs/tfrmprintpdfv.h"

#include "print/printversionbuilder.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmPrintPDFV::TfrmPrintPDFV(DocumentConverter &converter, PageCounter &pages, UserMessages &messages, QWidget *parent)
    : QDialog(parent), m_converter(converter), m_pages(pages), m_messages(messages)
{
    setObjectName(QStringLiteral("TfrmPrintPDFV"));
    setWindowTitle(QStringLiteral("Формирование версии для печати"));
    setMinimumWidth(520);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("sLabel1"));
    m_label->setWordWrap(true);
    m_label->setMinimumHeight(90);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("sProgressBar1"));
    // The bar reads "value из maximum", for example "3 из 10" after three of ten files.
    m_progress->setFormat(QStringLiteral("%v из %m"));
    m_cancel = new QPushButton(QStringLiteral("Отмена"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("btnClose"));
    // Cancel goes through the overridden reject, which during a run only raises the flag.
    connect(m_cancel, &QPushButton::clicked, this, &TfrmPrintPDFV::reject);
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_progress);
    layout->addLayout(buttons);
}

void TfrmPrintPDFV::setInput(const QList<TSectType> &mainElements, const QString &descriptionFile)
{
    // Must be called before the dialog is shown, because run reads these when it starts.
    m_mainElements = mainElements;
    m_descriptionFile = descriptionFile;
}

QString TfrmPrintPDFV::labelText() const
{
    return m_label->text();
}

void TfrmPrintPDFV::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_label->clear();
    // A 0 to 1 range at 0 shows an empty bar until the first progress report.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_cancel->setEnabled(true);
    m_close->setEnabled(false);
    // Cleared on each show, so a cancel from an earlier run does not stop the next one.
    m_cancelled = false;
    // The short delay lets the dialog appear before run occupies the GUI thread.
    QTimer::singleShot(100, this, &TfrmPrintPDFV::run);
}

void TfrmPrintPDFV::run()
{
    m_running = true;
    PrintVersionBuilder builder(m_converter, m_pages, m_messages);
    builder.setProgress([this](const PrintVersionBuilder::Progress &progress) {
        m_label->setText(progress.label);
        // qMax keeps the range non-empty: with zero files reported the bar shows 0 of 1.
        m_progress->setRange(0, qMax(1, progress.files));
        m_progress->setValue(progress.file);
        QApplication::processEvents(); // the label and the bar show each step
    });
    // The flag can only change inside the processEvents call of the progress callback.
    builder.setCancelled([this] { return m_cancelled; });
    m_succeeded = builder.CreatePDFVersion(m_mainElements, m_descriptionFile);
    // The builder's final label replaces the text of the last step.
    m_label->setText(builder.label());
    m_running = false;
    m_cancel->setEnabled(false);
    m_close->setEnabled(true);
    m_close->setFocus();
}

// During the run Cancel and Escape stop it after the current file; afterwards they close.
void TfrmPrintPDFV::reject()
{
    if (m_running) {
        m_cancelled = true;
        // Disabled so a second press during the run does nothing more.
        m_cancel->setEnabled(false);
        return;
    }
    QDialog::reject();
}
