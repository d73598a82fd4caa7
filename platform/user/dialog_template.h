// Reads a DLGTEMPLATE with its DLGITEMTEMPLATE items from a block of memory of known size.
// Handles menu, class and title as UTF-16 texts or 0xFFFF ordinals, the DS_SETFONT point
// size and face, DWORD alignment of each item and each item's creation data. Every read is
// checked against the block; a template that does not fit, or the extended DLGTEMPLATEEX
// form (not supported), is rejected as a whole.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win32.h"

namespace user {

// A template field that is either a text or a 16-bit ordinal. Texts are narrowed from
// UTF-16 to the program's 8-bit character set (Latin-1; other characters become '?').
struct TemplateName {
    bool is_ordinal = false;
    WORD ordinal = 0;
    std::string text;

    bool empty() const { return !is_ordinal && text.empty(); }
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD ex_style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    WORD id = 0;
    TemplateName class_name;  // ordinal 0x0080 button, 0x0082 static, ...
    TemplateName title;
    std::span<const std::byte> creation_data;  // empty when the item has none
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD ex_style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    TemplateName menu;
    TemplateName class_name;
    std::string title;
    bool has_font = false;
    WORD point_size = 0;
    std::string face_name;
    std::vector<DialogItemTemplate> items;
};

// Nothing when the block is too short for what it announces or is not a plain DLGTEMPLATE.
std::optional<DialogTemplate> parse_dialog_template(std::span<const std::byte> block);

// The class name a predefined-class ordinal stands for ("button" for 0x0080), or nullptr.
const char* predefined_class_name(WORD ordinal);

}  // namespace user
