// Text output with the DC's font: glyph coverage blended over the surface in the text
// colour, with an opaque background box when the background mode asks for it.
// Implements: TextOutA (TA_LEFT/CENTER/RIGHT, TA_TOP/BASELINE/BOTTOM), DrawTextA
// (DT_LEFT/CENTER/RIGHT, DT_TOP/VCENTER/BOTTOM, DT_SINGLELINE, DT_WORDBREAK,
// DT_CALCRECT, DT_NOCLIP, DT_NOPREFIX, DT_EXPANDTABS; '&' prefixes are removed, not
// underlined), GetTextExtentPoint32A, GetTextMetricsA, GetTextFaceA (the face in use).
// Characters are Latin-1.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "gdi/font.h"
#include "gdi/raster.h"

namespace gdi {
namespace {

// Turns Latin-1 strings into pixels on a DC's target and answers questions about their size.
// TextOutA and DrawTextA resolve the target, gather the DC's font and colours into one style, and
// pass each line to draw_line, which alone touches the surface. DrawTextA first resolves prefixes
// and tabs, and then splits the text into lines, since the breaks depend on the widths of the text
// as shown. The query functions need only the DC, and read the same font face that drawing uses.
struct TextStyle {
    FontFace* face;
    bool underline;
    uint32_t colour;
    bool opaque;
    uint32_t background;
};

TextStyle style_of(DeviceContext& dc) {
    // The font object may be missing; the face is still asked for by handle, and the text is then
    // not underlined.
    Font* font = find_font(dc.state.font);
    return TextStyle{&face_of(dc.state.font), font && font->underline, to_pixel(dc.state.text_color),
                     dc.state.bk_mode == OPAQUE, to_pixel(dc.state.bk_color)};
}

// One line with its cell's top-left at logical (x, y), limited to `clip` (surface).
RECT draw_line(const Target& t, const RECT& clip, int x, int y, const char* text, int count, const TextStyle& s) {
    int width = s.face->width_of(text, count);
    RECT cell = intersect(to_surface(t, x, y, x + width, y + s.face->height()), clip);
    if (s.opaque) fill_surface(t, cell, s.background);
    // From here on everything is in surface coordinates. `top` in a glyph is its height above the
    // baseline, so it is subtracted below.
    int pen = x + t.origin_x, baseline = y + t.origin_y + s.face->ascent;
    // Starts as the cell and grows with each visible glyph box, because a glyph may reach beyond
    // its cell.
    RECT drawn = cell;
    for (int i = 0; i < count; ++i) {
        // Without the cast, characters above 127 could be negative where char is signed; 0xE9 must
        // reach the face as 233.
        const Glyph& g = s.face->glyph((unsigned char)text[i]);
        int gx = pen + g.left, gy = baseline - g.top;
        RECT box = intersect(RECT{gx, gy, gx + g.width, gy + g.rows}, clip);
        for (int row = box.top; row < box.bottom; ++row) {
            // Offsets are taken from the unclipped gx and gy, so a glyph cut at the left or top
            // still shows the right part of its coverage.
            const uint8_t* cover = &g.coverage[size_t(row - gy) * g.width];
            // Points at x = 0 of the row, so `out` is indexed by surface column.
            uint32_t* out = pixel_at(t, 0, row);
            for (int col = box.left; col < box.right; ++col)
                if (unsigned a = cover[col - gx]) out[col] = blend(out[col], s.colour, a);
        }
        if (!empty(box))
            drawn = empty(drawn) ? box : RECT{std::min(drawn.left, box.left), std::min(drawn.top, box.top),
                                              std::max(drawn.right, box.right), std::max(drawn.bottom, box.bottom)};
        pen += g.advance;
    }
    if (s.underline) {
        // One row, just under the baseline. It is not joined to `drawn`, as fill_surface marks
        // what it fills.
        RECT line = intersect(RECT{x + t.origin_x, baseline + 1, x + t.origin_x + width, baseline + 2}, clip);
        fill_surface(t, line, s.colour);
    }
    // Blending writes straight to the pixels, so the area has to be marked here.
    touched(t, drawn);
    return drawn;
}

// A negative count means the text ends at its NUL, so the pointer must not be null then.
int text_length(LPCSTR text, int count) { return count < 0 ? int(std::strlen(text)) : count; }

// The text as DrawTextA shows it: prefixes resolved and tabs expanded.
std::string prepare(const char* text, int count, UINT format) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        char c = text[i];
        if (c == '&' && !(format & DT_NOPREFIX)) {
            // A doubled prefix yields one '&' and a single one vanishes: "&Save && Exit" becomes
            // "Save & Exit".
            if (i + 1 < count && text[i + 1] == '&') out += '&', ++i;
            continue;
        }
        if (c == '\t' && (format & DT_EXPANDTABS)) {
            // Pads to the next multiple of 8 characters: after "ab" a tab adds 6 spaces, and after
            // 8 characters a full 8.
            out.append(8 - out.size() % 8, ' ');
            continue;
        }
        out += c;
    }
    return out;
}

// Breaks one paragraph between words so that each line fits `width` where it can; a
// word wider than the box keeps a line of its own and is clipped.
void wrap_paragraph(const std::string& paragraph, int width, FontFace& face, std::vector<std::string>& lines) {
    std::string line;
    size_t i = 0;
    while (i < paragraph.size()) {
        // Words end at single spaces. Two spaces in a row give an empty word, which keeps the
        // extra space inside a line.
        size_t word_end = paragraph.find(' ', i);
        if (word_end == std::string::npos) word_end = paragraph.size();
        std::string word = paragraph.substr(i, word_end - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // The test for an empty line lets an overlong word be taken as it is, instead of first
        // pushing a blank line. If "aa bb" is too wide, "aa" is pushed and "bb" starts the next
        // line.
        if (!line.empty() && face.width_of(candidate.data(), int(candidate.size())) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        i = word_end + 1;
    }
    // Runs for an empty paragraph too, so blank lines in the text keep their height.
    lines.push_back(line);
}

// Splits into lines at line ends and, with DT_WORDBREAK, between words.
std::vector<std::string> layout_lines(const std::string& text, UINT format, int width, FontFace& face) {
    std::vector<std::string> lines;
    // Line ends are dropped with nothing in their place ("a\nb" becomes "ab"), and DT_WORDBREAK
    // has no effect, as this branch returns first.
    if (format & DT_SINGLELINE) {
        std::string line;
        for (char c : text)
            if (c != '\r' && c != '\n') line += c;
        lines.push_back(line);
        return lines;
    }
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        // Takes the CR of a CR LF pair, which would otherwise be measured and drawn as a
        // character.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (format & DT_WORDBREAK) wrap_paragraph(paragraph, width, face, lines);
        else lines.push_back(paragraph);
        // True only once no line end is left. Text that ends in one therefore gets a last empty
        // line: "a\n" gives "a" and "".
        if (end == text.size()) return lines;
        start = end + 1;
    }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL WINAPI TextOutA(HDC hdc, int x, int y, LPCSTR lpString, int c) {
    Target t;
    // A null string passes only with a count of zero or less, and is then treated as empty.
    if (!resolve_target(hdc, t) || (!lpString && c > 0)) return FALSE;
    DeviceContext* dc = find_dc(hdc);
    TextStyle s = style_of(*dc);
    int count = lpString ? text_length(lpString, c) : 0;
    UINT align = dc->state.text_align;
    int width = s.face->width_of(lpString, count);
    // TA_CENTER contains the TA_RIGHT bit, so the full value has to be compared first; otherwise
    // centred text would be set flush right. TA_BASELINE and TA_BOTTOM below overlap in the same
    // way.
    if ((align & TA_CENTER) == TA_CENTER) x -= width / 2;
    else if (align & TA_RIGHT) x -= width;
    if ((align & TA_BASELINE) == TA_BASELINE) y -= s.face->ascent;
    else if (align & TA_BOTTOM) y -= s.face->height();
    draw_line(t, t.clip, x, y, lpString, count, s);
    return TRUE;
}

int WINAPI DrawTextA(HDC hdc, LPCSTR lpchText, int cchText, LPRECT lprc, UINT format) {
    Target t;
    if (!lprc || !lpchText || !resolve_target(hdc, t)) return 0;
    TextStyle s = style_of(*find_dc(hdc));
    std::string text = prepare(lpchText, text_length(lpchText, cchText), format);
    // A reference to the caller's rectangle, so DT_CALCRECT writes its result straight back.
    RECT& box = *lprc;
    std::vector<std::string> lines = layout_lines(text, format, box.right - box.left, *s.face);
    int line_height = s.face->height();
    int total = line_height * int(lines.size());
    int widest = 0;
    for (const std::string& line : lines) widest = std::max(widest, s.face->width_of(line.data(), int(line.size())));
    // Only measures: left and top stay, and right and bottom move to fit the widest line and the
    // total height.
    if (format & DT_CALCRECT) {
        box.right = box.left + widest;
        box.bottom = box.top + total;
        return total;
    }
    int top = box.top;
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER) top = box.top + (box.bottom - box.top - line_height) / 2;
        else if (format & DT_BOTTOM) top = box.bottom - line_height;
    }
    // Limits glyphs and background alike to the box; DT_NOCLIP leaves just the target's own clip.
    RECT clip = (format & DT_NOCLIP) ? t.clip : to_surface(t, box.left, box.top, box.right, box.bottom);
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        int width = s.face->width_of(line.data(), int(line.size()));
        int x = box.left;
        if (format & DT_CENTER) x = box.left + (box.right - box.left - width) / 2;
        else if (format & DT_RIGHT) x = box.right - width;
        draw_line(t, clip, x, top + int(i) * line_height, line.data(), int(line.size()), s);
    }
    // Measured from the top of the box to the bottom of the last line: 7 + 16 = 23 in the centred
    // case above.
    return top - box.top + total;
}

BOOL WINAPI GetTextExtentPoint32A(HDC hdc, LPCSTR lpString, int c, LPSIZE psizl) {
    DeviceContext* dc = find_dc(hdc);
    // A negative count is refused here, whereas TextOutA takes it as NUL-terminated text.
    if (!dc || !psizl || c < 0 || (!lpString && c > 0)) return FALSE;
    FontFace& face = face_of(dc->state.font);
    psizl->cx = face.width_of(lpString, c);
    psizl->cy = face.height();
    return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC hdc, LPTEXTMETRICA lptm) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc || !lptm) return FALSE;
    FontFace& face = face_of(dc->state.font);
    Font* font = find_font(dc->state.font);
    // Zeroed first, so fields not set below, such as the overhang, report 0.
    TEXTMETRICA tm{};
    tm.tmHeight = face.height();
    tm.tmAscent = face.ascent;
    tm.tmDescent = face.descent;
    // Held at zero for faces whose height is less than their em.
    tm.tmInternalLeading = std::max(0, face.height() - face.em);
    tm.tmExternalLeading = face.line_gap;
    tm.tmAveCharWidth = face.average_width;
    tm.tmMaxCharWidth = face.max_width;
    tm.tmWeight = face.weight;
    tm.tmDigitizedAspectX = tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 32;
    tm.tmLastChar = 255;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = face.italic;
    tm.tmUnderlined = font && font->underline;
    tm.tmPitchAndFamily = VARIABLE_PITCH | FF_SWISS | 0x06;  // TrueType, vector
    tm.tmCharSet = ANSI_CHARSET;
    *lptm = tm;
    return TRUE;
}

int WINAPI GetTextFaceA(HDC hdc, int c, LPSTR lpName) {
    DeviceContext* dc = find_dc(hdc);
    if (!dc) return 0;
    const std::string& family = face_of(dc->state.font).family;
    // Without a buffer the result is the size needed, terminator included.
    if (!lpName) return int(family.size()) + 1;
    if (c <= 0) return 0;
    // One byte is kept for the terminator: with c = 4, a five-letter name is cut to three letters
    // and 4 is returned.
    int count = std::min(int(family.size()), c - 1);
    std::memcpy(lpName, family.data(), size_t(count));
    lpName[count] = '\0';
    return count + 1;
}
