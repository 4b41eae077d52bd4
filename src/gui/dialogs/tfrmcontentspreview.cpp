/*
 * Shows the entries a document gives a list as checkable lines, all ticked at first, and returns
 * the ticked ones through chosen. The entries are copied into m_entries, and the tree gets one
 * top-level item per entry in the same order. A line's index is therefore also its entry's index,
 * which both chosen and setTicked rely on. The check box sits in the Level column.
 */
#include "dialogs/tfrmcontentspreview.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column indexes of the tree, in header order. Level also carries the check box.
enum Column { Level, Number, Text, Page, Row };

}

TfrmContentsPreview::TfrmContentsPreview(const QString &documentName, const QList<ContentsEntry> &entries, const QStringList &rows, QWidget *parent)
    : QDialog(parent), m_entries(entries), m_view(new QTreeWidget(this))
{
    setObjectName(QStringLiteral("TfrmContentsPreview"));
    setWindowTitle(QStringLiteral("Заполнить из документа: %1").arg(documentName));
    resize(760, 520);
    // rows holds an empty text for each new entry, so the rest are entries already in the list.
    // Example: 5 entries with rows {"", "2.1", "", "", "3"} give known = 5 - 3 = 2.
    const qsizetype known = entries.size() - rows.count(QString());
    auto *label = new QLabel(QStringLiteral("Найдено строк: %1, из них уже есть в списке: %2 (их страница и адрес будут обновлены). "
                                            "Снимите отметку со строк, которые не нужно добавлять.")
                                 .arg(entries.size())
                                 .arg(known),
                             this);
    label->setWordWrap(true);
    m_view->setObjectName(QStringLiteral("tvEntries"));
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setHeaderLabels({QStringLiteral("Уровень"), QStringLiteral("Номер"), QStringLiteral("Текст"), QStringLiteral("Страница"),
                             QStringLiteral("Строка списка")});
    QList<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const ContentsEntry &entry = entries.at(i);
        // value(i) gives an empty text when rows has no element i, so such an entry is shown as
        // new.
        const QString row = rows.value(i);
        auto *item = new QTreeWidgetItem({QString::number(entry.level), entry.number, entry.text, QString::number(entry.page),
                                          row.isEmpty() ? QStringLiteral("новая") : QStringLiteral("обновит: %1").arg(row)});
        item->setToolTip(Text, item->text(Text));
        item->setToolTip(Row, item->text(Row));
        // ItemIsUserCheckable lets the user toggle the box, and setCheckState gives it its first
        // tick.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Level, Qt::Checked);
        items.append(item);
    }
    m_view->addTopLevelItems(items);
    // The short columns fit their contents; the heading's text and the row it updates share
    // the rest of the width, also when the window grows (tooltips have both whole).
    for (const Column column : {Level, Number, Page})
        m_view->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    m_view->header()->setSectionResizeMode(Text, QHeaderView::Stretch);
    m_view->header()->setSectionResizeMode(Row, QHeaderView::Stretch);
    // Turned off so that the Row column's width comes from its own Stretch mode, shared with Text.
    m_view->header()->setStretchLastSection(false);
    if (!items.isEmpty())
        m_view->setCurrentItem(items.first());

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *add = buttons->addButton(QStringLiteral("Добавить"), QDialogButtonBox::AcceptRole);
    add->setObjectName(QStringLiteral("btnAdd"));
    add->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    // Add has the accept role and is the default button, so Enter accepts. The caller reads chosen
    // once the dialog has been accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_view, 1);
    layout->addWidget(buttons);
    m_view->setFocus();
}

QList<ContentsEntry> TfrmContentsPreview::chosen() const
{
    QList<ContentsEntry> ticked;
    for (int row = 0; row < m_view->topLevelItemCount(); ++row) {
        // The row index matches the entry index because the items were added in the order of the
        // entries and none are removed.
        if (m_view->topLevelItem(row)->checkState(Level) == Qt::Checked)
            ticked.append(m_entries.at(row));
    }
    return ticked;
}

void TfrmContentsPreview::setTicked(int entry, bool ticked)
{
    // entry is an index into the entries given to the constructor. Only the Level column's check
    // state counts for chosen.
    m_view->topLevelItem(entry)->setCheckState(Level, ticked ? Qt::Checked : Qt::Unchecked);
}
