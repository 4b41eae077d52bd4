#pragma once

#include <QString>

// Which office converts a report file, by the end of its stored path (case counting:
// upper-case endings are not converted).
namespace PrintFileKinds {

bool IsImageFile(const QString &fileName);
bool IsWordFile(const QString &fileName);
bool IsExcelFile(const QString &fileName);

}
