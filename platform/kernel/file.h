// Open files behind both file interfaces (_lopen and CreateFileA): one kernel object
// per open, with the platform's share modes enforced between all opens of a file, in
// this process and in others.
#pragma once

#include <memory>

#include "kernel/handle_table.h"

namespace kernel {

struct File : KernelObject {
    int fd = -1;
    bool readable = false;
    bool writable = false;
    ~File() override;
};

enum class Disposition { CreateNew, CreateAlways, OpenExisting, OpenAlways, TruncateExisting };

struct OpenRequest {
    bool read = false, write = false;
    bool share_read = true, share_write = true;
    Disposition disposition = Disposition::OpenExisting;
};

// Opens the file and returns its handle, or 0 with the last error set
// (ERROR_FILE_NOT_FOUND, ERROR_SHARING_VIOLATION, ...). `existed` tells whether
// the file was there before.
intptr_t open_file(LPCSTR path, const OpenRequest& request, bool* existed = nullptr);
std::shared_ptr<File> find_file(intptr_t handle);  // null (and ERROR_INVALID_HANDLE) if not a file

// Reads or writes all bytes unless the end of the file or an error comes first;
// returns the count done, or -1 on error (last error set).
long long read_all(File& file, void* buffer, size_t bytes);
long long write_all(File& file, const void* buffer, size_t bytes);

}  // namespace kernel
