#pragma once

#include "model/termodeltype.h"

#include <QList>
#include <QString>

#include <variant>

// What an entry of the field catalogue stands for and how its value is written.
enum class FieldKind {
    Text,         // a text, cut to 1024 characters when written
    Date,         // "yyyy-mm-dd"; a value that cannot be read stops the load
    IntakeDate,   // "yyyy-mm-dd"; the first that cannot be read leaves the later ones unread, without a message
    Size,         // a whole number, written empty when 0
    ListIndex,    // an index into its value list; -1 is "no item selected", any other number outside it is kept
    Boolean,      // "true" or "false"
    StorageUnits, // the storage-unit table (vOEds)
    Notices,      // notices and quality remarks (vIzvs)
    Parties       // organisations and authors
};

// How the writer treats an empty value.
enum class FieldPresence {
    Always,              // written even when empty
    Optional,            // left out when empty
    Required,            // the one question of the write names it
    RequiredInAcceptance, // required in acceptance mode, optional in editing mode
    NeverWritten          // read when the file has it, never written (the directory path)
};

// When the error statement names the field as not filled.
enum class StatementCheck { Never, Always, InAcceptance };

// Which work mode opens the field's editor, and whether its look (text boxes)
// or its enabled state (date boxes, lists, check boxes) shows it.
enum class EditorAccess { EditingLook, EditingEnabled, AcceptanceLook, AcceptanceEnabled, Never };

using FieldMember = std::variant<std::monostate, QString TERModelType::*, DateEntry TERModelType::*,
                                 int TERModelType::*, bool TERModelType::*>;

// One field of the description: where it lies in the file, which member holds
// it, how the writer, the error statement and the main window name it.
struct DescriptionField
{
    const char *element = nullptr;
    const char *attribute = nullptr; // null: the element's text
    FieldMember member{};
    FieldKind kind = FieldKind::Text;
    FieldPresence presence = FieldPresence::Optional;
    QString writerCaption{};         // named by the missing-value question
    StatementCheck check = StatementCheck::Never;
    QString statementCaption{};      // named by the error statement
    const char *editor = nullptr;    // object name of its editor in the main window
    EditorAccess access = EditorAccess::Never;
    bool keptWhenMissing = false;    // a missing element leaves the model's value (the version lists)
    bool dropsEmptyElement = false;  // the element goes when no attribute of it is written
};

// Every field in the order of the file; the writer asks, and the statement
// reports, in this order.
const QList<DescriptionField> &FieldCatalogue();

