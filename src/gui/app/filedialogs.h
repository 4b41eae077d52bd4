#pragma once

#include <QString>

class QWidget;

// The open and save dialogs of the file commands, so that tests can answer them.
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or empty when the dialog was cancelled.
    virtual QString openFileName(QWidget *owner) = 0;
    virtual QString saveFileName(QWidget *owner) = 0;
    // A text document of the report, the dialog starting in the description's directory.
    virtual QString reportDocumentName(QWidget *owner, const QString &directory) = 0;

    static QString filter() { return QStringLiteral("XML Files (*.xml)"); }
};

// The standard dialogs: filter "XML Files|*.xml", default extension "xml", asking before overwriting.
class QtFileDialogs : public FileDialogs
{
public:
    QString openFileName(QWidget *owner) override;
    QString saveFileName(QWidget *owner) override;
    QString reportDocumentName(QWidget *owner, const QString &directory) override;
};
