// Implements: reading DLGTEMPLATE / DLGITEMTEMPLATE blocks (see dialog_template.h).
// Not supported: DLGTEMPLATEEX; the caller decides what to do with menus and classes.
#include "user/dialog_template.h"

#include <cstring>

namespace user {
namespace {

// Reads little-endian fields from the block, never past its end. Once a read fails the
// reader stays failed, so a parse can check for failure once per record.
class BlockReader {
public:
    explicit BlockReader(std::span<const std::byte> block) : block_(block) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }

    WORD word() {
        WORD value = 0;
        read(&value, sizeof value);
        return value;
    }
    DWORD dword() {
        DWORD value = 0;
        read(&value, sizeof value);
        return value;
    }
    short signed_word() { return static_cast<short>(word()); }

    // Positions are counted from the start of the template, which is where alignment
    // is measured.
    void align_to_dword() { skip((4 - position_ % 4) % 4); }

    void skip(size_t count) {
        if (!ok_ || count > block_.size() - position_) {
            ok_ = false;
            return;
        }
        position_ += count;
    }

    // The bytes read since an earlier position.
    std::span<const std::byte> since(size_t start) const {
        return ok_ ? block_.subspan(start, position_ - start) : std::span<const std::byte>{};
    }

    // A null-terminated UTF-16 text.
    std::string text() {
        std::string result;
        for (WORD unit = word(); ok_ && unit != 0; unit = word())
            result.push_back(unit < 0x100 ? static_cast<char>(unit) : '?');
        return result;
    }

    // 0x0000: empty; 0xFFFF followed by an ordinal; otherwise a text starting here.
    TemplateName name_or_ordinal() {
        TemplateName name;
        size_t start = position_;
        WORD first = word();
        if (!ok_ || first == 0)
            return name;
        if (first == 0xFFFF) {
            name.is_ordinal = true;
            name.ordinal = word();
            return name;
        }
        position_ = start;
        name.text = text();
        return name;
    }

private:
    void read(void* out, size_t count) {
        size_t start = position_;
        skip(count);
        if (ok_)
            std::memcpy(out, block_.data() + start, count);
    }

    std::span<const std::byte> block_;
    size_t position_ = 0;
    bool ok_ = true;
};

constexpr DWORD kExtendedTemplateSignature = 0xFFFF0001;  // dlgVer 1, signature 0xFFFF

void read_rect(BlockReader& reader, short& x, short& y, short& cx, short& cy) {
    x = reader.signed_word();
    y = reader.signed_word();
    cx = reader.signed_word();
    cy = reader.signed_word();
}

std::optional<DialogItemTemplate> read_item(BlockReader& reader) {
    DialogItemTemplate item;
    reader.align_to_dword();
    item.style = reader.dword();
    item.ex_style = reader.dword();
    read_rect(reader, item.x, item.y, item.cx, item.cy);
    item.id = reader.word();
    item.class_name = reader.name_or_ordinal();
    item.title = reader.name_or_ordinal();
    // The first word of creation data, when not zero, is its size in bytes, the word
    // itself included; the control gets all of it, size word first.
    size_t data_start = reader.position();
    WORD data_size = reader.word();
    if (data_size == 1)
        return std::nullopt;
    if (data_size != 0) {
        reader.skip(data_size - sizeof(WORD));
        item.creation_data = reader.since(data_start);
    }
    if (!reader.ok())
        return std::nullopt;
    return item;
}

}  // namespace

const char* predefined_class_name(WORD ordinal) {
    switch (ordinal) {
        case 0x0080: return "button";
        case 0x0081: return "edit";
        case 0x0082: return "static";
        case 0x0083: return "listbox";
        case 0x0084: return "scrollbar";
        case 0x0085: return "combobox";
        default: return nullptr;
    }
}

std::optional<DialogTemplate> parse_dialog_template(std::span<const std::byte> block) {
    BlockReader reader(block);
    DialogTemplate dialog;
    dialog.style = reader.dword();
    if (reader.ok() && dialog.style == kExtendedTemplateSignature)
        return std::nullopt;
    dialog.ex_style = reader.dword();
    WORD item_count = reader.word();
    read_rect(reader, dialog.x, dialog.y, dialog.cx, dialog.cy);
    dialog.menu = reader.name_or_ordinal();
    dialog.class_name = reader.name_or_ordinal();
    dialog.title = reader.text();
    if (dialog.style & DS_SETFONT) {
        dialog.has_font = true;
        dialog.point_size = reader.word();
        dialog.face_name = reader.text();
    }
    if (!reader.ok())
        return std::nullopt;
    for (WORD i = 0; i < item_count; ++i) {
        std::optional<DialogItemTemplate> item = read_item(reader);
        if (!item)
            return std::nullopt;
        dialog.items.push_back(std::move(*item));
    }
    return dialog;
}

}  // namespace user
