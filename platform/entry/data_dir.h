// The folder the program runs in: the per-user data folder (or one given on the command
// line), made when missing and seeded with the supplied pages and music. A file already
// there is never replaced: a page holds a child's colouring.
#pragma once

#include <string>
#include <vector>

namespace entry {

// $XDG_DATA_HOME/mellowtint, or $HOME/.local/share/mellowtint; empty when neither is set.
std::string user_data_dir();

// The folder of the supplied pages and music: share/mellowtint beside the executable's
// bin folder when installed, else the source tree's data folder (a build tree).
std::string supplied_data_dir();

// Makes dir (and its parents) and copies each page (*.col) and song (*.mid) of supplied
// that dir lacks. A copy appears under its name only when complete. Returns the names
// copied; false with a one-line error when dir cannot be made or a copy fails.
bool seed_data_dir(const std::string& supplied, const std::string& dir, std::vector<std::string>& copied,
                   std::string& error);

}  // namespace entry
