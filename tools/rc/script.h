// Reading a resource script: the subset Mellowtint uses. STRINGTABLE blocks, and
// single-file resources "name TYPE "file"" of the types BITMAP, ICON, CURSOR, RCDATA and
// user-defined types (such as WAVE), with integer or name ids. Comments, #define of
// numbers, #include of headers with such #defines, LANGUAGE and memory options.
#pragma once

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

// An integer id or an upper-case name.
struct Id {
    bool is_number = true;
    uint16_t number = 0;
    std::string name;
    bool operator<(const Id& o) const {
        return is_number != o.is_number ? is_number : (is_number ? number < o.number : name < o.name);
    }
    bool operator==(const Id& o) const { return is_number == o.is_number && number == o.number && name == o.name; }
};

enum class Kind { Bitmap, Icon, Cursor, Raw };

struct FileResource {
    Kind kind = Kind::Raw;
    Id type;  // for Raw: the type (RCDATA is 10)
    Id name;
    std::string path;  // resolved against the script's folder
    int line = 0;
};

struct Script {
    std::map<uint16_t, std::string> strings;  // Latin-1 text
    std::vector<FileResource> files;
    std::vector<std::string> inputs;  // every file read: script, headers, resource files
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the script at `path`; throws Error with "file:line: message".
Script read_script(const std::string& path);
// Parses script text; `folder` resolves relative file names.
Script parse_script(const std::string& text, const std::string& source_name, const std::string& folder);

}  // namespace rc
