/*
 * Ties the three read-only author boxes, their "..." buttons and the "Все авторы (n)" button to
 * the description's author list vAutors. createBox builds these widgets, and the constructor finds
 * them again by name. Each action first loads vAutors into the authors dialog TfrmAutors, works
 * through that dialog and the single-author dialog TfrmAutor, then redraws the boxes with
 * RefreshAutorsView and marks the description unsaved. Box n always shows the author at table
 * index n - 1. The Delete key in a box is caught by the event filter and removes that author after
 * a question.
 */
#include "dialogs/autorsgroup.h"

#include "dialogs/memorygrid.h"
#include "dialogs/placemap.h"
#include "dialogs/messageboxmessages.h"
#include "dialogs/tfrmautor.h"
#include "dialogs/tfrmautors.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

// The places must hold every name createBox gives, since each found widget is used without a
// check. The window owns this object.
AutorsGroup::AutorsGroup(QWidget *window, const PlaceMap &places, TfrmAutors *autors, TfrmAutor *autor, PartyContext context)
    : QObject(window), m_autors(autors), m_autor(autor), m_context(std::move(context))
{
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        edtAut[i] = places.find<QLineEdit>(QStringLiteral("edtAut") + n);
        btnAut[i] = places.find<QAbstractButton>(QStringLiteral("btnAut") + n);
        edtAut[i]->installEventFilter(this);
        // The lambda captures i, so button i + 1 calls EditAutorSlot with the 1-based number n = i
        // + 1.
        connect(btnAut[i], &QAbstractButton::clicked, this, [this, i] { EditAutorSlot(i + 1); });
    }
    btnOtherAut = places.find<QAbstractButton>(QStringLiteral("btnOtherAut"));
    connect(btnOtherAut, &QAbstractButton::clicked, this, &AutorsGroup::btnOtherAutClick);
}

QGroupBox *AutorsGroup::createBox(QWidget *parent)
{
    auto *box = new QGroupBox(QStringLiteral("Авторы*"), parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(6, 4, 6, 4); // the header is at most 244 pixels high
    grid->setVerticalSpacing(3);
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        grid->addWidget(new QLabel(n + QStringLiteral(" Автор"), box), i, 0);
        auto *edit = new QLineEdit(box);
        edit->setObjectName(QStringLiteral("edtAut") + n);
        edit->setReadOnly(true);
        grid->addWidget(edit, i, 1);
        auto *button = new QPushButton(QStringLiteral("..."), box);
        button->setObjectName(QStringLiteral("btnAut") + n);
        button->setFixedWidth(28);
        // Only the first "..." starts enabled. RefreshAutorsView enables the second once one
        // author exists and the third once two exist, so authors are added in order without gaps.
        button->setEnabled(i == 0);
        grid->addWidget(button, i, 2);
    }
    auto *other = new QPushButton(QStringLiteral("Все авторы (0)"), box);
    other->setObjectName(QStringLiteral("btnOtherAut"));
    // Beside the third author rather than below, so that the header shows it within its height.
    grid->addWidget(other, 2, 3);
    return box;
}

// n is 1-based. When the table already has row n - 1, that row is edited in place. Otherwise an
// accepted dialog appends a new row. For example, with two authors and n = 3, i = 2 is past the
// rows, so the dialog opens empty and its result becomes row 2. Cancel returns before the refresh
// and the unsaved mark.
void AutorsGroup::EditAutorSlot(int n)
{
    QList<TPersonType> &list = m_context.model->vAutors;
    m_autors->SetAutors(list);
    const int i = n - 1;
    if (i < m_autors->rowCount()) {
        m_autors->SetAutorInFormsByIndex(i);
        if (m_autor->exec() != QDialog::Accepted)
            return;
        TPersonType autor;
        m_autor->GetAutor(autor);
        m_autors->SetAutorByIndex(i, autor);
    } else {
        m_autor->AutorClear();
        if (i < list.size())
            m_autor->SetAutor(list[i]);
        if (m_autor->exec() != QDialog::Accepted)
            return;
        const int row = m_autors->table().AppendRow();
        TPersonType autor;
        m_autor->GetAutor(autor);
        m_autors->SetAutorByIndex(row, autor);
    }
    RefreshAutorsView();
    m_context.markUnsaved();
}

// An empty box means there is no author to delete, so no question is asked.
void AutorsGroup::DeleteAutorSlot(int n)
{
    if (edtAut[n - 1]->text().isEmpty())
        return;
    QWidget *owner = edtAut[n - 1]->window();
    QMessageBox question(QMessageBox::Question, QStringLiteral("Удаление"), QStringLiteral("Удалить автора?"),
                         QMessageBox::Ok | QMessageBox::Cancel, owner);
    MessageBoxMessages::setRussianButtonTexts(question);
    if (question.exec() != QMessageBox::Ok)
        return;
    m_autors->SetAutors(m_context.model->vAutors);
    m_autors->grid()->setCurrentRow(n - 1);
    // setCurrentRow ignores a row out of range and leaves the old current row. This check keeps
    // sbtDelClick from deleting some other author.
    if (m_autors->grid()->currentRow() != n - 1)
        return;
    m_autors->sbtDelClick();
    RefreshAutorsView();
    m_context.markUnsaved();
}

// Boxes past the count are cleared. For example, count 1 fills box 1, empties boxes 2 and 3,
// enables button 2 and disables button 3. Button 1 is not touched here.
void AutorsGroup::RefreshAutorsView()
{
    const int count = m_autors->rowCount();
    for (int i = 0; i < 3; ++i)
        edtAut[i]->setText(i < count ? m_autors->GetShortNameByIndex(i) : QString());
    // The buttons stay locked in acceptance mode, as the other author controls.
    const bool editing = !m_context.acceptanceMode();
    btnAut[1]->setEnabled(editing && count >= 1);
    btnAut[2]->setEnabled(editing && count >= 2);
    btnOtherAut->setText(QStringLiteral("Все авторы (%1)").arg(count));
}

void AutorsGroup::btnOtherAutClick()
{
    QList<TPersonType> &list = m_context.model->vAutors;
    m_autors->SetAutors(list);
    RefreshAutorsView();
    // The copy is taken after loading the table, so it can be compared with what the dialog leaves
    // in the list.
    const QList<TPersonType> before = list;
    const bool accepted = m_autors->exec() == QDialog::Accepted;
    if (!accepted)
        m_autors->SetAutors(list);
    RefreshAutorsView();
    // "+", "..." and "-" have changed the list already; Cancel does not
    // take them back, so they count as changes as well.
    if (accepted || list != before)
        m_context.markUnsaved();
}

void AutorsGroup::ShowAutors()
{
    m_autors->SetAutors(m_context.model->vAutors);
    RefreshAutorsView();
}

bool AutorsGroup::eventFilter(QObject *watched, QEvent *event)
{
    // Only Delete key presses are consumed, and only in one of the three boxes. Every other event
    // passes on with false.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent *>(event)->key() != Qt::Key_Delete)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (watched == edtAut[i]) {
            DeleteAutorSlot(i + 1);
            return true;
        }
    }
    return false;
}
