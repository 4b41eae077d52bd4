#pragma once

#include "model/izvtable.h"
#include "model/termodeltype.h"
#include "session/tundotype.h"

#include <functional>

// What the party groups of the main window need from it: the description and
// its notice table, the undo record, the unsaved mark and the work mode.
struct PartyContext
{
    TERModelType *model = nullptr;
    IzvTable *notices = nullptr;
    TUndoType *undo = nullptr;
    std::function<void()> markUnsaved = [] {};
    std::function<bool()> acceptanceMode = [] { return false; };
};
