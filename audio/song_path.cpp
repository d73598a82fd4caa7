// SongPath: "directory\name", refused (left empty) rather than cut when it would not fit.
#include "audio/song_path.h"

#include <stdio.h>

SongPath::SongPath() : path{}, name(NULL) {}

SongPath::~SongPath() {}

bool SongPath::Set(const char* songName, const char* directory) {
    name = songName;
    int length = snprintf(path, sizeof path, "%s\\%s", directory, songName);
    if (length < 0 || length >= (int)sizeof path) {
        path[0] = '\0';
        return false;
    }
    return true;
}
