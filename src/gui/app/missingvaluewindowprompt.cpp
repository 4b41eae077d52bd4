/*
 * Puts each question to the shared TfrmError window; true means the user accepted it with "Да".
 */
#include "app/missingvaluewindowprompt.h"

#include "app/tfrmerror.h"

MissingValueWindowPrompt::MissingValueWindowPrompt(TfrmError &window,
                                                   std::function<QWidget *(const DescriptionPlace &)> editorOf)
    : m_window(window)
    , m_editorOf(std::move(editorOf))
{
}

bool MissingValueWindowPrompt::continueWithout(const QString &fieldName, const DescriptionPlace &place)
{
    // The window is shared, so the code and control left by an earlier question are cleared first;
    // without editorOf no control is set.
    m_window.FreeError();
    m_window.SetError(fieldName, m_editorOf ? m_editorOf(place) : nullptr);
    return m_window.exec() == QDialog::Accepted;
}

bool MissingValueWindowPrompt::continueWithImpossibleDate(const QString &typed, const DescriptionPlace &place)
{
    m_window.FreeError();
    m_window.SetImpossibleDate(typed, m_editorOf ? m_editorOf(place) : nullptr);
    return m_window.exec() == QDialog::Accepted;
}
