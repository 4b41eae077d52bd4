#pragma once

#include <QtGlobal>

#include <functional>

// What a process of geolrep-imagedecoder may take: address space, processor time and
// the size of a file it writes; it never gets a network socket, never inherits the
// caller's other descriptors, leaves no core dump and does not outlive its caller.
struct DecoderLimits
{
    qint64 memoryBytes = 0;
    int processorSeconds = 0;
    qint64 fileBytes = 0;

    // For QProcess::setChildProcessModifier: runs in the child between fork and exec.
    std::function<void()> childModifier() const;
};
