#pragma once

#include "content/capturebuttons.h"
#include "content/sectionbuttons.h"
#include "content/sectioneventdispatcher.h"
#include "model/tsecttype.h"
#include "session/tundotype.h"

#include <QWidget>

#include <functional>

class CaptureController;
class QLabel;
class QLineEdit;
class QToolButton;
class TVContent;
class TVSection;

// One summary-content page of the main window: the list toolbar over the list widget.
// The page applies the section events of its list to its toolbar and passes each event
// on to its owner before the call that raised it returns.
class SectionPage : public QWidget, public CaptureButtons
{
    Q_OBJECT

public:
    enum class ListKind { Main, Illustrations, Tables };

    // section: the list the page shows, owned by the caller and outliving the page.
    SectionPage(ListKind kind, TVSection &section, QWidget *parent = nullptr);

    ListKind kind() const { return m_kind; }
    TVContent *Content() const { return m_content; }
    TVSection *Section() const;

    // Collaborators owned by the main window; each may stay unset.
    void setEventListener(std::function<void(const QString &)> listener) { m_listener = std::move(listener); }
    void setChangedCallback(std::function<void()> changed);
    void setFileKnown(std::function<bool()> fileKnown);
    void setUndoRecord(TUndoType *undo) { m_undo = undo; }
    void setCaptureController(CaptureController *controller) { m_capture = controller; }

    // Handles an event text as if the list had raised it (the initial click events).
    void OnContentRequest(const QString &eventText);

    // Sets the list's mode with the mode button showing it.
    void setEditMode(bool editMode);
    // The mode button's command, as a click on it.
    void PressEditModeButton();
    // Acceptance keeps the lists in view mode: the mode button is off.
    void setEditModeEnabled(bool enabled);

    const SectionButtons &buttons() const { return m_buttons; }
    void setButtons(const SectionButtons &buttons);

    // Names of the page's controls: the main list's names, or with "Ill" or "Tabl" after them.
    QString controlName(const QString &base) const;
    static QString editModeCaption(bool editMode);

    void setFindDown(bool down) override;
    void setFindTextDown(bool down) override;
    void setFindTextNDDown(bool down) override;
    void setFindTextNDEnabled(bool enabled) override;

signals:
    // "Заполнить из документа…" from the toolbar or the list's menu, in edit mode.
    void fillFromDocumentRequested();
    // "Обновить по документам" from the list's menu.
    void refreshFromDocumentsRequested();

private:
    void buildToolbar(QWidget *toolbar);
    QToolButton *addButton(QWidget *toolbar, const QString &base, const QIcon &icon, bool checkable);
    void connectCommands();
    void onListEvent(const QString &eventText);
    void applyButtons();
    void resetUndo(bool onEveryList);
    void runCaptureCommand(void (CaptureController::*command)(), bool onEveryList);
    void showListMenu(const QPoint &position);

    ListKind m_kind;
    TVContent *m_content;
    SectionButtons m_buttons;
    SectionButtons m_appliedButtons; // as the buttons show them
    SectionEventDispatcher m_dispatcher;
    std::function<void(const QString &)> m_listener;
    TUndoType *m_undo = nullptr;
    CaptureController *m_capture = nullptr;
    bool m_editModeDown = true;

    QToolButton *m_editMode = nullptr;
    QToolButton *m_up = nullptr;
    QToolButton *m_down = nullptr;
    QToolButton *m_left = nullptr;
    QLabel *m_level = nullptr;
    QToolButton *m_right = nullptr;
    QToolButton *m_insert = nullptr;
    QToolButton *m_minus = nullptr;
    QToolButton *m_find = nullptr;
    QToolButton *m_findText = nullptr;
    QToolButton *m_findTextND = nullptr;
    QToolButton *m_fill = nullptr;
    QLineEdit *m_filter = nullptr;
};
