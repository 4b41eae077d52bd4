#include "decoderlimits.h"

#include <cerrno>
#include <csignal>
#include <cstddef>

#include <linux/audit.h>
#include <linux/close_range.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool AddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool AddressSanitizer = true;
#else
constexpr bool AddressSanitizer = false;
#endif
#else
constexpr bool AddressSanitizer = false;
#endif

#if defined(__x86_64__)
constexpr quint32 OwnArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr quint32 OwnArchitecture = AUDIT_ARCH_AARCH64;
#else
#error "the decoder's system call filter knows no other architecture"
#endif

void setLimit(int resource, rlim_t value)
{
    const rlimit limit{value, value};
    ::setrlimit(resource, &limit);
}

// No socket: a decoder taken over by a picture reaches no network and no display. A
// system call of another architecture's numbering ends the process.
void refuseSockets()
{
    static sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, OwnArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#if defined(__x86_64__)
        BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000, 0, 1), // x32 numbers
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS),
#endif
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_socket, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EACCES),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    static sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0);
    ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program);
}

}

std::function<void()> DecoderLimits::childModifier() const
{
    const DecoderLimits limits = *this;
    // Nothing but system calls: this runs between fork and exec.
    return [limits] {
        // A sanitized decoder reserves terabytes of address space for its shadow memory.
        if (!AddressSanitizer)
            setLimit(RLIMIT_AS, rlim_t(limits.memoryBytes));
        setLimit(RLIMIT_CPU, rlim_t(limits.processorSeconds));
        setLimit(RLIMIT_FSIZE, rlim_t(limits.fileBytes));
        setLimit(RLIMIT_CORE, 0);
        // It ends with the program that asked (the thread that started it waits for it).
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The editor's X connection and files stay the editor's.
        ::syscall(__NR_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC);
        refuseSockets();
    };
}
