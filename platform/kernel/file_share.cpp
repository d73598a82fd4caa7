// Share modes as locks: each open holds a shared lock on the marker bytes of what it
// does (reads, writes) and of what it refuses to others (deny read, deny write). An
// open conflicts when a marker it must not meet is held by another open.
// NOTE: the check and the marking are two steps; two processes opening the same file
// in the same microsecond can both succeed.
#include "kernel/file_share.h"

#include <fcntl.h>

#include <cerrno>
#include <mutex>

namespace kernel {
namespace {

enum Marker { Reading, Writing, DenyingRead, DenyingWrite };
constexpr off_t marker_base = off_t(1) << 62;

flock marker_lock(Marker marker, short type) {
    flock lock{};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = marker_base + marker;
    lock.l_len = 1;
    return lock;
}

// True when another open holds the marker (or when locks cannot be asked about: false).
bool held_by_other(int fd, Marker marker) {
    flock lock = marker_lock(marker, F_WRLCK);
    if (fcntl(fd, F_OFD_GETLK, &lock) != 0) return false;
    return lock.l_type != F_UNLCK;
}

void hold(int fd, Marker marker) {
    flock lock = marker_lock(marker, F_RDLCK);
    fcntl(fd, F_OFD_SETLK, &lock);
}

std::mutex opening;  // makes check-and-mark atomic within the process

}  // namespace

bool claim_share(int fd, const ShareClaim& claim) {
    std::lock_guard guard(opening);
    if (claim.read && held_by_other(fd, DenyingRead)) return false;
    if (claim.write && held_by_other(fd, DenyingWrite)) return false;
    if (!claim.share_read && held_by_other(fd, Reading)) return false;
    if (!claim.share_write && held_by_other(fd, Writing)) return false;
    if (claim.read) hold(fd, Reading);
    if (claim.write) hold(fd, Writing);
    if (!claim.share_read) hold(fd, DenyingRead);
    if (!claim.share_write) hold(fd, DenyingWrite);
    return true;
}

}  // namespace kernel
