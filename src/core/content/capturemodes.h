#pragma once

// What a click in another program is taken for; at most one of link and text is on.
struct CaptureModes
{
    bool link = false;        // the row's file, page and address
    bool text = false;        // the row's text
    bool splitNumber = false; // with text: the number and page from its start as well
};
