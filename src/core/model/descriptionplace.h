#pragma once

#include <QtGlobal>

struct DescriptionField;
struct PartyRole;

// A place of the description the user can be taken to: a field, a party role as a whole
// or one of its entries, a row of the main list, or the box of the record dialog that
// asked. The core names places by these values; the window maps them to its widgets.
class DescriptionPlace
{
public:
    enum class Kind { Nowhere, Field, Party, PartyEntry, MainRow, RecordDialog };

    DescriptionPlace() = default;
    static DescriptionPlace ofField(const DescriptionField &field) { return {Kind::Field, &field, nullptr, -1}; }
    // The role as a whole: the box that shows a single organisation, or the list's button.
    static DescriptionPlace ofParty(const PartyRole &role) { return {Kind::Party, nullptr, &role, -1}; }
    // One entry of a role (a single organisation is entry 0): the button that opens it.
    static DescriptionPlace ofPartyEntry(const PartyRole &role, qsizetype entry)
    {
        return {Kind::PartyEntry, nullptr, &role, entry};
    }
    static DescriptionPlace ofMainRow(int row) { return {Kind::MainRow, nullptr, nullptr, row}; }
    // A box of the record dialog that asked; the dialog brings it forward itself.
    static DescriptionPlace ofRecordDialog() { return {Kind::RecordDialog, nullptr, nullptr, -1}; }

    Kind kind() const { return m_kind; }
    const DescriptionField *field() const { return m_field; }
    const PartyRole *role() const { return m_role; }
    qsizetype entry() const { return m_index; }
    int mainRow() const { return m_kind == Kind::MainRow ? int(m_index) : -1; }

    bool operator==(const DescriptionPlace &) const = default;

private:
    DescriptionPlace(Kind kind, const DescriptionField *field, const PartyRole *role, qsizetype index)
        : m_kind(kind), m_field(field), m_role(role), m_index(index)
    {
    }

    Kind m_kind = Kind::Nowhere;
    const DescriptionField *m_field = nullptr;
    const PartyRole *m_role = nullptr;
    qsizetype m_index = -1; // the entry of a role, or the row of the main list
};
