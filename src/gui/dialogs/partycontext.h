#pragma once

#include "model/termodeltype.h"
#include "session/tundotype.h"

#include <functional>

// What the party groups of the main window need from it: the description,
// the undo record, the unsaved mark and the work mode.
struct PartyContext
{
    TERModelType *model = nullptr;
    TUndoType *undo = nullptr;
    std::function<void()> markUnsaved = [] {};
    std::function<bool()> acceptanceMode = [] { return false; };
};
