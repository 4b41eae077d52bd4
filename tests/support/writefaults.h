#pragma once

#include <QString>

// Faults injected into this process's own file writes, below Qt: write(2), fdatasync and
// the opening of files under one directory fail with a chosen errno, or the process is
// killed, as a full disk, a failing disk, a refused permission or a crash would. Linking
// this library replaces the C library's functions for the whole test program; unarmed
// they only pass the call on.
namespace WriteFaults {

enum class Fault {
    FailOpen,  // opening a file for writing fails with the error
    FailWrite, // the bytes up to the limit are written, the write after fails with the error
    FailSync,  // the data is written, flushing it to the disk fails with the error
    Kill,      // the bytes up to the limit are written, then the process dies by SIGKILL
};

// Faults writes to files under directory from now on; bytesBefore counts from arming.
void arm(const QString &directory, Fault fault, int error, qint64 bytesBefore = 0);
void disarm();

}
