#pragma once

#include "model/tsecttype.h"
#include "office/tgetdocmessage.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

// How a row is shown, beyond the texts of its record.
struct TVSectionRowState
{
    quint32 key = 0;           // identity of the entry for its whole life, whatever its position
    bool visible = true;       // passes the filter
    bool linkLineShown = true; // the second line with file path, page in file and address
};

// The model of one summary-content list: the records FSects, the current row, the mode.
// Every change raises its section event synchronously through the event handler;
// the signals tell the widget what to redraw.
class UserMessages;

class TVSection : public QObject
{
    Q_OBJECT

public:
    static constexpr int FRSectNumber_SimbCount = 9;
    static constexpr int FRPageNumber_SimbCount = 4;
    static constexpr int FRFPageNumber_SimbCount = 20;
    static constexpr int FRLineNumber_SimbCount = 10;
    static constexpr int MaxLevel = 4;

    // Editor positions (PosIndex) of a row.
    enum Field { SectNum = 1, Text, PageNum, FilePath, FilePage, Address };

    explicit TVSection(QObject *parent = nullptr);

    // The list letter comes from the widget name: ContScrollBox C, IllScrollBox I, TablScrollBox T.
    void setListName(const QString &widgetName);
    QString GetListPrefix() const { return m_prefix; }

    using EventHandler = std::function<void(const QString &)>;
    // Without a handler nothing is sent.
    void setEventHandler(EventHandler handler) { m_eventHandler = std::move(handler); }
    // Answers whether an editor of the current row has the keyboard focus.
    void setFocusProbe(std::function<bool()> probe) { m_focusProbe = std::move(probe); }

    void Add(int AIndent, const QString &ANum, const QString &AText, const QString &APage,
             const QString &AFilePath, const QString &AFilePage, const QString &AFileLine, bool AServ);
    // Appends many rows at once, ending in the state of one Add per row (a record's vTitle
    // makes a title row). The rows are in place before their events are raised.
    void AddRows(const QList<TSectType> &rows);
    // Inserts the rows after the current row (at the start of an empty list), in one step.
    void InsertRowsAfter(const QList<TSectType> &rows);
    // Replaces the rows with those a description was read with, as AddRows on an empty list
    // would leave them; a load is no edit, so no row raises its change, and the owner hears
    // one add for the lot.
    void LoadRows(QList<TSectType> rows);
    void AddAfter();
    void DeleteItem();
    void Clear();
    void MoveUp();
    void MoveDown();
    void UpIndent();
    void DownIndent();
    void SetFilter(const QString &vFilter);
    // The current row passes the filter (false for an empty list).
    bool IsItemVisible() const;
    // Index of the last row whose text is exactly vText, or -1.
    int GetSectByText(const QString &vText) const;

    // A click on row's editor posIndex (0: on the row outside the editors).
    void ItemClick(int row, int posIndex = 0);
    // An editor's text changed: the record takes it.
    void RichEditChange(int row, int posIndex, const QString &text);

    int ItemCount() const { return int(m_sects.size()); }
    int ItemIndex() const { return m_cur; }
    void setItemIndex(int value);
    int ItemIndent() const { return m_curIndent; }
    void setItemIndent(int value);
    bool EditMode() const { return m_editMode; }
    void setEditMode(bool value);
    // While the program fills or rearranges a list (loading, an undo), the rows it selects take
    // no keyboard focus, and new rows show no link line until the mode is set.
    bool focusFollow() const { return m_focusFollow; }
    void setFocusFollow(bool follow) { m_focusFollow = follow; }
    void setShowLinkLineOnAdd(bool show) { m_showLinkLineOnAdd = show; }
    bool IsTitle() const;
    bool IsServ() const;
    bool IsAfterServ() const;
    bool IsBeforeServ() const;
    int ParentIndent() const;
    bool IsLink() const;

    // A captured position becomes the current row's link: its path relative to the
    // description's directory, page and address. A file outside that directory gets the
    // location warning and the row keeps its link; an undo restores without the check.
    void SetSectData(const TGetDocMessage &vWMess, bool vIsUndo, const QString &descriptionDirectory, UserMessages &messages);
    // Captured text becomes the current row's text; withNumbers: its number and page as well.
    void SetSectTextData(const TGetDocMessage &vWMess, bool withNumbers);
    bool IsFocused() const;
    bool IsContent() const { return true; }

    const QList<TSectType> &FSects() const { return m_sects; }
    const TVSectionRowState &RowState(int row) const { return m_states.at(row); }
    // The row painted as current (-1: none); it follows the mode, not only the current row.
    int PaintedRow() const { return m_painted; }
    // The hint of a row's text: "Файл: "..." ..." or empty without a file.
    QString TextHint(int row) const;
    bool HintShown() const { return !m_editMode; }
    // View mode and linked: a blue underlined read-only text under a hand cursor.
    bool LinkLook(int row) const;
    bool TextReadOnly(int row) const;
    int IndexOfKey(quint32 key) const;
    // Hides the list while many rows change, so that it is laid out once.
    void setUpdatesSuspended(bool suspended) { emit updatesSuspended(suspended); }

    static QString FieldText(const TSectType &sect, int posIndex);

signals:
    void rowsInserted(int first, int count);
    void rowsRemoved(int first, int count);
    void rowChanged(int row);
    void rowsReset();
    void editModeChanged(bool editMode);
    void currentChanged(int row);
    // While suspended the widget only notes that it has to lay everything out again.
    void updatesSuspended(bool suspended);
    void focusRequested(int row);
    void openLinkRequested(int row);

private:
    void raise(const QString &text) const;
    void raiseListEvent(const QString &name) const;
    void insertRow(int index, const TSectType &sect);
    void insertRows(int first, const QList<TSectType> &rows);
    void exchangeItems(int from, int to);
    void setField(int row, int posIndex, const QString &text);
    bool rowIsServ(int row) const;

    QString m_prefix = QStringLiteral("NULL");
    EventHandler m_eventHandler;
    std::function<bool()> m_focusProbe;
    QList<TSectType> m_sects;
    QList<TVSectionRowState> m_states;
    int m_cur = 0;
    int m_curIndent = 0;
    int m_painted = -1;
    bool m_editMode = true;
    bool m_focusFollow = true;
    bool m_showLinkLineOnAdd = true;
    bool m_silentSelect = false; // the current row is set by the program, not by a click
};
