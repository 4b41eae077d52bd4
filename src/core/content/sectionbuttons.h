#pragma once

#include <QString>

// The state of one list's toolbar controls that the section events and the capture set.
// A new toolbar has its row controls enabled and the capture buttons disabled, until the
// first click event sets them for the current row.
struct SectionButtons
{
    bool up = true;
    bool down = true;
    bool left = true;
    bool level = true; // spnlLevel
    bool right = true;
    bool insert = true;
    bool minus = true;
    bool find = false;
    bool findText = false;
    bool findTextND = false;
    QString levelText = QStringLiteral("0");
    // Pressed states of the capture buttons.
    bool findDown = false;
    bool findTextDown = false;
    bool findTextNDDown = false;

    void disableRowControls(bool keepInsert);

    bool operator==(const SectionButtons &) const = default;
};
