// Fonts: CreateFontA, and the mapping of a logical font to a FreeType face through
// fontconfig. "arial" finds fontconfig's metric-compatible face (Liberation Sans);
// a trailing " bold" or " italic" in the face name asks for that style. A name that
// matches nothing falls back to fontconfig's default face, then to known files.
// Implements: CreateFontA (height, weight, italic, underline and face are used;
// width, escapement, orientation, character set and quality are not).
#include "gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace gdi {
namespace {

// Turns a logical font into a shared, measured face in stages: face_of finds the Font, request_of
// reduces it to family and style, open_face picks a file, and FreeTypeFace measures it and renders
// glyphs on demand. Fonts with equal family, style and height share one face through the map in
// resolve. That map drops no entries while the program runs, so the pointer kept in Font::resolved
// stays valid. The FreeType and fontconfig set-up runs once, on first use, and a failure is
// remembered, not retried.
FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return lib;
}

struct Request {
    std::string family;
    bool bold = false, italic = false;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

bool strip_suffix(std::string& name, const std::string& suffix) {
    // A name no longer than the suffix is left alone, so stripping cannot empty it.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    name.resize(name.size() - suffix.size());
    return true;
}

Request request_of(const Font& font) {
    Request r;
    r.family = lower(font.face);
    // Repeats because the styles may come in either order: "arial bold italic" loses " italic" in
    // the first pass, " bold" in the second, and the third finds nothing and stops.
    for (bool again = true; again;) {
        again = false;
        if (strip_suffix(r.family, " bold")) r.bold = again = true;
        if (strip_suffix(r.family, " italic")) r.italic = again = true;
    }
    // Weights collapse to two styles here: 500 stays regular, 600 and up count as bold.
    if (font.weight >= FW_SEMIBOLD) r.bold = true;
    if (font.italic) r.italic = true;
    if (r.family.empty()) r.family = "sans-serif";
    return r;
}

struct FontFile {
    std::string path;
    int index = 0;
};

bool fontconfig_ready() {
    static bool ready = [] {
        if (!FcInit()) return false;
        std::atexit(FcFini);  // fontconfig keeps its configuration until told to let go
        return true;
    }();
    return ready;
}

bool match_with_fontconfig(const Request& r, FontFile& file) {
    if (!fontconfig_ready()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(r.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, r.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, r.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch: they add the configured aliases and fill in
    // the properties the pattern leaves unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        int index = 0;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            // The path string belongs to the match pattern, so it is copied into the FontFile
            // before that pattern is destroyed.
            file = FontFile{reinterpret_cast<const char*>(path), index};
            found = true;
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// Tries the fontconfig match first, then the fixed paths, and returns the first file FreeType can
// open. The caller owns the face. Null is a valid result, which FreeTypeFace handles.
FT_Face open_face(const Request& r) {
    std::vector<FontFile> candidates;
    FontFile matched;
    if (match_with_fontconfig(r, matched)) candidates.push_back(matched);
    const char* fallback = r.bold ? "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"
                                  : "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
    candidates.push_back({fallback, 0});
    candidates.push_back({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0});
    for (const FontFile& file : candidates) {
        FT_Face face = nullptr;
        if (library() && FT_New_Face(library(), file.path.c_str(), file.index, &face) == 0) return face;
    }
    return nullptr;
}

// FreeType's 26.6 values count 64ths of a pixel: 832 is exactly 13, while 833 gives 896 >> 6 = 14.
int round_up_26_6(FT_Pos v) { return int((v + 63) >> 6); }

// Owns the FT_Face, which may be null, and releases it on destruction.
class FreeTypeFace : public FontFace {
public:
    FreeTypeFace(FT_Face face, int height, bool bold, bool italic_wanted) : face_(face) {
        weight = bold ? FW_BOLD : FW_NORMAL;
        italic = italic_wanted;
        // Boldness is synthesised just for a face that is not bold already; otherwise the strokes
        // would be thickened twice.
        embolden_ = face_ && bold && !(face_->style_flags & FT_STYLE_FLAG_BOLD);
        if (face_ && face_->family_name) family = face_->family_name;
        if (!face_) {  // no font file at all: keep text measurable
            // A height of -20 gives em 20, ascent 16, descent 4 and advance 10; a zero or positive
            // height gives em 13.
            em = height < 0 ? -height : 13;
            ascent = em * 4 / 5, descent = em - ascent, average_width = max_width = em / 2;
            return;
        }
        if (height < 0) {
            em = -height;
        } else {
            // A positive height is the cell height: ascender plus descender.
            int units = std::max(1, int(face_->ascender - face_->descender));
            // With 2000 units per em and 2400 from ascender to descender, a cell height of 24
            // gives em 20. The product is widened so that large heights do not overflow, and the
            // result is kept at 1 or more.
            em = height > 0 ? std::max(1, int((long long)height * face_->units_per_EM / units)) : 13;
        }
        FT_Set_Pixel_Sizes(face_, 0, FT_UInt(em));
        const FT_Size_Metrics& m = face_->size->metrics;
        ascent = round_up_26_6(m.ascender);
        descent = round_up_26_6(-m.descender);
        // Ascent and descent are each rounded up, so their sum can exceed the rounded line height;
        // the clamp keeps the gap from going negative.
        line_gap = std::max(0, round_up_26_6(m.height) - ascent - descent);
        average_width = glyph('x').advance;
        // Measuring renders and caches characters 32 to 255, so the pixel size, italic and
        // embolden_ must be set before this point.
        for (int c = 32; c < 256; ++c) max_width = std::max(max_width, glyph((unsigned char)c).advance);
    }
    ~FreeTypeFace() override {
        if (face_) FT_Done_Face(face_);
    }

    const Glyph& glyph(unsigned char c) override {
        Glyph& g = glyphs_[c];
        if (loaded_[c]) return g;
        // Set before loading, so a character that fails is not tried again and stays an empty
        // glyph with advance 0.
        loaded_[c] = true;
        if (!face_) {
            g.advance = average_width;
            return g;
        }
        if (FT_Load_Char(face_, c, FT_LOAD_DEFAULT) != 0) return g;
        FT_GlyphSlot slot = face_->glyph;
        // Both style changes act on the loaded outline, so they must precede FT_Render_Glyph,
        // which turns it into a bitmap.
        if (embolden_) FT_GlyphSlot_Embolden(slot);
        if (italic && !(face_->style_flags & FT_STYLE_FLAG_ITALIC)) FT_GlyphSlot_Oblique(slot);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
        const FT_Bitmap& b = slot->bitmap;
        g.width = int(b.width);
        g.rows = int(b.rows);
        g.left = slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.advance = int((slot->advance.x + 32) >> 6);
        g.coverage.resize(size_t(g.width) * g.rows);
        // The slot is reused by the next load, so the pixels are copied out. Source rows are pitch
        // bytes apart, while coverage is packed at width bytes per row.
        for (int y = 0; y < g.rows; ++y)
            std::copy_n(b.buffer + ptrdiff_t(y) * b.pitch, g.width, g.coverage.begin() + ptrdiff_t(y) * g.width);
        return g;
    }

private:
    FT_Face face_;
    bool embolden_ = false;
    std::array<Glyph, 256> glyphs_;
    std::array<bool, 256> loaded_{};
};

FontFace& resolve(const Font& font) {
    Request r = request_of(font);
    using Key = std::tuple<std::string, bool, bool, int>;
    static std::map<Key, std::unique_ptr<FontFace>> faces;
    // The height keeps its sign in the key, because -13 (character height) and 13 (cell height)
    // lead to different sizes.
    Key key{r.family, r.bold, r.italic, font.height};
    auto it = faces.find(key);
    if (it == faces.end())
        it = faces.emplace(key, std::make_unique<FreeTypeFace>(open_face(r), font.height, r.bold, r.italic)).first;
    return *it->second;
}

}  // namespace

int FontFace::width_of(const char* text, int count) {
    int width = 0;
    for (int i = 0; i < count; ++i) width += glyph((unsigned char)text[i]).advance;
    return width;
}

FontFace& face_of(HGDIOBJ handle) {
    Font* font = find_font(handle);
    // The stock font cannot be deleted, so this second lookup succeeds for a null or stale handle.
    if (!font) font = find_font(GetStockObject(SYSTEM_FONT));
    if (!font->resolved) font->resolved = &resolve(*font);
    return *font->resolved;
}

}  // namespace gdi

HFONT WINAPI CreateFontA(int cHeight, int, int, int, int cWeight, DWORD bItalic, DWORD bUnderline, DWORD, DWORD,
                         DWORD, DWORD, DWORD, DWORD, LPCSTR pszFaceName) {
    auto font = std::make_unique<gdi::Font>();
    font->height = cHeight;
    font->weight = cWeight == FW_DONTCARE ? FW_NORMAL : cWeight;
    font->italic = bItalic != 0;
    font->underline = bUnderline != 0;
    // A null name becomes empty, which request_of later maps to "sans-serif"; no font file is
    // opened until face_of needs one.
    font->face = pszFaceName ? pszFaceName : "";
    return static_cast<HFONT>(gdi::add_object(std::move(font)));
}
