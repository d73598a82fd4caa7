// Test fixtures: the program's four dialogs (information menu, print options, About,
// ending screen) written out as DLGTEMPLATE bytes the way the program builds them: a
// pop-up header with three empty texts, items on 4-byte boundaries with the child flag
// added, class and text as UTF-16 texts, no creation data. Sizes are in dialog units
// for 8 x 16 base units (so each value is half its size in pixels).
#pragma once

#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "win32.h"

namespace fixtures {

struct ItemRecord {
    int id;
    const char* class_name;
    const char* text;
    int x, y, cx, cy;
    DWORD style;
};

struct DialogRecord {
    const char* name;
    int cx, cy;
    std::vector<ItemRecord> items;
    friend void PrintTo(const DialogRecord& d, std::ostream* os) { *os << d.name; }
};

inline constexpr DWORD kOwnerDrawButton = 0x1000000B;
inline constexpr DWORD kRadioButton = 0x10000004;
inline constexpr DWORD kIconStatic = 0x10000003;
inline constexpr DWORD kCentredText = 0x10000001;

inline const std::vector<DialogRecord>& program_dialogs() {
    static const std::vector<DialogRecord> dialogs = {
        {"information_menu", 180, 180,
         {{1, "BUTTON", "&Done", 39, 124, 104, 23, kOwnerDrawButton},
          {110, "BUTTON", "&About", 39, 35, 104, 23, kOwnerDrawButton},
          {111, "BUTTON", "&Printing Options", 39, 68, 104, 23, kOwnerDrawButton}}},
        {"print_options", 180, 180,
         {{112, "BUTTON", "", 39, 53, 105, 12, kRadioButton},
          {113, "BUTTON", "", 39, 70, 105, 12, kRadioButton},
          {114, "BUTTON", "", 39, 87, 105, 12, kRadioButton},
          {1, "BUTTON", "&OK", 64, 150, 48, 23, kOwnerDrawButton}}},
        {"about", 180, 180,
         {{2500, "STATIC", "MellowtintIcon", 82, 22, 16, 16, kIconStatic},
          {2501, "STATIC", "Mellowtint", 0, 48, 180, 9, kCentredText},
          {2502, "STATIC", "Version 1.0", 0, 58, 180, 9, kCentredText},
          {2503, "STATIC", "Copyright \xA9 the makers", 0, 80, 180, 9, kCentredText},
          {2504, "STATIC", "The makers", 0, 102, 180, 9, kCentredText},
          {2505, "STATIC", "1 Paint Street, Colourton", 0, 111, 180, 9, kCentredText},
          {2506, "STATIC", "Pictures by the makers", 0, 89, 180, 9, kCentredText},
          {2509, "STATIC", "www.example.org", 0, 125, 180, 9, kCentredText},
          {1, "BUTTON", "&OK", 64, 150, 48, 23, kOwnerDrawButton}}},
        {"ending_screen", 400, 300, {{1, "BUTTON", "&OK", 177, 272, 48, 23, kOwnerDrawButton}}},
    };
    return dialogs;
}

// Writes little-endian template fields into a growing block.
class TemplateBytes {
public:
    void word(WORD value) { append(&value, sizeof value); }
    void dword(DWORD value) { append(&value, sizeof value); }
    // A Latin-1 text as null-terminated UTF-16.
    void text(const char* latin1) {
        for (const char* c = latin1; *c; ++c)
            word(static_cast<unsigned char>(*c));
        word(0);
    }
    void ordinal(WORD value) {
        word(0xFFFF);
        word(value);
    }
    void align_to_dword() {
        while (bytes_.size() % 4)
            bytes_.push_back(std::byte{0});
    }
    // Overwrites a 16-bit field written earlier (the item count).
    void patch_word(size_t offset, WORD value) { std::memcpy(bytes_.data() + offset, &value, sizeof value); }
    std::vector<std::byte>& bytes() { return bytes_; }
    size_t size() const { return bytes_.size(); }

private:
    void append(const void* data, size_t count) {
        const std::byte* p = static_cast<const std::byte*>(data);
        bytes_.insert(bytes_.end(), p, p + count);
    }
    std::vector<std::byte> bytes_;
};

inline constexpr size_t kItemCountOffset = 8;

// The header of a borderless pop-up dialog with no menu, class or title.
inline void write_header(TemplateBytes& out, DWORD style, int cx, int cy) {
    out.dword(style);
    out.dword(0);
    out.word(0);  // item count, patched as items are added
    out.word(0);
    out.word(0);
    out.word(static_cast<WORD>(cx));
    out.word(static_cast<WORD>(cy));
    out.word(0);  // menu
    out.word(0);  // class
    out.word(0);  // title
}

inline void write_item(TemplateBytes& out, const ItemRecord& item) {
    out.align_to_dword();
    out.dword(item.style | WS_CHILD);
    out.dword(0);
    out.word(static_cast<WORD>(item.x));
    out.word(static_cast<WORD>(item.y));
    out.word(static_cast<WORD>(item.cx));
    out.word(static_cast<WORD>(item.cy));
    out.word(static_cast<WORD>(item.id));
    out.text(item.class_name);
    out.text(item.text);
    out.word(0);  // no creation data
}

inline std::vector<std::byte> build_template(const DialogRecord& dialog) {
    TemplateBytes out;
    write_header(out, WS_POPUP, dialog.cx, dialog.cy);
    WORD count = 0;
    for (const ItemRecord& item : dialog.items) {
        write_item(out, item);
        out.patch_word(kItemCountOffset, ++count);
    }
    return std::move(out.bytes());
}

}  // namespace fixtures
