// Building the binary resources from a script.
#include "compile.h"

#include <fstream>
#include <iterator>
#include <set>

namespace rc {
namespace {

// Numeric type ids go straight into each resource's type. An icon or cursor file uses two of them:
// one for its images and one for the directory that refers to them.
constexpr uint16_t rt_cursor = 1, rt_bitmap = 2, rt_icon = 3, rt_string = 6, rt_group_cursor = 12, rt_group_icon = 14;

Id number(uint16_t n) { return Id{true, n, ""}; }

// The parser only records the path, so a missing file is noticed here, and the message carries the
// script line. The empty braces build the end-of-stream iterator.
std::vector<unsigned char> read_bytes(const FileResource& r) {
    std::ifstream in(r.path, std::ios::binary);
    if (!in) throw Error(r.path + ": cannot be read (line " + std::to_string(r.line) + ")");
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}

// Reads the low byte first without a bounds check: callers must already know that at + 1, or at +
// 3 for dword, lies inside the buffer.
unsigned word(const std::vector<unsigned char>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t dword(const std::vector<unsigned char>& b, size_t at) { return word(b, at) | (uint32_t(word(b, at + 2)) << 16); }
void put_word(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void put_dword(std::vector<unsigned char>& b, uint32_t v) {
    put_word(b, v & 0xFFFF);
    put_word(b, v >> 16);
}

// A string's id picks both its block and its slot: id 17 gives block (17 >> 4) + 1 = 2 and slot 17
// & 15 = 1. The blocks hold pointers into script.strings, not copies.
void string_blocks(const Script& script, std::vector<Compiled>& out) {
    std::map<uint16_t, std::vector<const std::string*>> blocks;
    for (const auto& [id, text] : script.strings) {
        auto& block = blocks[uint16_t((id >> 4) + 1)];
        block.resize(16, nullptr);
        block[id & 15] = &text;
    }
    for (const auto& [block_id, texts] : blocks) {
        Compiled c{number(rt_string), number(block_id), {}};
        for (const std::string* text : texts) {
            // An empty slot still gets a zero count, because a string is found by stepping over
            // the slots before it.
            put_word(c.bytes, text ? unsigned(text->size()) : 0);
            if (text)
                for (unsigned char ch : *text) put_word(c.bytes, ch);  // Latin-1 is the first 256 code points
        }
        out.push_back(std::move(c));
    }
}

std::vector<unsigned char> packed_dib(const FileResource& r) {
    std::vector<unsigned char> file = read_bytes(r);
    // The resource starts at the info header, so the 14-byte file header is cut off below; a file
    // too short for both is refused first.
    if (file.size() < 14 + 40 || file[0] != 'B' || file[1] != 'M') throw Error(r.path + ": not a BMP file");
    return std::vector<unsigned char>(file.begin() + 14, file.end());
}

// An .ico or .cur file: one image resource per image, and the group directory.
void icon_group(const FileResource& r, bool cursor, uint16_t& next_image_id, std::vector<Compiled>& out) {
    std::vector<unsigned char> file = read_bytes(r);
    if (file.size() < 6 || word(file, 0) != 0 || word(file, 2) != (cursor ? 2u : 1u))
        throw Error(r.path + (cursor ? ": not a cursor file" : ": not an icon file"));
    unsigned count = word(file, 4);
    // Covers every directory entry, so the reads at e in the loop need no test of their own.
    if (count == 0 || file.size() < 6 + 16 * size_t(count)) throw Error(r.path + ": damaged directory");
    Compiled group{number(cursor ? rt_group_cursor : rt_group_icon), r.name, {}};
    put_word(group.bytes, 0);
    put_word(group.bytes, cursor ? 2 : 1);
    put_word(group.bytes, count);
    for (unsigned i = 0; i < count; ++i) {
        size_t e = 6 + 16 * size_t(i);
        uint32_t size = dword(file, e + 8), offset = dword(file, e + 12);
        // Testing offset first keeps the subtraction from wrapping. The 40-byte minimum keeps the
        // bit-count read at offset + 14 inside the image.
        if (offset > file.size() || size > file.size() - offset || size < 40) throw Error(r.path + ": damaged image");
        uint16_t id = next_image_id++;
        Compiled image{number(cursor ? rt_cursor : rt_icon), number(id), {}};
        if (cursor) {
            put_word(image.bytes, word(file, e + 4));  // hot spot x
            put_word(image.bytes, word(file, e + 6));  // hot spot y
        }
        image.bytes.insert(image.bytes.end(), file.begin() + offset, file.begin() + offset + size);
        // A stored 0 means 256, which a byte cannot hold. Cursor entries use words and get the
        // real number; icon entries keep the raw byte.
        int width = file[e] ? file[e] : 256, height = file[e + 1] ? file[e + 1] : 256;
        if (cursor) {
            put_word(group.bytes, width);
            put_word(group.bytes, height * 2);
            put_word(group.bytes, 1);  // planes
            put_word(group.bytes, word(file, offset + 14));  // bit count from the image header
        } else {
            group.bytes.push_back(file[e]);
            group.bytes.push_back(file[e + 1]);
            group.bytes.push_back(file[e + 2]);
            group.bytes.push_back(0);
            put_word(group.bytes, word(file, e + 4));
            put_word(group.bytes, word(file, e + 6));
        }
        // For a cursor this counts the four hot-spot bytes too.
        put_dword(group.bytes, uint32_t(image.bytes.size()));
        put_word(group.bytes, id);
        out.push_back(std::move(image));
    }
    out.push_back(std::move(group));
}

}  // namespace

std::vector<Compiled> compile(const Script& script) {
    std::vector<Compiled> out;
    string_blocks(script, out);
    // Each counter runs on across files of its kind. Icon image 1 and cursor image 1 can coexist
    // because their types differ.
    uint16_t next_icon = 1, next_cursor = 1;
    for (const FileResource& r : script.files) {
        switch (r.kind) {
            case Kind::Bitmap: out.push_back({number(rt_bitmap), r.name, packed_dib(r)}); break;
            case Kind::Icon: icon_group(r, false, next_icon, out); break;
            case Kind::Cursor: icon_group(r, true, next_cursor, out); break;
            case Kind::Raw: out.push_back({r.type, r.name, read_bytes(r)}); break;
        }
    }
    // Checked last so that generated image ids and string blocks are covered as well as the
    // script's own names.
    std::set<std::pair<Id, Id>> seen;
    for (const Compiled& c : out)
        if (!seen.emplace(c.type, c.name).second)
            throw Error("resource " + (c.name.is_number ? std::to_string(c.name.number) : c.name.name) + " defined twice");
    return out;
}

}  // namespace rc
