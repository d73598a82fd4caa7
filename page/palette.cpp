// The page palette: index 0 black outlines, 1 to 224 the picker's colours in 8 groups of
// 28 shades, 225 the light grey of blank areas; 226 to 254 black and 255 white.
// No logical palette is used: the page is always drawn through the colour table of pageInfo.
#include "page/palette.h"

#include "page/page_buffers.h"

namespace {

// Splits a 0xRRGGBB number by shifting and lets each BYTE cast drop the higher bits: 0xDAA900
// gives 0xDA, 0xA9 and 0x00. The three bytes are passed by position, so the result depends on the
// order in which PAGECOLOUR declares its members.
constexpr PAGECOLOUR Hex(DWORD rrggbb)
{
    return PAGECOLOUR{BYTE(rrggbb >> 16), BYTE(rrggbb >> 8), BYTE(rrggbb)};
}

}  // namespace

// The position in this table is the palette index stored in lpDib. Group g starts at 28 * g + 1,
// so an entry inserted or removed shifts every later shade and breaks the sums in SelectGroup and
// SelectShade. A colour may occur twice: index 85 is as black as index 0, but fills compare
// indices, so only index 0 acts as an outline.
const PAGECOLOUR paletteColours[226] = {
    Hex(0x000000),  // 0, LINE_INDEX
    // group 0, indices 1 to 28
    Hex(0x191919), Hex(0x2B3D63), Hex(0x415331), Hex(0xC1271D), Hex(0x385184), Hex(0x6E8E52), Hex(0xDAA900),
    Hex(0x8860A6), Hex(0xDF3027), Hex(0x5172B7), Hex(0x7BA05B), Hex(0xFFCC00), Hex(0x9B7AB4), Hex(0x8D6A53),
    Hex(0xFF7E65), Hex(0x8EA4D2), Hex(0x95B47A), Hex(0xF3E928), Hex(0x715EA2), Hex(0xB4917A), Hex(0xFFBAAA),
    Hex(0xBAC8E4), Hex(0xB1C89C), Hex(0xFAF18C), Hex(0x897BB3), Hex(0xF0C786), Hex(0x8C8E8C), Hex(0xF7F8F2),
    // group 1, indices 29 to 56
    Hex(0x202022), Hex(0x013583), Hex(0x006827), Hex(0xCD210B), Hex(0x0148B3), Hex(0x009839), Hex(0xFF9313),
    Hex(0x9026A0), Hex(0xF31D0D), Hex(0x0167FF), Hex(0x00B444), Hex(0xFFA939), Hex(0xBF30D0), Hex(0xA36A37),
    Hex(0xFE6699), Hex(0x599BFF), Hex(0x00E655), Hex(0xFFFD31), Hex(0x652DC1), Hex(0xCC9966), Hex(0xFFABC7),
    Hex(0x97C1FF), Hex(0x1DFF72), Hex(0xFFFD7F), Hex(0x8863DD), Hex(0xFFCF7B), Hex(0xB0AFB6), Hex(0xFFFFFF),
    // group 2, indices 57 to 84
    Hex(0xCBC7C4), Hex(0xA0B3DA), Hex(0xA3C08A), Hex(0xFDB5B5), Hex(0xBAC8E4), Hex(0xB6CCA2), Hex(0xFED8AC),
    Hex(0xE7C2EE), Hex(0xFFCBCB), Hex(0xB7D3E9), Hex(0x9EE4C4), Hex(0xFFE6C9), Hex(0xEAD0E8), Hex(0xE1C3AB),
    Hex(0xFFC7D9), Hex(0xC3DBFF), Hex(0x9CF4BD), Hex(0xFFFE93), Hex(0xC9B9F1), Hex(0xECD7C8), Hex(0xFBCFDE),
    Hex(0xCADDFA), Hex(0xA5F5C3), Hex(0xFFFEB3), Hex(0xDFD7F7), Hex(0xFFE7C1), Hex(0xCDCCD6), Hex(0xDED7DF),
    // group 3, indices 85 to 112
    Hex(0x000000), Hex(0x515151), Hex(0x8E8E8E), Hex(0x878C8F), Hex(0x8B9086), Hex(0xB7B0A8), Hex(0xC9C0BB),
    Hex(0x453838), Hex(0x533929), Hex(0x725841), Hex(0x825E54), Hex(0x796B48), Hex(0x660000), Hex(0x723025),
    Hex(0xA63B0F), Hex(0xBF7B54), Hex(0x98571D), Hex(0xBB855D), Hex(0xBB8D04), Hex(0xD4A659), Hex(0xB99767),
    Hex(0xC7A76C), Hex(0xEFD189), Hex(0xEDB98A), Hex(0xFFCC99), Hex(0xEBA88D), Hex(0xEFB18A), Hex(0xF7DDCC),
    // group 4, indices 113 to 140
    Hex(0xCD3937), Hex(0xDD013F), Hex(0xED0A3F), Hex(0xEF4050), Hex(0xFF0000), Hex(0xF5594D), Hex(0xF89286),
    Hex(0x904446), Hex(0xA92A47), Hex(0xE30B5C), Hex(0xD7058A), Hex(0xFF01B4), Hex(0x923E65), Hex(0x9B2967),
    Hex(0xE791AC), Hex(0xE08DB9), Hex(0x6D2671), Hex(0xA239A9), Hex(0xD96AE0), Hex(0x764893), Hex(0xCA9ACA),
    Hex(0x705BA5), Hex(0x8F7DB7), Hex(0xA582CA), Hex(0xBE9BDF), Hex(0x49328C), Hex(0x666DAB), Hex(0x8588BF),
    // group 5, indices 141 to 168
    Hex(0x003366), Hex(0x003288), Hex(0x47599B), Hex(0x0566B0), Hex(0x007DB5), Hex(0x4B72D1), Hex(0x6A93EF),
    Hex(0x0099FF), Hex(0x01ABE6), Hex(0x2DBBF7), Hex(0x9ECFEF), Hex(0xBEECFF), Hex(0x6176A3), Hex(0x7386B1),
    Hex(0x8B9DC5), Hex(0x8F9DB8), Hex(0x94B2F2), Hex(0x047A6C), Hex(0x3DA894), Hex(0x3E888E), Hex(0x499DA4),
    Hex(0x4ECACA), Hex(0x71D9E2), Hex(0x59A49F), Hex(0x009DC4), Hex(0x38ACC5), Hex(0x6AADBD), Hex(0x99FFFF),
    // group 6, indices 169 to 196
    Hex(0x005620), Hex(0x006600), Hex(0x007932), Hex(0x448C3D), Hex(0x00755E), Hex(0x2F935F), Hex(0x01A368),
    Hex(0x5FA777), Hex(0x00CC99), Hex(0x32AE4C), Hex(0x62BB46), Hex(0x73C044), Hex(0x66CC66), Hex(0x7C8E5E),
    Hex(0x99A97B), Hex(0x718926), Hex(0x6E9A37), Hex(0x7DA436), Hex(0x96BB5B), Hex(0x99AF58), Hex(0xB9CB40),
    Hex(0xC4E27C), Hex(0x898C47), Hex(0x999933), Hex(0x99FF33), Hex(0xC2FF29), Hex(0x99FF99), Hex(0xC8ECB7),
    // group 7, indices 197 to 224
    Hex(0xC75026), Hex(0xE75C31), Hex(0xE97451), Hex(0xF04E37), Hex(0xFD5033), Hex(0xFC6A1C), Hex(0xF77625),
    Hex(0xF2832A), Hex(0xFFA031), Hex(0xFFB110), Hex(0xFEBF38), Hex(0xEAB936), Hex(0xFFD90F), Hex(0xFEE13E),
    Hex(0xFDE976), Hex(0xFFF194), Hex(0xF5A754), Hex(0xFDBF74), Hex(0xFF9966), Hex(0xFFAA85), Hex(0xFFC097),
    Hex(0xFFFF00), Hex(0xFFFF66), Hex(0xE8EB20), Hex(0xE4F547), Hex(0xDCFE4C), Hex(0xEFFF88), Hex(0xFFFDD0),
    Hex(0xEFEFEF),  // 225, BLANK_INDEX
};

// All zero, hence black, until SetUpPalette has run; CopyPaletteToPageInfo takes its colours from
// here.
PAGECOLOUR pagePalette[256];

// These four starting values must agree: group id 2001 gives offset 28 * 1 = 28, and shade id 2008
// is the first shade, so the colour is 28 + 1 = 29.
int currentGroup = 2001;
int groupOffset = 28;
int currentShade = 2008;
int currentColour = 29;

void SetUpPalette()
{
    for (int i = 0; i < 226; ++i)
        pagePalette[i] = paletteColours[i];
    for (int i = 226; i < 255; ++i)
        pagePalette[i] = PAGECOLOUR{0, 0, 0};
    pagePalette[255] = PAGECOLOUR{255, 255, 255};
    // Fills the colour table before any page is read. LoadPage later replaces it with the table of
    // an 8-bit file, while a 1-bit page has this palette copied in again.
    CopyPaletteToPageInfo();
}

// Overwrites only the colour table of pageInfo, leaving its header and the pixels alone. RGBQUAD
// stores blue first, so the channels are given in reverse, with the reserved byte zero.
void CopyPaletteToPageInfo()
{
    for (int i = 0; i < 256; ++i)
        pageInfo.bmiColors[i] = RGBQUAD{pagePalette[i].blue, pagePalette[i].green, pagePalette[i].red, 0};
}

// The shade position stays, so the new colour is the same shade of the new group.
void SelectGroup(int id)
{
    currentGroup = id;
    // Group ids run from 2000 to 2007, giving offsets 0 to 196; the id is not checked here.
    groupOffset = 28 * (id - 2000);
    // With group 2003 and shade 2010 this is 84 + 2010 - 2007 = 87, the third shade of group 3.
    currentColour = groupOffset + currentShade - 2007;
}

// Shade ids run from 2008 to 2035, giving positions 1 to 28, so valid ids keep the colour within 1
// to 224 and never yield LINE_INDEX or BLANK_INDEX. Shade 2035 in group 1 gives 28 + 28 = 56.
void SelectShade(int id)
{
    currentShade = id;
    currentColour = id - 2007 + groupOffset;
}
