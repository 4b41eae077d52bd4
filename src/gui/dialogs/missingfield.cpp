/*
 * Keeps at most one missing required field and its editor. SetError overwrites it, FreeError
 * clears it, and mayClose asks the prompt about it before the dialog closes.
 */
#include "dialogs/missingfield.h"

#include "services/missingvalueprompt.h"

void MissingField::FreeError()
{
    m_set = false;
    m_fieldName.clear();
    m_editor = nullptr;
}

void MissingField::SetError(const QString &fieldName, QWidget *editor)
{
    m_set = true;
    m_fieldName = fieldName;
    m_editor = editor;
}

bool MissingField::mayClose(MissingValuePrompt *prompt) const
{
    // With no prompt, closing is never blocked.
    if (!m_set || !prompt)
        return true;
    if (prompt->continueWithout(m_fieldName, DescriptionPlace::ofRecordDialog()))
        return true;
    // The QPointer turns null once the editor is destroyed, so the focus step is skipped then.
    if (m_editor)
        m_editor->setFocus(Qt::OtherFocusReason);
    return false;
}
