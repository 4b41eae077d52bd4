#pragma once

#include "model/termodeltype.h"
#include "xml/descriptionvalidator.h"
#include "xml/terrormessage.h"
#include "xml/tvxmlparser.h"
#include "services/usermessages.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

// What a load produced: on success the whole description with its three lists.
struct LoadedDescription
{
    bool extensionRefused = false;   // the name does not end in .xml: nothing was read
    TErrorMessage result;            // reader code and text
    QString conversionError;         // a field value that could not be converted
    std::optional<ValidationResult> validation;
    TERModelType model;              // with the three lists as read
    QString schemaFileName;          // as the description names it
    // Read in one pass, validated as it was read; no tree was kept.
    bool streamed = false;
    std::unique_ptr<TVXMLParser> parser; // keeps DescriptionDoc after a full load

    bool ok() const { return !extensionRefused && result.ECode == 0 && conversionError.isEmpty(); }
    // The one text that says why the description was not loaded.
    QString errorText() const;
};

// Loads a description: the parser object, then the fields. The editor and the
// command-line tool both open descriptions through it.
class DescriptionLoader
{
public:
    struct Options
    {
        UserMessages *messages = nullptr;
        DescriptionValidator *validator = nullptr;
        bool skipValidation = false;
        // Of the rows only those too deep for the lists are kept, with their levels and
        // texts, which the load's warning names; the others are read for their levels to be
        // whole numbers. All a check of the file needs, and far faster.
        bool levelsOnly = false;
        QString programDirectory; // empty: the executable's directory
        // False: always through the parser's whole tree, which tests compare the one pass with.
        bool onePass = true;
        std::function<void(int)> progress; // 0 to 90 as the load goes on
    };

    // A description that has nothing to be told about is read in one pass, validated as it
    // is read when it is validated; any other goes through the parser's whole tree, whose
    // messages say what is wrong.
    // What the file does not hold is what a new description has. A row level above
    // the deepest the lists show becomes the deepest, and a warning names the rows.
    static LoadedDescription load(const QString &path, const Options &options);

    static bool hasDescriptionExtension(const QString &path);
    static QString refusedExtensionText();
};
