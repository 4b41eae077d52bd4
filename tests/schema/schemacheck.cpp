/*
 * Locates the schema beside the built executables and the sample description in the source tree,
 * and runs the real xmllint on files. lint writes the bytes into a temporary directory and hands
 * the path to lintFile. The result is valid only for a normal exit with status 0; status 3 still
 * returns xmllint's output but counts as invalid.
 */
#include "schemacheck.h"

#include "testsupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace SchemaCheck {

QString schemaPath()
{
    return TestSupport::binDir() + QStringLiteral("/GeolRep7.xsd");
}

QString examplePath()
{
    return TestSupport::sourceDir() + QStringLiteral("/examples/report/description.xml");
}

XmlDocument exampleDescription()
{
    XmlParseResult parsed = XmlDocument::parseFile(examplePath());
    EXPECT_TRUE(parsed.ok()) << parsed.message.toStdString();
    return std::move(parsed.document);
}

LintResult lintFile(const QString &path)
{
    QProcess xmllint;
    xmllint.setProcessChannelMode(QProcess::MergedChannels);
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), schemaPath(), path});
    LintResult result;
    // If xmllint fails to start or runs longer than 30 seconds, the test fails and gets the
    // default result: invalid, with no output.
    if (!xmllint.waitForFinished(30000)) {
        ADD_FAILURE() << "xmllint did not run: " << xmllint.errorString().toStdString();
        return result;
    }
    result.output = QString::fromUtf8(xmllint.readAll());
    // Exit status 3 is "does not validate"; anything else but 0 is a broken run.
    EXPECT_TRUE(xmllint.exitCode() == 0 || xmllint.exitCode() == 3) << result.output.toStdString();
    result.valid = xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0;
    return result;
}

LintResult lint(const QByteArray &document)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("description.xml"));
    TestSupport::writeFile(path, document);
    return lintFile(path);
}

}
