#pragma once

#include "content/sectionundo.h"
#include "model/izvundo.h"
#include "model/storageunitundo.h"
#include "session/editorundo.h"

#include <QtGlobal>

#include <optional>
#include <type_traits>
#include <variant>

// The one undo step of the editing run. It holds a step of one kind, each kind beside the
// model it changes; with no other step it holds the focused editor's own undo. Header-only,
// so that the commands below the session (list pages, captures, party groups) record into it.
class TUndoType
{
public:
    using Step = std::variant<EditorUndo, SectionUndo, StorageUnitUndo, IzvUndo>;

    // There is one level of undo: the step before is gone.
    void record(const Step &step) { m_step = step; }
    // A command that gave no step (an empty list) leaves the step before.
    template <class Kind> void record(const std::optional<Kind> &step)
    {
        if (step)
            m_step = *step;
    }
    // Back to the focused editor's own undo.
    void reset() { m_step = EditorUndo(); }

    const Step &step() const { return m_step; }
    template <class Kind> const Kind *pending() const { return std::get_if<Kind>(&m_step); }
    // Whether the pending step is of this kind, as in is(SectionUndo::DeletedRow).
    template <class KindName> bool is(KindName kind) const
    {
        return std::visit([kind](const auto &step) {
            if constexpr (std::is_same_v<decltype(step.kind()), KindName>)
                return step.kind() == kind;
            else
                return false;
        }, m_step);
    }

    // Takes the pending step of this kind back against its model; a step done is used up.
    template <class Kind, class... Models> bool takeBack(Models &&...models)
    {
        const Kind *pendingStep = pending<Kind>();
        if (!pendingStep)
            return false;
        const Kind step = *pendingStep; // the model's change may record while it is taken back
        if (!step.takeBack(std::forward<Models>(models)...))
            return false;
        reset();
        return true;
    }

    // The item of the list box last entered or dropped down, which a ComboItem step
    // selects again; it outlives the steps recorded in between. No item is taken as the first.
    void rememberComboItem(int item) { m_comboItem = item; }
    int comboItemToRestore() const { return qMax(0, m_comboItem); }

    bool operator==(const TUndoType &) const = default;

private:
    Step m_step;
    int m_comboItem = 0;
};
