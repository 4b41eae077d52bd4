/*
 * Shows the findings of a link check, one line each, with the current finding's full text in a
 * label below the list. showResult copies the findings into m_findings and stores each line's
 * index in the user data of column 0. On activation the finding is looked up by that index and
 * sent with findingActivated. Calling showResult again replaces the old results.
 */
#include "dialogs/tfrmlinkhealth.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmLinkHealth::TfrmLinkHealth(QWidget *parent)
    : QDialog(parent), m_summary(new QLabel(this)), m_view(new QTreeWidget(this)), m_detail(new QLabel(this))
{
    setObjectName(QStringLiteral("TfrmLinkHealth"));
    setWindowTitle(QStringLiteral("Проверка ссылок и состава отчета"));
    resize(900, 460);
    m_summary->setObjectName(QStringLiteral("lblLinkHealth"));
    m_summary->setWordWrap(true);
    m_view->setObjectName(QStringLiteral("tvLinkFindings"));
    m_view->setRootIsDecorated(false);
    m_view->setWordWrap(true);
    m_view->setHeaderLabels({QStringLiteral("№"), QStringLiteral("Вид"), QStringLiteral("Список"), QStringLiteral("Строка"),
                             QStringLiteral("Замечание")});
    m_view->header()->setStretchLastSection(true);
    connect(m_view, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const int index = item->data(0, Qt::UserRole).toInt();
        // Only an index inside m_findings is emitted.
        if (index >= 0 && index < m_findings.size())
            emit findingActivated(m_findings.at(index));
    });
    m_detail->setObjectName(QStringLiteral("lblLinkFinding"));
    m_detail->setWordWrap(true);
    m_detail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The detail label is at least three lines high in the dialog's font.
    m_detail->setMinimumHeight(3 * fontMetrics().lineSpacing());
    m_detail->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    connect(m_view, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) { m_detail->setText(item ? item->text(4) : QString()); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_detail);
    layout->addWidget(buttons);
}

QString TfrmLinkHealth::listCaption(ContentsEntry::List list)
{
    switch (list) {
    case ContentsEntry::List::Sections:
        return QStringLiteral("Сводное содержание");
    case ContentsEntry::List::Illustrations:
        return QStringLiteral("Список иллюстраций");
    case ContentsEntry::List::Tables:
        return QStringLiteral("Список таблиц");
    }
    return {};
}

void TfrmLinkHealth::showResult(const QString &description, const LinkHealthResult &result)
{
    m_findings = result.findings;
    m_summary->setText(result.findings.isEmpty()
                           ? QStringLiteral("%1: ссылки ведут туда, куда указывают, и каждый файл отчета связан со строкой.").arg(description)
                           : QStringLiteral("%1: замечаний: %2. Двойной щелчок или Enter переходит к строке или открывает файл.")
                                 .arg(description)
                                 .arg(result.findings.size()));
    m_view->clear();
    m_detail->clear();
    for (qsizetype i = 0; i < m_findings.size(); ++i) {
        const LinkFinding &finding = m_findings.at(i);
        // A finding with a negative row is not tied to any row, so its list and row cells stay
        // empty.
        const bool ofRow = finding.row >= 0;
        // The first column counts findings from 1. The row cell is one-based as well, so row 0
        // shows as "1".
        auto *item = new QTreeWidgetItem(m_view, {QString::number(i + 1), LinkHealth::kindCaption(finding.kind),
                                                  ofRow ? listCaption(finding.list) : QString(),
                                                  ofRow ? QString::number(finding.row + 1) : QString(), finding.text});
        // i is a qsizetype and is stored as an int, to match the toInt read on activation.
        item->setData(0, Qt::UserRole, int(i));
        item->setToolTip(4, finding.text);
    }
    // Only the first four columns are sized to their contents. The fifth, the finding's text,
    // stretches as the last section.
    for (int column = 0; column < 4; ++column)
        m_view->resizeColumnToContents(column);
    if (m_view->topLevelItemCount() > 0)
        m_view->setCurrentItem(m_view->topLevelItem(0));
    // show rather than exec keeps the window modeless. raise and activateWindow bring it forward
    // when it is already open.
    QDialog::show();
    raise();
    activateWindow();
    m_view->setFocus();
}
