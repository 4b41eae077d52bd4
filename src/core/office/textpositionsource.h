#pragma once

#include "office/textpositions.h"
#include "services/officesuite.h"

#include <QDateTime>
#include <QString>

#include <functional>

// Where a text document's Word positions come from: a Word document
// (ReportFileKinds::readsAsWordFile) is read from its file, as Word counts it; any other
// document, and one whose file cannot be read, is counted from the pieces the office
// reads in it.
class TextPositionSource
{
public:
    using OfficeParts = std::function<QList<WriterTextPart>()>;

    // Throws OfficeCallError when the office is asked and fails.
    TextPositions positionsOf(const QString &path, const OfficeParts &officeParts);

    static TextPositions fromParts(const QList<WriterTextPart> &parts);

private:
    // The last document counted, kept while its file stays as it was: a capture asks
    // about the same document click after click.
    QString m_path;
    QDateTime m_modified;
    qint64 m_size = -1;
    TextPositions m_positions;
};
