#pragma once

#include <QList>
#include <QString>

// One sheet of a workbook and how many columns and rows it can hold.
struct WorkbookSheet
{
    QString name;
    int columns = 0;
    int rows = 0;

    bool operator==(const WorkbookSheet &) const = default;
};

// Reads the sheets of workbooks in an office the user never sees. Throws OfficeCallError
// (services/officesuite.h) when the office fails or cannot read the file as a workbook.
class WorkbookSheets
{
public:
    virtual ~WorkbookSheets() = default;
    virtual QList<WorkbookSheet> sheetsOf(const QString &path) = 0;
};
