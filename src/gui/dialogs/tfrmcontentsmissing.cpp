/*
 * Lists the rows a refresh left unchanged, one tree line each, and reports the activated line's
 * row through rowActivated. The constructor builds the summary label, the four-column view and the
 * Close button once. Each call to show fills them again, so the same dialog can be reused for
 * another list. Each line keeps its zero-based row in the user data of column 0, while the number
 * it shows is one higher.
 */
#include "dialogs/tfrmcontentsmissing.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmContentsMissing::TfrmContentsMissing(QWidget *parent) : QDialog(parent), m_summary(new QLabel(this)), m_view(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("TfrmContentsMissing"));
    setWindowTitle(QStringLiteral("Обновление по документам"));
    resize(820, 420);
    m_summary->setWordWrap(true);
    m_view->setObjectName(QStringLiteral("tvMissing"));
    m_view->setRootIsDecorated(false);
    m_view->setHeaderLabels({QStringLiteral("Строка"), QStringLiteral("Текст"), QStringLiteral("Файл"), QStringLiteral("Причина")});
    m_view->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->header()->setStretchLastSection(false);
    // itemActivated comes from a double-click or Enter. The row sent is the zero-based one stored
    // by show, not the text on screen.
    connect(m_view, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { emit rowActivated(item->data(0, Qt::UserRole).toInt()); });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
}

void TfrmContentsMissing::show(const QString &listName, int updated, const QList<ContentsRefresh::Missing> &lines)
{
    m_summary->setText(QStringLiteral("%1: обновлено строк: %2; оставлены как были: %3. Двойной щелчок по строке переходит к ней.")
                           .arg(listName)
                           .arg(updated)
                           .arg(lines.size()));
    m_view->clear();
    for (const ContentsRefresh::Missing &line : lines) {
        // Rows are shown one-based, so a row stored as 0 appears as "1". The item is created with
        // m_view as its parent, which makes it a top-level line.
        auto *item = new QTreeWidgetItem(m_view, {QString::number(line.row + 1), line.text, line.path, line.reason});
        item->setData(0, Qt::UserRole, line.row);
    }
    // An empty list leaves no current item.
    if (m_view->topLevelItemCount() > 0)
        m_view->setCurrentItem(m_view->topLevelItem(0));
    // The base show is called by name because this class's show with arguments hides it. raise and
    // activateWindow bring forward a window that is already open.
    QDialog::show();
    raise();
    activateWindow();
    m_view->setFocus();
}
