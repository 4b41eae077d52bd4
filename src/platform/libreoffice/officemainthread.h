#pragma once

// Included by the backend's sources only.
#include "unosupport.h"

#include <functional>

namespace officemainthread {

// Runs the task as the office's main thread: the office calls back into this process from
// its main thread, and the task's calls made from within that callback run there, as a
// macro's would. The office then does nothing else meanwhile (no idle layout, word count
// or word collection competing for its lock), which makes long work such as laying out a
// whole document far faster than from a bridge thread. Rethrows what the task threw;
// throws uno::RuntimeException without a connection, or when the bridge goes or the office
// does not take the call before the task starts. A task that started ends by itself, also
// when its caller has gone past its time limit: it must hold copies of what it uses.
void run(const Reference<uno::XComponentContext> &remote, const Reference<lang::XComponent> &bridge, const std::function<void()> &task);

}
