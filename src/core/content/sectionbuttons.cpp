/*
 * Turns off the row controls and the capture buttons, and also insert unless keepInsert is set.
 */
#include "content/sectionbuttons.h"

void SectionButtons::disableRowControls(bool keepInsert)
{
    up = down = left = level = right = minus = find = findText = findTextND = false;
    if (!keepInsert)
        insert = false;
}
