#pragma once

#include <QString>

struct TGetDocMessage;

// The clean-up and the number-title-page split of text captured from another program.
namespace CapturedText {

// Trims control characters and spaces at both ends, deletes line breaks, tabs and "Z",
// and folds runs of spaces.
QString CleanCapturedText(const QString &text);

// A heading or contents line "2.1 Title<TAB>15" into DSectNum, DStr and DPageNum.
void SplitNumberedTitle(const QString &text, TGetDocMessage &message);

}
