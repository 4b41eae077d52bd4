/*
 * A frameless modal box shown while DocumentOpener opens ofpFilePath at its stored place. The
 * opening starts from a single-shot timer. The timer is restarted on the first activation, or else
 * fires 100 ms after the box is shown. m_opening lets open run only once per showing, and the box
 * accepts when the opening returns. While the opening runs, Cancel only sets the opener's
 * CaptureCancelled flag.
 */
#include "dialogs/tfrmopenfileprogress.h"

#include "office/documentopener.h"

#include <QEvent>

#include <climits>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TfrmOpenFileProgress::TfrmOpenFileProgress(DocumentOpener &opener, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_opener(opener)
{
    setObjectName(QStringLiteral("TfrmOpenFileProgress"));
    setFixedSize(465, 186);
    setModal(true);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel1"));
    frame->setFrameShape(QFrame::Box);
    auto *title = new QLabel(QStringLiteral("Открывается файл:"), frame);
    title->setObjectName(QStringLiteral("sLabel1"));
    m_fileName = new QLabel(frame);
    m_fileName->setObjectName(QStringLiteral("slblOpenFileName"));
    m_fileName->setWordWrap(true);
    auto *progress = new QProgressBar(frame);
    progress->setObjectName(QStringLiteral("sProgressBar1"));
    progress->setRange(0, 0); // marquee: the office tells nothing of its progress
    auto *line = new QFrame(frame);
    line->setObjectName(QStringLiteral("Bevel2"));
    line->setFrameShape(QFrame::HLine);
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), frame);
    cancel->setObjectName(QStringLiteral("sbbtnCancel"));
    connect(cancel, &QPushButton::clicked, this, &TfrmOpenFileProgress::reject);

    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(title);
    inner->addWidget(m_fileName, 1);
    inner->addWidget(progress);
    inner->addWidget(line);
    inner->addWidget(cancel, 0, Qt::AlignRight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer"));
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &TfrmOpenFileProgress::open);
}

qint64 TfrmOpenFileProgress::positionOf(const QString &address)
{
    bool whole = false;
    // The text is trimmed before parsing, and whole stays false for empty or non-numeric text.
    // Examples: " 1250 " gives 1250, while "12a", "", "-5" and "0" all give 0.
    const qint64 position = address.trimmed().toLongLong(&whole);
    return whole && position > 0 ? position : 0;
}

void TfrmOpenFileProgress::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centres the box on its parent: the parent's centre minus half of this box's size.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    m_fileName->setText(ofpFilePath);
    // Both flags are reset on each show, so a reused box starts a fresh opening.
    m_firstActivation = true;
    m_opening = false;
    // Offscreen and under some window managers no activation comes: the opening starts anyway.
    m_timer->start(100);
}

bool TfrmOpenFileProgress::event(QEvent *event)
{
    // Only the first activation restarts the timer, so the 100 ms count begins again once the
    // window is active. Later activations change nothing.
    if (event->type() == QEvent::WindowActivate && m_firstActivation) {
        m_firstActivation = false;
        m_opener.CaptureCancelled = false;
        m_timer->start(100);
    }
    return QDialog::event(event);
}

void TfrmOpenFileProgress::open()
{
    // The guard stops a second timeout in the same showing from opening the document again.
    if (m_opening)
        return;
    m_opening = true;
    m_firstActivation = false;
    m_opener.CaptureCancelled = false;
    // The page is capped at INT_MAX for the opener's int parameter. positionOf gives 0 for a page
    // that is not a positive whole number.
    m_opener.OpenWordDocumentAt(ofpFilePath, positionOf(ofpAddress), int(std::min<qint64>(positionOf(ofpPage), INT_MAX)));
    // Reached only after OpenWordDocumentAt has returned, whatever its outcome.
    accept();
}

// Cancel and Escape end the wait for the office; the window closes when the opening returns.
void TfrmOpenFileProgress::reject()
{
    if (m_opening) {
        // The opener reads this flag; the box stays until open accepts it.
        m_opener.CaptureCancelled = true;
        return;
    }
    QDialog::reject();
}
