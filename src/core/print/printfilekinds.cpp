/*
 * Tells image, text and spreadsheet report files apart by case-sensitive endings of their names.
 */
#include "print/printfilekinds.h"

#include <QStringList>

namespace PrintFileKinds {

namespace {

// The ending, and a name longer than the ending by at least the given number of characters.
bool endsWithAny(const QString &fileName, const QStringList &endings, int longerBy)
{
    for (const QString &ending : endings) {
        // With longerBy 0 a name that is only the ending passes, e.g. ".doc" (4 >= 4 + 0); with 1,
        // ".docx" alone fails but "a.docx" (6 >= 5 + 1) passes.
        if (fileName.endsWith(ending) && fileName.size() >= ending.size() + longerBy)
            return true;
    }
    return false;
}

}

bool IsImageFile(const QString &fileName)
{
    // ".tif" does not match "x.tiff", nor ".jpg" "x.jpeg", so the longer endings need their own
    // entries.
    return endsWithAny(fileName, {QStringLiteral(".jpg"), QStringLiteral(".bmp"), QStringLiteral(".gif"), QStringLiteral(".tif")}, 1)
        || endsWithAny(fileName, {QStringLiteral(".tiff"), QStringLiteral(".jpeg")}, 1);
}

bool IsWordFile(const QString &fileName)
{
    return endsWithAny(fileName, {QStringLiteral(".doc"), QStringLiteral(".rtf"), QStringLiteral(".txt"), QStringLiteral(".odt")}, 0)
        || endsWithAny(fileName, {QStringLiteral(".docx")}, 1);
}

bool IsExcelFile(const QString &fileName)
{
    return endsWithAny(fileName, {QStringLiteral(".xls"), QStringLiteral(".ods")}, 0) || endsWithAny(fileName, {QStringLiteral(".xlsx")}, 1);
}

}
