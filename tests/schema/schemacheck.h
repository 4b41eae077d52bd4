#pragma once

#include "xml/xmldocument.h"

#include <QByteArray>
#include <QString>

// Helpers shared by the schema tests: the schema as installed beside the
// executables, the shipped sample description, and the real xmllint.
namespace SchemaCheck {

QString schemaPath();
QString examplePath();

// The sample description, parsed; fails the test when it cannot be read.
XmlDocument exampleDescription();

struct LintResult
{
    bool valid = false;
    QString output; // what xmllint printed, errors included
};

// Validates the document with `xmllint --noout --schema`.
LintResult lint(const QByteArray &document);
LintResult lintFile(const QString &path);

}
