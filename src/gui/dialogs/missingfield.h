#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class MissingValuePrompt;

// The close check of a dialog: the last empty required field set is the one
// asked about; "Нет" moves the focus to its box.
class MissingField
{
public:
    void FreeError();
    void SetError(const QString &fieldName, QWidget *editor);
    bool isSet() const { return m_set; }
    const QString &fieldName() const { return m_fieldName; }

    // true when nothing is missing or the user goes on ("Да").
    bool mayClose(MissingValuePrompt *prompt) const;

private:
    bool m_set = false;
    QString m_fieldName;
    QPointer<QWidget> m_editor;
};
