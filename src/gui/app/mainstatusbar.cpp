/*
 * Builds the status bar's four labelled panels and a load progress bar. A Panel value is the index
 * into the panel array, so the enum order must match the order of the names, texts and widths
 * arrays here.
 */
#include "app/mainstatusbar.h"

#include <QLabel>
#include <QProgressBar>

MainStatusBar::MainStatusBar(QWidget *parent) : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sstbMain"));
    setSizeGripEnabled(true);
    const QString names[] = {QStringLiteral("pnlInvNum"), QStringLiteral("pnlMode"), QStringLiteral("pnlXML"),
                             QStringLiteral("pnlXSD")};
    const QString texts[] = {QStringLiteral("Инв.№:"), QStringLiteral("Режим:"), QStringLiteral("XML:"),
                             QStringLiteral("XSD:")};
    // Minimum widths in pixels, one for each panel in Panel order.
    const int widths[] = {230, 230, 200, 50};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(texts[i], this);
        m_panels[i]->setObjectName(names[i]);
        // At least its width, and wide enough for its whole text ("Режим: ПРИЕМКА ОТЧЕТА В ФОНДАХ").
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        addWidget(m_panels[i]);
    }
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("spgbLoad"));
    m_progress->setRange(0, 100);
    m_progress->setMaximumHeight(16);
    // A stretch of 1 lets the progress bar take the room the panels leave.
    addWidget(m_progress, 1);
    // Hidden until the first setProgress.
    m_progress->hide();
}

void MainStatusBar::setPanel(Panel panel, const QString &text)
{
    m_panels[panel]->setText(text);
    m_panels[panel]->setToolTip(text); // a panel squeezed by a narrow window may cut its text
}

void MainStatusBar::setProgress(int value)
{
    m_progress->setValue(value);
    // Each call shows the bar, so it reappears on every load until hideProgress.
    m_progress->show();
}

void MainStatusBar::hideProgress()
{
    m_progress->hide();
}
