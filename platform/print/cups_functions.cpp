// The CUPS functions that printing calls, from libcups opened at the first of them
// (lazy_library.h): a run that never prints does not load it.
#include <cups/cups.h>

#include "kernel/lazy_library.h"

#include "print/print_libraries.h"

// Binds the CUPS calls of printing, and the HTTP and IPP helpers that go with them, to one lazily
// opened libcups handle. Callers keep using the declarations from cups.h. Objects made by one of
// these functions are read and released by others: destinations.cpp gets a destination from
// cupsGetNamedDest, its details from cupsCopyDestInfo, reads the attributes found there with the
// ipp functions, then frees the details and the destination. Going through a single handle keeps
// all those steps in the same library. The handle is constant-initialised, so it is usable
// whatever the order of static initialisation, and PrintDlgA checks its availability before
// anything is listed.
constinit kernel::LazyLibrary print::cups(MELLOWTINT_CUPS_SONAME, "printing");
using print::cups;

// The signature must agree with cups.h, which declares the same C function; the last list repeats
// the parameter names in the same order. A function without parameters is written (void), (), as
// for cupsServer. Neighbouring parameters of one type need care, since the compiler can't notice a
// swap: docname and format of cupsStartDestDocument are both const char*. A job uses these
// functions in the order cupsCreateDestJob, cupsStartDestDocument, cupsWriteRequestData as often
// as needed, then cupsFinishDestDocument.
LAZY_FUNCTION(cups, ipp_status_t, cupsCancelDestJob, (http_t* http, cups_dest_t* dest, int job_id), (http, dest, job_id))
LAZY_FUNCTION(cups, cups_dinfo_t*, cupsCopyDestInfo, (http_t* http, cups_dest_t* dest), (http, dest))
LAZY_FUNCTION(cups, ipp_status_t, cupsCreateDestJob,
              (http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int* job_id, const char* title, int num_options,
               cups_option_t* options),
              (http, dest, info, job_id, title, num_options, options))
LAZY_FUNCTION(cups, http_encryption_t, cupsEncryption, (void), ())
LAZY_FUNCTION(cups, ipp_attribute_t*, cupsFindDestDefault,
              (http_t* http, cups_dest_t* dest, cups_dinfo_t* dinfo, const char* option), (http, dest, dinfo, option))
LAZY_FUNCTION(cups, ipp_status_t, cupsFinishDestDocument, (http_t* http, cups_dest_t* dest, cups_dinfo_t* info),
              (http, dest, info))
LAZY_FUNCTION(cups, void, cupsFreeDestInfo, (cups_dinfo_t* dinfo), (dinfo))
LAZY_FUNCTION(cups, void, cupsFreeDests, (int num_dests, cups_dest_t* dests), (num_dests, dests))
LAZY_FUNCTION(cups, int, cupsGetDestMediaByName,
              (http_t* http, cups_dest_t* dest, cups_dinfo_t* dinfo, const char* media, unsigned flags, cups_size_t* size),
              (http, dest, dinfo, media, flags, size))
LAZY_FUNCTION(cups, int, cupsGetDests2, (http_t* http, cups_dest_t** dests), (http, dests))
LAZY_FUNCTION(cups, cups_dest_t*, cupsGetNamedDest, (http_t* http, const char* name, const char* instance),
              (http, name, instance))
LAZY_FUNCTION(cups, const char*, cupsGetOption, (const char* name, int num_options, cups_option_t* options),
              (name, num_options, options))
LAZY_FUNCTION(cups, const char*, cupsServer, (void), ())
LAZY_FUNCTION(cups, http_status_t, cupsStartDestDocument,
              (http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int job_id, const char* docname, const char* format,
               int num_options, cups_option_t* options, int last_document),
              (http, dest, info, job_id, docname, format, num_options, options, last_document))
LAZY_FUNCTION(cups, http_status_t, cupsWriteRequestData, (http_t* http, const char* buffer, size_t length),
              (http, buffer, length))
LAZY_FUNCTION(cups, void, httpClose, (http_t* http), (http))
LAZY_FUNCTION(cups, http_t*, httpConnect2,
              (const char* host, int port, http_addrlist_t* addrlist, int family, http_encryption_t encryption,
               int blocking, int msec, int* cancel),
              (host, port, addrlist, family, encryption, blocking, msec, cancel))
LAZY_FUNCTION(cups, ipp_attribute_t*, ippFindAttribute, (ipp_t* ipp, const char* name, ipp_tag_t value_tag),
              (ipp, name, value_tag))
LAZY_FUNCTION(cups, ipp_t*, ippGetCollection, (ipp_attribute_t* attr, int element), (attr, element))
LAZY_FUNCTION(cups, int, ippGetInteger, (ipp_attribute_t* attr, int element), (attr, element))
LAZY_FUNCTION(cups, int, ippGetResolution, (ipp_attribute_t* attr, int element, int* yres, ipp_res_t* units),
              (attr, element, yres, units))
LAZY_FUNCTION(cups, const char*, ippGetString, (ipp_attribute_t* attr, int element, const char** language),
              (attr, element, language))
LAZY_FUNCTION(cups, ipp_tag_t, ippGetValueTag, (ipp_attribute_t* attr), (attr))
LAZY_FUNCTION(cups, int, ippPort, (void), ())
