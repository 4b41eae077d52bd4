#pragma once

// The undo of a field's editor, which the window takes back on the widget in front: its
// own last edit, or the item a list box had when it was entered. Neither is used up.
class EditorUndo
{
public:
    enum Kind { OwnEdit, ComboItem };

    explicit constexpr EditorUndo(Kind kind = OwnEdit) : m_kind(kind) {}

    Kind kind() const { return m_kind; }

    bool operator==(const EditorUndo &) const = default;

private:
    Kind m_kind;
};
