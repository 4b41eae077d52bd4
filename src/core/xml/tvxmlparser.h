#pragma once

#include "xml/descriptiondocument.h"
#include "xml/descriptionvalidator.h"
#include "xml/elementindex.h"
#include "xml/sectionrows.h"
#include "xml/sectionrowsreader.h"
#include "xml/terrormessage.h"
#include "services/usermessages.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The object through which a description file is opened. Writing true to
// VActive runs the load: file, XML, Header, schema, validation, section lists.
// A validator reads the schema and keeps it between loads.
class TVXMLParser
{
public:
    TVXMLParser();

    QString VFileName() const { return m_xmlFileName; }
    void setVFileName(const QString &fileName);
    bool VActive() const { return m_active; }
    void setVActive(bool active);

    const TErrorMessage &LastLoadResult() const { return m_lastLoadResult; }
    const DescriptionDocument &DescriptionDoc() const { return m_descriptionDoc; }
    QString schemaFileName() const { return m_schemaFileName; }
    QString schemaPath() const;
    const SectionRows &rows() const { return m_rows; }
    // The elements of the loaded description by name; null until a load got that far.
    const ElementIndex *elementIndex() const { return m_index.get(); }
    // The validation of the last load; empty when it was skipped or not reached.
    const std::optional<ValidationResult> &validation() const { return m_validation; }

    // Collaborators; none is owned. Without messages nothing is shown.
    void setMessages(UserMessages *messages) { m_messages = messages; }
    void setValidator(DescriptionValidator *validator) { m_validator = validator; }
    void setSkipValidation(bool skip) { m_skipValidation = skip; }
    void setProgress(std::function<void(int)> progress) { m_progress = std::move(progress); }
    // Where the schema is looked up; the executable's directory unless set.
    void setProgramDirectory(const QString &directory) { m_programDirectory = directory; }
    static QString defaultProgramDirectory();

    using RowReading = SectionRowsReader::Reading;
    void setRowReading(RowReading reading) { m_rowReading = reading; }

    // Only a plain name of a schema file can lie in the program's directory: no
    // path, and nothing but an .xsd (the program's own executable is no schema).
    static bool isPlainSchemaName(const QString &name);

private:
    TErrorMessage runLoad();
    TErrorMessage schemaError(const QString &className, const QString &message) const;
    void readSections();
    void reportProgress(int value) const;

    QString m_xmlFileName;
    QString m_schemaFileName;
    QString m_programDirectory;
    bool m_active = false;
    bool m_skipValidation = false;
    RowReading m_rowReading;
    TErrorMessage m_lastLoadResult;
    DescriptionDocument m_descriptionDoc;
    SectionRows m_rows;
    std::optional<ValidationResult> m_validation;
    std::unique_ptr<ElementIndex> m_index;
    UserMessages *m_messages = nullptr;
    DescriptionValidator *m_validator = nullptr;
    std::function<void(int)> m_progress;
};
