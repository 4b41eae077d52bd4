#pragma once

#include "dialogs/placemap.h"
#include "model/termodeltype.h"

#include <QList>
#include <QObject>
#include <QString>

class DescriptionSession;
class MaskedDateBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class StorageUnitsGroup;
class UserMessages;

// The editors of the description's fields in the window's header and its two field tabs:
// laid out here, bound to the session's fields, opened and closed by the work mode. Every
// named widget they make is in the place map.
class FieldEditors : public QObject
{
    Q_OBJECT

public:
    // The party and notice groups are laid out here; their boxes come from the callers.
    struct PartyBoxes
    {
        QGroupBox *organisations = nullptr;
        QGroupBox *authors = nullptr;
        QGroupBox *notices = nullptr;
    };

    FieldEditors(DescriptionSession &session, QWidget *window);

    // Lays the editors out; the party boxes have their places in the header and the tech tab.
    void build(const PartyBoxes &parties);
    QWidget *header() const { return m_header; }
    QWidget *techTab() const { return m_techTab; }
    QWidget *metaTab() const { return m_metaTab; }
    PlaceMap &places() { return m_places; }
    StorageUnitsGroup *storage() const { return m_storage; }
    void setMessages(UserMessages *messages) { m_messages = messages; }

    // Shows the session's fields in their editors.
    void refresh();
    void setDateSeparators(QChar separator);
    // A new description: the size box shows nothing, and the size stays 0.
    void clearDirSize();
    void setRefreshEnabled(bool enabled);
    void applyAccess(bool acceptance, bool fileKnown);
    void applyDesignAccess();
    // "Обновить": the description's directory and its size.
    void refreshDirInfo();
    static void SetEditLook(QWidget *editor, bool open);
    // The undo command on a focused editor's own last edit: one level, a second press takes
    // back the undo itself.
    static void undoEdit(QWidget *focused);
    // The undo command on a list box: the item it had when it was entered.
    void restoreComboItem(QWidget *focused, int index);

signals:
    void reportTitleClicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Layout.
    QWidget *buildHeader(QGroupBox *organisations, QGroupBox *authors);
    QWidget *buildTechTab(QGroupBox *notices);
    QWidget *buildMetaTab();
    QLabel *addLabel(const QString &text, bool acceptance, QWidget *parent);
    QLabel *addCaption(const QString &text, bool acceptance, QWidget *parent);
    QGroupBox *addGroup(const QString &title, bool acceptance, QWidget *parent);
    QLineEdit *lineEditor(const QString &name, QWidget *parent);
    QPlainTextEdit *textEditor(const QString &name, QWidget *parent, int height = 44);
    MaskedDateBox *dateEditor(const QString &name, QWidget *parent);
    QComboBox *comboEditor(const QString &name, const QStringList &items, QWidget *parent);
    QCheckBox *checkEditor(const QString &name, const QString &text, QWidget *parent);

    // Binding.
    void bindEditors();
    void bindLine(QLineEdit *editor, QString TERModelType::*field);
    void bindMultiLine(QPlainTextEdit *editor, QString TERModelType::*field);
    void bindDate(MaskedDateBox *editor, DateEntry TERModelType::*field);
    void setDateSeparator(MaskedDateBox *box, DateEntry TERModelType::*field, QChar separator);
    void bindCombo(QComboBox *editor, int TERModelType::*field);
    void bindCheck(QCheckBox *editor, bool TERModelType::*field);
    void bindSize(QLineEdit *editor, int TERModelType::*field);
    void fieldChanged();
    void comboChanged(QComboBox *combo, int TERModelType::*field);

    DescriptionSession &m_session;
    QWidget *m_window;
    UserMessages *m_messages = nullptr;
    PlaceMap m_places;
    bool m_refreshing = false;

    QWidget *m_header = nullptr;
    QWidget *m_techTab = nullptr;
    QWidget *m_metaTab = nullptr;
    StorageUnitsGroup *m_storage = nullptr;
    QToolButton *m_refresh = nullptr;
    QLabel *m_repTitleLabel = nullptr;
    QList<QWidget *> m_acceptanceLabels;
    QList<QWidget *> m_editingLabels;
    QList<QGroupBox *> m_acceptanceGroups;
    QList<QGroupBox *> m_editingGroups;
    QList<MaskedDateBox *> m_dateBoxes;
};
