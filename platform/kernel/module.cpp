// Implements GetModuleHandleA for the one module there is: the program itself.
#include "win32.h"

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    static int program_module;
    if (lpModuleName) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<HMODULE>(&program_module);
}
