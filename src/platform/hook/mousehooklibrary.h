#pragma once

// The mouse-hook library: while it runs, every release of the left mouse button in any
// X11 program is reported to the given window as a ClientMessage of type
// WM_MOUSEREQUEST whose 8-bit data holds the event name "MWM_LBUTTONUP".
// Start once, stop once; any number of times in a row.
extern "C" {
__attribute__((visibility("default"))) bool StartMouseHook(int mode, unsigned long window);
__attribute__((visibility("default"))) bool StopMouseHook();
// Why the last StartMouseHook failed, one of the codes below; MouseHookStarted after a start.
__attribute__((visibility("default"))) int MouseHookStartError();
}

enum MouseHookStartErrors {
    MouseHookStarted = 0,
    MouseHookNoWindow = 1,      // no window to report to
    MouseHookRunning = 2,       // started already
    MouseHookNoDisplay = 3,     // no X server to connect to
    MouseHookNoXInput2 = 4,     // the server lacks XInput 2.1 or newer
    MouseHookSystemFailure = 5, // no pipe or thread for the watcher
};

// The message type the reports arrive with.
#define GEOLREP_MOUSE_REQUEST_ATOM "WM_MOUSEREQUEST"
