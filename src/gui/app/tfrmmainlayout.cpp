// The main window's status bar and scroll boxes.
#include "app/tfrmmain.h"


#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStatusBar>

// Builds four sunken panels, inventory number, mode, XML and XSD in that order as m_panels[0] to
// m_panels[3], followed by a progress bar that is hidden until a load shows it.
void TfrmMain::buildStatusBar()
{
    auto *bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("sstbMain"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    const QString names[] = {QStringLiteral("pnlInvNum"), QStringLiteral("pnlMode"), QStringLiteral("pnlXML"),
                             QStringLiteral("pnlXSD")};
    const QString texts[] = {QStringLiteral("Инв.№:"), QStringLiteral("Режим:"), QStringLiteral("XML:"),
                             QStringLiteral("XSD:")};
    // Minimum widths in pixels, in the same order as the names and texts.
    const int widths[] = {230, 230, 200, 50};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(texts[i], bar);
        m_panels[i]->setObjectName(names[i]);
        // At least its width, and wide enough for its whole text ("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ").
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        bar->addWidget(m_panels[i]);
    }
    m_progress = new QProgressBar(bar);
    m_progress->setObjectName(QStringLiteral("spgbLoad"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumHeight(16);
    // Stretch 1 lets the progress bar take the room the panels leave.
    bar->addWidget(m_progress, 1);
    m_progress->hide();
}

// The content resizes with the box, which has no frame. The box is created without a parent and
// belongs to whatever it is added to.
QScrollArea *TfrmMain::scrollBox(const QString &name, QWidget *content)
{
    auto *box = new QScrollArea;
    box->setObjectName(name);
    box->setWidgetResizable(true);
    box->setFrameShape(QFrame::NoFrame);
    box->setWidget(content);
    return box;
}
