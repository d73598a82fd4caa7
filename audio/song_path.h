// The name and full path of a song file.
#pragma once

#include "win32.h"

class SongPath {
public:
    SongPath();
    virtual ~SongPath();

    // Stores name and sets path to "directory\name". When that would not fit in
    // MAX_PATH - 1 characters the path is left empty and false is returned.
    bool Set(const char* songName, const char* directory);

    char path[MAX_PATH];
    const char* name;
};
