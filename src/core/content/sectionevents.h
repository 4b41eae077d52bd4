#pragma once

#include <QString>

// Names of the section events; the list letter ("C", "I", "T") goes before those starting with "_".
namespace SectionEvents {
inline QString add() { return QStringLiteral("SECTION_ADD"); }
inline QString change() { return QStringLiteral("SECTION_CHANGE"); }
inline QString deleted() { return QStringLiteral("_SECTION_DELETE"); }
inline QString setEditMode() { return QStringLiteral("_SECTION_SET_EDIT_MODE"); }
inline QString click() { return QStringLiteral("_SECTION_CLICK"); }
inline QString indentPrefix() { return QStringLiteral("_SECTION_INDENT"); }
inline QString indent0() { return QStringLiteral("_SECTION_INDENT0"); }
inline QString indent13() { return QStringLiteral("_SECTION_INDENT1-3"); }
inline QString indent4() { return QStringLiteral("_SECTION_INDENT4"); }
}
