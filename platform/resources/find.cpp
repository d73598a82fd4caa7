// Resource lookup in the compiled tables. Every module handle (and NULL) means the
// program's own resources. Resources are read-only data: loading and locking give the
// bytes in place, and freeing does nothing.
// Implements: FindResourceA, LoadResource, LockResource, SizeofResource, FreeResource.
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "resources/resource.h"

namespace resources {
namespace {

std::vector<Module>& modules() {
    static std::vector<Module> all;
    return all;
}

// A resource identifier: an id from MAKEINTRESOURCE or "#n", or a name.
struct Key {
    bool is_id = false;
    uint16_t id = 0;
    const char* name = nullptr;
};

Key key_of(LPCSTR text) {
    Key k;
    if (IS_INTRESOURCE(text)) {
        k.is_id = true;
        k.id = uint16_t(reinterpret_cast<uintptr_t>(text));
    } else if (text[0] == '#' && std::isdigit((unsigned char)text[1])) {
        k.is_id = true;
        k.id = uint16_t(std::strtoul(text + 1, nullptr, 10));
    } else {
        k.name = text;
    }
    return k;
}

bool same_name(const char* upper, const char* text) {
    for (; *upper && *text; ++upper, ++text)
        if (*upper != std::toupper((unsigned char)*text)) return false;
    return *upper == *text;
}

bool matches(const Key& k, uint16_t id, const char* name) {
    if (k.is_id) return !name && id == k.id;
    return name && same_name(name, k.name);
}

}  // namespace

void register_module(const Module& module) { modules().push_back(module); }

const Entry* find(LPCSTR type, LPCSTR name) {
    if (!type || !name) return nullptr;
    Key t = key_of(type), n = key_of(name);
    for (const Module& m : modules())
        for (size_t i = 0; i < m.count; ++i) {
            const Entry& e = m.entries[i];
            if (matches(t, e.type_id, e.type_name) && matches(n, e.name_id, e.name)) return &e;
        }
    return nullptr;
}

const unsigned char* data_of(const Entry& entry) {
    for (const Module& m : modules())
        if (&entry >= m.entries && &entry < m.entries + m.count) return m.data + entry.offset;
    return nullptr;
}

}  // namespace resources

HRSRC WINAPI FindResourceA(HMODULE, LPCSTR lpName, LPCSTR lpType) {
    return reinterpret_cast<HRSRC>(const_cast<resources::Entry*>(resources::find(lpType, lpName)));
}

// The loaded resource is the entry itself; LockResource turns it into its bytes.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo) { return hResInfo; }

LPVOID WINAPI LockResource(HGLOBAL hResData) {
    if (!hResData) return nullptr;
    return const_cast<unsigned char*>(resources::data_of(*static_cast<resources::Entry*>(hResData)));
}

DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo) {
    return hResInfo ? reinterpret_cast<resources::Entry*>(hResInfo)->size : 0;
}

BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }
