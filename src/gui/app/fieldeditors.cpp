// The field editors: binding to the session, access by work mode, directory size.
#include "app/fieldeditors.h"

#include "app/maskeddatebox.h"
#include "app/dirtreesize.h"
#include "app/storageunitsgroup.h"
#include "model/fieldcatalogue.h"
#include "model/modelhelpers.h"
#include "services/usermessages.h"
#include "session/descriptionsession.h"
#include "session/editorundo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

#include <algorithm>

namespace {

// Picks the member pointer of type T out of the field's variant. std::get throws when the variant
// holds another type, so each editor's widget class must match its field's member type.
template<typename T>
T TERModelType::*memberOf(const DescriptionField &field)
{
    return std::get<T TERModelType::*>(field.member);
}

// The fields that have an editor in this window.
QList<const DescriptionField *> editedFields()
{
    QList<const DescriptionField *> fields;
    for (const DescriptionField &field : FieldCatalogue()) {
        if (field.editor && !std::holds_alternative<std::monostate>(field.member))
            fields.append(&field);
    }
    return fields;
}

// The boxes filled by the party dialogs. applyAccess gives them the editing mode's look but keeps
// them read-only.
const char *const PartyBoxNames[] = {"edtOrgIsp", "edtPOrgIsp", "edtOrgZ", "edtAut1", "edtAut2", "edtAut3"};
// Controls of the editing mode that edit no field of their own.
const char *const EditingControls[] = {"imgDir", "btnOrgIsp", "btnPOrgIsp", "btnOrgZ", "btnOrgS", "btnAut1", "btnOtherAut"};
// Long numbers are shown in full as a hint.
const char *const HintedBoxes[] = {"edtInvNum", "edtInvNumTGF"};

// Stored text uses CRLF line ends while the editor uses LF; toMultiLine reverses this on refresh.
// Example: "a\nb" is stored as "a\r\nb".
QString fromMultiLine(const QString &text)
{
    QString lines = text;
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

QString toMultiLine(const QString &text)
{
    QString lines = text;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

void setGroupCaptionOpen(QGroupBox *group, bool open)
{
    // A closed group greys its title through the style sheet and disables its labels; an empty
    // style sheet gives back the default look.
    group->setStyleSheet(open ? QString() : QStringLiteral("QGroupBox::title { color: rgb(128, 128, 128); }"));
    for (QLabel *label : group->findChildren<QLabel *>())
        label->setEnabled(open);
}

}

void FieldEditors::bindEditors()
{
    // The widget class picks the binding. MaskedDateBox is tested first because it is itself a
    // QLineEdit. A size field and a plain text field both use QLineEdit, so the field's kind tells
    // them apart.
    for (const DescriptionField *field : editedFields()) {
        QWidget *editor = m_places.find(field->editor);
        // Every catalogued editor name must already be in the place map; build fills it before
        // calling this.
        Q_ASSERT(editor);
        if (auto *date = qobject_cast<MaskedDateBox *>(editor))
            bindDate(date, memberOf<DateEntry>(*field));
        else if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
            bindMultiLine(text, memberOf<QString>(*field));
        else if (auto *combo = qobject_cast<QComboBox *>(editor))
            bindCombo(combo, memberOf<int>(*field));
        else if (auto *check = qobject_cast<QCheckBox *>(editor))
            bindCheck(check, memberOf<bool>(*field));
        else if (field->kind == FieldKind::Size)
            bindSize(qobject_cast<QLineEdit *>(editor), memberOf<int>(*field));
        else
            bindLine(qobject_cast<QLineEdit *>(editor), memberOf<QString>(*field));
    }
}

void FieldEditors::bindLine(QLineEdit *editor, QString TERModelType::*field)
{
    // The box gets a tooltip only if its object name is one of HintedBoxes.
    const bool hinted = std::find_if(std::begin(HintedBoxes), std::end(HintedBoxes), [editor](const char *name) {
                            return editor->objectName() == QLatin1String(name);
                        }) != std::end(HintedBoxes);
    connect(editor, &QLineEdit::textChanged, this, [this, editor, field, hinted](const QString &text) {
        // m_refreshing is set while refresh writes the session's values into the editors, so those
        // writes neither flow back into the session nor mark it modified.
        if (m_refreshing)
            return;
        m_session.editFields([&](TERModelType &fields) { fields.*field = text; });
        if (hinted)
            editor->setToolTip(text); // a long number can be read in full
        fieldChanged();
    });
}

void FieldEditors::bindMultiLine(QPlainTextEdit *editor, QString TERModelType::*field)
{
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor, field] {
        if (m_refreshing)
            return;
        m_session.editFields([&](TERModelType &fields) { fields.*field = fromMultiLine(editor->toPlainText()); });
        fieldChanged();
    });
}

void FieldEditors::bindDate(MaskedDateBox *editor, DateEntry TERModelType::*field)
{
    // The stored value is the box's parsed entry, not its raw text.
    connect(editor, &QLineEdit::textChanged, this, [this, editor, field] {
        if (m_refreshing)
            return;
        m_session.editFields([&](TERModelType &fields) { fields.*field = editor->entry(); });
        fieldChanged();
    });
}

void FieldEditors::bindCombo(QComboBox *editor, int TERModelType::*field)
{
    // Choosing an item and typing text both go to comboChanged, which stores the item's index, or
    // -1 for text that is no item.
    connect(editor, &QComboBox::currentIndexChanged, this, [this, editor, field] { comboChanged(editor, field); });
    connect(editor, &QComboBox::editTextChanged, this, [this, editor, field] { comboChanged(editor, field); });
}

void FieldEditors::bindCheck(QCheckBox *editor, bool TERModelType::*field)
{
    connect(editor, &QCheckBox::toggled, this, [this, field](bool checked) {
        if (m_refreshing)
            return;
        m_session.editFields([&](TERModelType &fields) { fields.*field = checked; });
        fieldChanged();
    });
}

void FieldEditors::bindSize(QLineEdit *editor, int TERModelType::*field)
{
    // An empty size box leaves the size as it was.
    connect(editor, &QLineEdit::textChanged, this, [this, field](const QString &text) {
        if (m_refreshing)
            return;
        bool ok = false;
        const int size = text.toInt(&ok);
        // Text that is no whole int, such as "12a", also leaves the size as it was, yet
        // fieldChanged still marks the description modified.
        if (!text.isEmpty() && ok)
            m_session.editFields([&](TERModelType &fields) { fields.*field = size; });
        fieldChanged();
    });
}

// A typed edit resets the session's undo record and marks the description modified. A list box
// records its own undo step in comboChanged instead of resetting.
void FieldEditors::fieldChanged()
{
    m_session.undo().reset();
    m_session.markModified();
}

void FieldEditors::comboChanged(QComboBox *combo, int TERModelType::*field)
{
    if (m_refreshing)
        return;
    // Typed text that is not one of the items selects none.
    const int index = combo->findText(combo->currentText(), Qt::MatchExactly);
    m_session.editFields([&](TERModelType &fields) { fields.*field = index; });
    // This step goes with the item that eventFilter remembered when the list was entered;
    // restoreComboItem later puts that item back.
    m_session.undo().record(EditorUndo(EditorUndo::ComboItem));
}

void FieldEditors::refresh()
{
    // The rollback restores the flag on every exit, so signals from the setters below are ignored
    // for this pass only.
    const QScopedValueRollback refreshing(m_refreshing, true);
    for (const DescriptionField *field : editedFields()) {
        QWidget *editor = m_places.find(field->editor);
        if (auto *date = qobject_cast<MaskedDateBox *>(editor)) {
            date->setEntry(m_session.fields().*memberOf<DateEntry>(*field));
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
            text->setPlainText(toMultiLine(m_session.fields().*memberOf<QString>(*field)));
        } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
            const int index = m_session.fields().*memberOf<int>(*field);
            // A stored -1 clears the selection, and itemText(-1) is an empty string, so the box
            // shows nothing. setEditText is needed because an editable box otherwise keeps its old
            // typed text.
            combo->setCurrentIndex(index);
            combo->setEditText(combo->itemText(index));
        } else if (auto *check = qobject_cast<QCheckBox *>(editor)) {
            check->setChecked(m_session.fields().*memberOf<bool>(*field));
        } else if (field->kind == FieldKind::Size) {
            qobject_cast<QLineEdit *>(editor)->setText(NumberOrEmpty(m_session.fields().*memberOf<int>(*field)));
        } else {
            qobject_cast<QLineEdit *>(editor)->setText(m_session.fields().*memberOf<QString>(*field));
        }
    }
    // bindLine skips its tooltip update while refreshing, so the hinted boxes get their tooltips
    // here.
    for (const char *name : HintedBoxes) {
        auto *editor = m_places.find<QLineEdit>(name);
        editor->setToolTip(editor->text());
    }
}

void FieldEditors::setDateSeparators(QChar separator)
{
    for (const DescriptionField *field : editedFields()) {
        if (auto *box = qobject_cast<MaskedDateBox *>(m_places.find(field->editor)))
            setDateSeparator(box, memberOf<DateEntry>(*field), separator);
    }
}

// A new separator clears a day that does not exist from its box; a field that its box
// showed follows it (before a refresh the box still shows the previous description).
void FieldEditors::setDateSeparator(MaskedDateBox *box, DateEntry TERModelType::*field, QChar separator)
{
    // Checked before the change, because setSeparator may rewrite the box's entry.
    const bool shown = m_session.fields().*field == box->entry();
    {
        // Held as a refresh so that the box's rewrite of its own text is not stored by bindDate;
        // only a field that was shown is written below.
        const QScopedValueRollback refreshing(m_refreshing, true);
        box->setSeparator(separator);
    }
    // Example: a box showing the session's date clears a day that does not exist, and the field
    // takes the cleared entry. A box still showing the previous description leaves its field
    // alone.
    if (shown && m_session.fields().*field != box->entry())
        m_session.editFields([&](TERModelType &fields) { fields.*field = box->entry(); });
}

// Only line and plain text editors become read-only. Other editors change colour only; applyAccess
// sets their enabled state separately.
void FieldEditors::SetEditLook(QWidget *editor, bool open)
{
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->setReadOnly(!open);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(editor))
        text->setReadOnly(!open);
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, open ? QColor(Qt::black) : QColor(128, 128, 128));
    palette.setColor(QPalette::Base, open ? QColor(Qt::white) : QApplication::palette().color(QPalette::Button));
    editor->setPalette(palette);
}

// acceptance selects the intake mode and its opposite the editing mode. Each label, group and
// editor opens in just one of them, chosen by the list it was added to during layout or by its
// field's access rule.
void FieldEditors::applyAccess(bool acceptance, bool fileKnown)
{
    const bool editing = !acceptance;
    for (QWidget *label : m_acceptanceLabels)
        label->setEnabled(acceptance);
    for (QWidget *label : m_editingLabels)
        label->setEnabled(editing);
    for (QGroupBox *group : m_acceptanceGroups)
        setGroupCaptionOpen(group, acceptance);
    for (QGroupBox *group : m_editingGroups)
        setGroupCaptionOpen(group, editing);

    for (const DescriptionField *field : editedFields()) {
        QWidget *editor = m_places.find(field->editor);
        switch (field->access) {
        case EditorAccess::AcceptanceLook:
            SetEditLook(editor, acceptance);
            break;
        case EditorAccess::AcceptanceEnabled:
            editor->setEnabled(acceptance);
            break;
        case EditorAccess::EditingLook:
            SetEditLook(editor, editing);
            break;
        case EditorAccess::EditingEnabled:
            editor->setEnabled(editing);
            break;
        case EditorAccess::Never:
            // An editor whose field is never edited here stays disabled in both modes.
            editor->setEnabled(false);
            break;
        }
    }
    for (const char *name : PartyBoxNames) {
        // The party boxes show what their dialogs hold; nothing is typed into them.
        auto *box = m_places.find<QLineEdit>(name);
        SetEditLook(box, editing);
        // SetEditLook would leave an open box writable, so read-only is set after it.
        box->setReadOnly(true);
    }
    for (const char *name : EditingControls)
        m_places.find(name)->setEnabled(editing);

    m_storage->SetOpen(editing);
    // The directory refresh needs the description's file, so it opens only while editing with the
    // file known.
    m_refresh->setEnabled(editing && fileKnown);
}

void FieldEditors::applyDesignAccess()
{
    // Before the first open the editing mode's access holds, except that the intake
    // boxes below the inventory numbers can still be typed into.
    applyAccess(false, false);
    // applyAccess(false, ...) gives these intake boxes the closed look; this loop reopens them by
    // look alone, leaving their enabled state as it was.
    for (const char *name : {"sedtTomSave", "sedtTomsSave", "sedtInNumDoc", "sedtInvBook"})
        SetEditLook(m_places.find(name), true);
}

void FieldEditors::refreshDirInfo()
{
    QString directory = m_session.directory();
    // Nothing happens without a directory. A path such as "/data/rep" is shown as "/data/rep/".
    if (directory.isEmpty())
        return;
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    m_places.find<QLineEdit>("sedtDirPath")->setText(directory);
    const qint64 bytes = DirTreeSize(directory);
    const std::optional<int> kb = DirSizeInKb(bytes);
    // When the size does not fit an int, the size box keeps its old text, and an error explains
    // why if messages were set.
    if (!kb) {
        if (m_messages)
            m_messages->showError(QStringLiteral("Размер директории"), DirSizeTooLargeText(bytes));
        return;
    }
    // This runs outside m_refreshing, unlike clearDirSize, so any binding on the box sees the new
    // text.
    m_places.find<QLineEdit>("sedtDirSize")->setText(QString::number(*kb));
}

FieldEditors::FieldEditors(DescriptionSession &session, QWidget *window)
    : QObject(window), m_session(session), m_window(window)
{
}

void FieldEditors::clearDirSize()
{
    // Held as a refresh so that the cleared text reaches no binding; bindSize would otherwise
    // still mark the description modified.
    const QScopedValueRollback refreshing(m_refreshing, true);
    m_places.find<QLineEdit>("sedtDirSize")->clear();
}

void FieldEditors::setRefreshEnabled(bool enabled)
{
    m_refresh->setEnabled(enabled);
}

bool FieldEditors::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *combo = qobject_cast<QComboBox *>(watched)) {
        // Entering or dropping down a list remembers its item for the undo command. The focus
        // coming back from a menu or another window is no entering.
        const bool entered = event->type() == QEvent::FocusIn
                             && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason
                             && static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason;
        if (entered || event->type() == QEvent::MouseButtonPress)
            m_session.undo().rememberComboItem(combo->findText(combo->currentText(), Qt::MatchExactly));
        // False lets the list box handle the event as usual.
        return false;
    }
    if (watched == m_repTitleLabel && event->type() == QEvent::MouseButtonRelease) {
        emit reportTitleClicked();
        // True consumes the release, so the label does nothing further with it.
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FieldEditors::undoEdit(QWidget *focused)
{
    // A line or text editor undoes its last edit, or redoes it when nothing is left to undo, which
    // gives the one-level toggle. A check box is simply toggled back, and any other widget is left
    // alone.
    if (auto *line = qobject_cast<QLineEdit *>(focused)) {
        if (line->isUndoAvailable())
            line->undo();
        else if (line->isRedoAvailable())
            line->redo();
    } else if (auto *text = qobject_cast<QPlainTextEdit *>(focused)) {
        if (text->document()->isUndoAvailable())
            text->undo();
        else if (text->document()->isRedoAvailable())
            text->redo();
    } else if (auto *check = qobject_cast<QCheckBox *>(focused)) {
        check->toggle();
    }
}

void FieldEditors::restoreComboItem(QWidget *focused, int index)
{
    auto *combo = qobject_cast<QComboBox *>(focused);
    // Nothing happens when the list already shows the remembered item with matching text, so an
    // undo that changes nothing does not mark the description modified.
    if (!combo || (combo->currentIndex() == index && combo->currentText() == combo->itemText(index)))
        return;
    // Not under m_refreshing, so the box's own binding also sees these changes.
    combo->setCurrentIndex(index);
    combo->setEditText(combo->itemText(index));
    m_session.markModified();
}
