#pragma once

#include "services/missingvalueprompt.h"

#include <functional>

class QWidget;
class TfrmError;

// The writer's question about a missing value, asked in the missing-value window.
class MissingValueWindowPrompt : public MissingValuePrompt
{
public:
    // editorOf finds the control that "Нет" leads to (may give none).
    MissingValueWindowPrompt(TfrmError &window, std::function<QWidget *(const DescriptionPlace &)> editorOf);

    bool continueWithout(const QString &fieldName, const DescriptionPlace &place) override;
    bool continueWithImpossibleDate(const QString &typed, const DescriptionPlace &place) override;

private:
    TfrmError &m_window;
    std::function<QWidget *(const DescriptionPlace &)> m_editorOf;
};
