// CUPS destinations: the list for the print dialog, and each one's default media and
// resolution for GetDeviceCaps. Everything goes through the default server connection
// (cupsServer(): CUPS_SERVER, client.conf or the local scheduler).
#include "print/destinations.h"

#include <cups/cups.h>
#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstdint>

namespace print {
namespace {

constexpr int fallback_dpi = 300;
constexpr int hundredths_per_inch = 2540;  // media sizes come in hundredths of a millimetre

struct Media {
    int width = 0, length = 0;                     // hundredths of a millimetre
    int left = 0, right = 0, top = 0, bottom = 0;  // margins, the same unit
};

// A4 (210 x 297 mm), or Letter when the locale's paper is 215 mm wide or more.
Media locale_paper() {
    Media media{21000, 29700};
    if (locale_t paper = newlocale(LC_PAPER_MASK, "", static_cast<locale_t>(0))) {
        // glibc answers this item with the width in millimetres in place of a text.
        auto width = static_cast<unsigned>(reinterpret_cast<uintptr_t>(nl_langinfo_l(_NL_PAPER_WIDTH, paper)));
        if (width >= 215) media = Media{21590, 27940};
        freelocale(paper);
    }
    return media;
}

bool media_by_name(cups_dest_t* dest, cups_dinfo_t* info, const char* name, Media& media) {
    cups_size_t size{};
    if (!name || !*name || !cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, name, CUPS_MEDIA_FLAGS_DEFAULT, &size))
        return false;
    media = Media{size.width, size.length, size.left, size.right, size.top, size.bottom};
    return media.width > 0 && media.length > 0;
}

int integer_member(ipp_t* collection, const char* name) {
    ipp_attribute_t* attr = ippFindAttribute(collection, name, IPP_TAG_INTEGER);
    return attr ? ippGetInteger(attr, 0) : 0;
}

// A media-col value: media-size and the margins.
bool media_from_collection(ipp_attribute_t* attr, Media& media) {
    if (!attr || ippGetValueTag(attr) != IPP_TAG_BEGIN_COLLECTION) return false;
    ipp_t* col = ippGetCollection(attr, 0);
    ipp_attribute_t* size_attr = ippFindAttribute(col, "media-size", IPP_TAG_BEGIN_COLLECTION);
    if (!size_attr) return false;
    ipp_t* size = ippGetCollection(size_attr, 0);
    media = Media{integer_member(size, "x-dimension"), integer_member(size, "y-dimension"),
                  integer_member(col, "media-left-margin"), integer_member(col, "media-right-margin"),
                  integer_member(col, "media-top-margin"), integer_member(col, "media-bottom-margin")};
    return media.width > 0 && media.length > 0;
}

// The media the user chose for the destination (lpoptions), else the destination's
// media-col-default (some queues name their default media only there), else media-default.
bool default_media(cups_dest_t* dest, cups_dinfo_t* info, Media& media) {
    if (media_by_name(dest, info, cupsGetOption(CUPS_MEDIA, dest->num_options, dest->options), media)) return true;
    if (media_from_collection(cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media-col"), media)) return true;
    ipp_attribute_t* name = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, CUPS_MEDIA);
    return name && media_by_name(dest, info, ippGetString(name, 0, nullptr), media);
}

// Dots per inch of printer-resolution-default; left as they are when it is not reported.
void default_resolution(cups_dest_t* dest, cups_dinfo_t* info, int& dpi_x, int& dpi_y) {
    ipp_attribute_t* attr = cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
    if (!attr || ippGetValueTag(attr) != IPP_TAG_RESOLUTION) return;
    ipp_res_t units;
    int y = 0, x = ippGetResolution(attr, 0, &y, &units);
    if (units == IPP_RES_PER_CM) x = int(std::lround(x * 2.54)), y = int(std::lround(y * 2.54));
    if (x > 0 && y > 0) dpi_x = x, dpi_y = y;
}

double to_pixels(int hundredths, int dpi) { return double(hundredths) * dpi / hundredths_per_inch; }

}  // namespace

std::vector<Destination> list_destinations() {
    cups_dest_t* dests = nullptr;
    int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<Destination> list;
    for (int i = 0; i < count; ++i) {
        list.push_back(Destination{dests[i].name, dests[i].instance ? dests[i].instance : "", dests[i].is_default != 0});
    }
    cupsFreeDests(count, dests);
    return list;
}

cups_dest_t* find_destination(const Destination& destination) {
    return cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.name.c_str(),
                            destination.instance.empty() ? nullptr : destination.instance.c_str());
}

Sheet destination_sheet(const Destination& destination) {
    Media media = locale_paper();
    int dpi_x = fallback_dpi, dpi_y = fallback_dpi;
    if (cups_dest_t* dest = find_destination(destination)) {
        if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
            default_media(dest, info, media);
            default_resolution(dest, info, dpi_x, dpi_y);
            cupsFreeDestInfo(info);
        }
        cupsFreeDests(1, dest);
    }
    Sheet sheet;
    sheet.width_points = media.width * 72.0 / hundredths_per_inch;
    sheet.height_points = media.length * 72.0 / hundredths_per_inch;
    gdi::DeviceGeometry& g = sheet.geometry;
    g.dpi_x = dpi_x, g.dpi_y = dpi_y;
    // Whole device pixels inside the sheet and inside the margins.
    g.physical_width = int(std::floor(to_pixels(media.width, dpi_x)));
    g.physical_height = int(std::floor(to_pixels(media.length, dpi_y)));
    g.offset_x = int(std::ceil(to_pixels(media.left, dpi_x)));
    g.offset_y = int(std::ceil(to_pixels(media.top, dpi_y)));
    g.width = int(std::floor(to_pixels(media.width - media.right, dpi_x))) - g.offset_x;
    g.height = int(std::floor(to_pixels(media.length - media.bottom, dpi_y))) - g.offset_y;
    return sheet;
}

}  // namespace print
