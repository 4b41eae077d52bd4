#pragma once

// One storage unit.
struct TEdType
{
    int vID = 0; // table row; not stored
    int vType = 0;
    int vLists = 0;
    int vListRis = 0;
    int vGraphPril = 0;
    int vGraphSec = 0;
    int vTextPril = 0;
    int vTextSec = 0;

    bool operator==(const TEdType &) const = default;
};
