// Share modes between opens of one file, kept as advisory open-file-description locks
// on bytes far beyond any real file size. They work between processes and between two
// opens in one process alike; on a file system without such locks nothing is enforced.
#pragma once

namespace kernel {

struct ShareClaim {
    bool read = false, write = false;            // the access this open wants
    bool share_read = true, share_write = true;  // what it lets others do
};

// Checks the claim against every other open of the file and, when it is compatible,
// records it on fd. False: a sharing violation.
bool claim_share(int fd, const ShareClaim& claim);

}  // namespace kernel
