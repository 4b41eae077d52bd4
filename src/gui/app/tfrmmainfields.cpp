// The field editors: binding to the description, access by work mode, directory size.
#include "app/tfrmmain.h"

#include "app/maskeddatebox.h"
#include "app/dirtreesize.h"
#include "app/storageunitsgroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

namespace {

// Pairs an editor's object name with the QString member of TERModelType it edits; bindEditors
// walks these tables to write edits into m_model, and refreshEditors walks them to copy m_model
// back into the editors.
struct TextField
{
    // Passed to findChild, so it must equal a child widget's objectName exactly.
    const char *editor;
    // Applied as m_model.*field, so one lambda shape serves every row of a table.
    QString TERModelType::*field;
};

// One-line boxes.
const TextField LineFields[] = {
    {"edtInvNum", &TERModelType::vInvNumber},
    {"sedtGeolFond", &TERModelType::vGeolFond},
    {"edtInvNumTGF", &TERModelType::vInvNumberT},
    {"sedtYearCreateDoc", &TERModelType::vYearCreateDoc},
    {"sedtDirPath", &TERModelType::vDirPath},
    {"sedtInNumDoc", &TERModelType::vInNumDoc},
    {"sedtInvBook", &TERModelType::vInvBook},
    {"sedtTomSave", &TERModelType::vTomSave},
    {"sedtTomsSave", &TERModelType::vTomsSave},
    {"sedtYearBW", &TERModelType::vYearBW},
    {"sedtYearEW", &TERModelType::vYearEW},
    {"sedtPlaceCreateDoc", &TERModelType::vPlaceCreateDoc},
    {"sedtMineral", &TERModelType::vMineral},
};

// Multi-line boxes; their lines are joined by CR LF in the field.
const TextField MultiLineFields[] = {
    {"rchRepTitle", &TERModelType::vRepTitle},
    {"rchGosRegNum", &TERModelType::vGosRegNum},
    {"rchLicNum", &TERModelType::vLicNum},
    {"rchFin", &TERModelType::vFin},
    {"rchNomLists", &TERModelType::vNomLists},
    {"rchMapSize", &TERModelType::vMapSize},
    {"rchVid", &TERModelType::vVid},
    {"rchCelNazn", &TERModelType::vCelNazn},
    {"rchMetRab", &TERModelType::vMetRab},
    {"rchPredmRaz", &TERModelType::vPredmRaz},
    {"rchPolIsk", &TERModelType::vPolIsk},
    {"rchProtZap", &TERModelType::vProtZap},
    {"rchGeog", &TERModelType::vGeog},
};

// Same pairing for MaskedDateBox editors and QDate members.
const struct
{
    const char *editor;
    QDate TERModelType::*field;
} DateFields[] = {
    {"dedtInvNumDat", &TERModelType::vInvNumDat},
    {"sdedDatVKLN", &TERModelType::vDatVKLN},
    {"sdedDatPKLN", &TERModelType::vDatPKLN},
};

// Combo boxes whose field holds the index of the chosen item, or -1 when typed text matches no
// item.
const struct
{
    const char *editor;
    int TERModelType::*field;
} ComboFields[] = {
    {"scbxSec", &TERModelType::vSec},
    {"scbxCompl", &TERModelType::vCompl},
    {"scbxTechVer", &TERModelType::vTechVer},
    {"scbxTechOper", &TERModelType::vTechOper},
};

// Check boxes bound to bool members.
const struct
{
    const char *editor;
    bool TERModelType::*field;
} CheckFields[] = {
    {"scbxCatalog", &TERModelType::vCatalog},
    {"schbCalcZap", &TERModelType::vCalcZap},
};

// Open in acceptance mode; the other editors of the header and the two tabs are open in editing mode.
const char *const AcceptanceLooks[] = {"edtInvNum", "sedtGeolFond", "edtInvNumTGF", "sedtTomSave",
                                       "sedtTomsSave", "sedtInNumDoc", "sedtInvBook"};
// These are enabled or disabled as a whole, where the look lists only turn editing on or off and
// grey the colours.
const char *const AcceptanceEnabled[] = {"dedtInvNumDat", "sdedDatVKLN", "sdedDatPKLN", "scbxTechOper", "scbxCatalog"};
// Open only in editing mode, through SetEditLook.
const char *const EditingLooks[] = {"rchRepTitle", "rchGosRegNum", "rchLicNum", "sedtYearCreateDoc", "rchFin",
                                    "rchNomLists", "rchMapSize", "rchVid", "rchCelNazn", "rchMetRab", "rchPredmRaz",
                                    "rchPolIsk", "sedtYearBW", "sedtYearEW", "sedtPlaceCreateDoc", "rchProtZap",
                                    "sedtMineral", "rchGeog"};
// Their look follows the editing mode, but they stay read-only in both modes.
const char *const PartyBoxes[] = {"edtOrgIsp", "edtPOrgIsp", "edtOrgZ", "edtAut1", "edtAut2", "edtAut3"};
// Enabled only in editing mode; this includes the directory path and size boxes, their image and
// the buttons that open the party dialogs.
const char *const EditingEnabled[] = {"scbxSec", "schbCalcZap", "sedtDirPath", "sedtDirSize", "imgDir",
                                      "btnOrgIsp", "btnPOrgIsp", "btnOrgZ", "btnOrgS", "btnAut1", "btnOtherAut"};

// Turns the editor's LF breaks into the field's CR LF, so "a\nb" is stored as "a\r\nb".
QString fromMultiLine(const QString &text)
{
    // QString::replace changes the string it is called on, so the const input is copied first.
    QString lines = text;
    return lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

// The reverse of fromMultiLine for display: "a\r\nb" becomes "a\nb"; a lone CR is left as it is.
QString toMultiLine(const QString &text)
{
    QString lines = text;
    return lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// A closed group gets a grey title through its style sheet, and an open one has its style sheet
// cleared; every QLabel found below the group, at any depth, is enabled or disabled with it.
void setGroupCaptionOpen(QGroupBox *group, bool open)
{
    group->setStyleSheet(open ? QString() : QStringLiteral("QGroupBox::title { color: rgb(128, 128, 128); }"));
    for (QLabel *label : group->findChildren<QLabel *>())
        label->setEnabled(open);
}

}

// Connects each editor's change signal to a lambda that writes the new value into m_model and
// marks the description changed; every lambda returns early while m_refreshing is true.
void TfrmMain::bindEditors()
{
    for (const TextField &binding : LineFields) {
        auto *editor = findChild<QLineEdit *>(QLatin1String(binding.editor));
        const auto field = binding.field;
        // Only the two inventory number boxes copy their text into their tool tip.
        const bool hinted = editor->objectName() == QLatin1String("edtInvNum")
            || editor->objectName() == QLatin1String("edtInvNumTGF");
        connect(editor, &QLineEdit::textChanged, this, [this, editor, field, hinted](const QString &text) {
            // Set by refreshEditors and setDateSeparators, so text the program sets is not taken
            // for an edit.
            if (m_refreshing)
                return;
            m_model.*field = text;
            if (hinted)
                editor->setToolTip(text); // a long number can be read in full
            fieldChanged();
        });
    }
    for (const TextField &binding : MultiLineFields) {
        auto *editor = findChild<QPlainTextEdit *>(QLatin1String(binding.editor));
        const auto field = binding.field;
        connect(editor, &QPlainTextEdit::textChanged, this, [this, editor, field] {
            if (m_refreshing)
                return;
            // toPlainText gives LF breaks; fromMultiLine stores them as CR LF.
            m_model.*field = fromMultiLine(editor->toPlainText());
            fieldChanged();
        });
    }
    for (const auto &binding : DateFields) {
        auto *editor = findChild<MaskedDateBox *>(QLatin1String(binding.editor));
        const auto field = binding.field;
        // The date is read again on every change of the box's text, so a half-typed date is stored
        // as whatever date() gives for it.
        connect(editor, &QLineEdit::textChanged, this, [this, editor, field] {
            if (m_refreshing)
                return;
            m_model.*field = editor->date();
            fieldChanged();
        });
    }
    for (const auto &binding : ComboFields) {
        auto *editor = findChild<QComboBox *>(QLatin1String(binding.editor));
        const auto field = binding.field;
        // Choosing an item and typing into an editable combo both go through comboChanged, which
        // sets the same field.
        connect(editor, &QComboBox::currentIndexChanged, this, [this, editor, field] { comboChanged(editor, field); });
        connect(editor, &QComboBox::editTextChanged, this, [this, editor, field] { comboChanged(editor, field); });
    }
    for (const auto &binding : CheckFields) {
        auto *editor = findChild<QCheckBox *>(QLatin1String(binding.editor));
        const auto field = binding.field;
        // The editor itself is not captured, since the signal carries the new state.
        connect(editor, &QCheckBox::toggled, this, [this, field](bool checked) {
            if (m_refreshing)
                return;
            m_model.*field = checked;
            fieldChanged();
        });
    }
    // An empty size box leaves the size as it was.
    auto *dirSize = findChild<QLineEdit *>(QStringLiteral("sedtDirSize"));
    // Text that does not parse, such as "12a", leaves vDirSize as it was, but fieldChanged still
    // marks the description unsaved.
    connect(dirSize, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (m_refreshing)
            return;
        bool ok = false;
        const int size = text.toInt(&ok);
        if (!text.isEmpty() && ok)
            m_model.vDirSize = size;
        fieldChanged();
    });
}

// Records the change as undo type 0 and clears the saved flag; comboChanged does the same with
// type 1.
void TfrmMain::fieldChanged()
{
    m_undo.vDataType = 0;
    m_saved = false;
}

void TfrmMain::comboChanged(QComboBox *combo, int TERModelType::*field)
{
    if (m_refreshing)
        return;
    // Typed text that is not one of the items selects none.
    const int index = combo->findText(combo->currentText(), Qt::MatchExactly);
    m_model.*field = index;
    m_undo.vDataType = 1;
    m_saved = false;
}

// Copies m_model into every bound editor while m_refreshing is true, so the change lambdas do
// nothing and the description does not become unsaved.
void TfrmMain::refreshEditors()
{
    m_refreshing = true;
    for (const TextField &binding : LineFields)
        findChild<QLineEdit *>(QLatin1String(binding.editor))->setText(m_model.*binding.field);
    for (const TextField &binding : MultiLineFields)
        findChild<QPlainTextEdit *>(QLatin1String(binding.editor))->setPlainText(toMultiLine(m_model.*binding.field));
    for (const auto &binding : DateFields)
        findChild<MaskedDateBox *>(QLatin1String(binding.editor))->setDate(m_model.*binding.field);
    for (const auto &binding : ComboFields) {
        auto *combo = findChild<QComboBox *>(QLatin1String(binding.editor));
        const int index = m_model.*binding.field;
        // Setting the index alone would leave typed text in the edit line; with index -1 itemText
        // gives an empty string, so the line is cleared.
        combo->setCurrentIndex(index);
        combo->setEditText(combo->itemText(index));
    }
    for (const auto &binding : CheckFields)
        findChild<QCheckBox *>(QLatin1String(binding.editor))->setChecked(m_model.*binding.field);
    // Zero is shown as "0", not as an empty box.
    findChild<QLineEdit *>(QStringLiteral("sedtDirSize"))->setText(QString::number(m_model.vDirSize));
    // The tool tips are set here because the lambdas that set them returned early during the
    // refresh.
    for (const char *name : {"edtInvNum", "edtInvNumTGF"}) {
        auto *editor = findChild<QLineEdit *>(QLatin1String(name));
        editor->setToolTip(editor->text());
    }
    m_refreshing = false;
}

// Guarded by m_refreshing so that any text change the new separator causes in a date box is not
// written back or counted as an edit.
void TfrmMain::setDateSeparators(QChar separator)
{
    m_refreshing = true;
    for (MaskedDateBox *box : m_dateBoxes)
        box->setSeparator(separator);
    m_refreshing = false;
}

// Only line and plain text edits become read-only; any other widget just gets the colours. Closed
// means grey text on the button colour of the application palette; open means black on white.
void TfrmMain::SetEditLook(QWidget *editor, bool open)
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

// Applies the access of the mode held in m_acceptanceMode.
void TfrmMain::SetModeAccess()
{
    applyAccess(m_acceptanceMode);
}

// The two modes are exact opposites: labels, group captions and editors of the acceptance lists
// are open only in acceptance mode, and those of the editing lists only in editing mode.
void TfrmMain::applyAccess(bool acceptance)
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

    for (const char *name : AcceptanceLooks)
        SetEditLook(findChild<QWidget *>(QLatin1String(name)), acceptance);
    for (const char *name : AcceptanceEnabled)
        findChild<QWidget *>(QLatin1String(name))->setEnabled(acceptance);
    for (const char *name : EditingLooks)
        SetEditLook(findChild<QWidget *>(QLatin1String(name)), editing);
    for (const char *name : PartyBoxes) {
        // The party boxes show what their dialogs hold; nothing is typed into them.
        auto *box = findChild<QLineEdit *>(QLatin1String(name));
        SetEditLook(box, editing);
        // Set after SetEditLook, which would otherwise leave the box writable in editing mode.
        box->setReadOnly(true);
    }
    for (const char *name : EditingEnabled)
        findChild<QWidget *>(QLatin1String(name))->setEnabled(editing);

    // The storage units group is open only in editing mode.
    m_storage->SetOpen(editing);
    applyPartyAccess();
    // Refreshing the directory needs a file name, so it stays off for a description not yet tied
    // to a file.
    m_refresh->setEnabled(editing && !m_fileName.isEmpty());
    // Runs last so it wins: these two combos are disabled in both modes, though ComboFields still
    // binds them.
    for (const char *name : {"scbxCompl", "scbxTechVer"})
        findChild<QWidget *>(QLatin1String(name))->setEnabled(false);
}

// Used before any description is opened.
void TfrmMain::applyDesignAccess()
{
    // Before the first open the editing mode's access holds, except that the intake
    // boxes below the inventory numbers can still be typed into.
    applyAccess(false);
    // These four are in AcceptanceLooks, which applyAccess(false) has just closed; only their look
    // is reopened.
    for (const char *name : {"sedtTomSave", "sedtTomsSave", "sedtInNumDoc", "sedtInvBook"})
        SetEditLook(findChild<QWidget *>(QLatin1String(name)), true);
}

// Does nothing without a file name. For "/data/rep/x.xml" the path box shows "/data/rep/"; a
// trailing slash is added only when missing.
void TfrmMain::RefreshDirInfo()
{
    if (m_fileName.isEmpty())
        return;
    QString directory = QFileInfo(m_fileName).absolutePath();
    if (!directory.endsWith(QLatin1Char('/')))
        directory += QLatin1Char('/');
    // m_refreshing is not set here, so the box's lambda writes vDirPath and marks the description
    // unsaved.
    findChild<QLineEdit *>(QStringLiteral("sedtDirPath"))->setText(directory);
    const qint64 bytes = DirTreeSize(directory);
    const std::optional<int> kb = DirSizeInKb(bytes);
    // When no size in kilobytes can be given, an error is shown and the size box keeps its old
    // text.
    if (!kb) {
        messages().showError(QStringLiteral("Размер директории"), DirSizeTooLargeText(bytes));
        return;
    }
    // Goes through the size box's lambda, which parses the text and sets vDirSize.
    findChild<QLineEdit *>(QStringLiteral("sedtDirSize"))->setText(QString::number(*kb));
}
