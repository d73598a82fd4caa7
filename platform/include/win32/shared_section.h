// The one call of the program that is ours on every system, the Windows build included.
#pragma once

// NOTE: the executable's shared data section. On Windows a program can declare it with a
// linker section; here a program names it once and gets memory that every running
// instance of the same executable sees. The bytes start zero-filled; they disappear
// when the last instance ends. Returns NULL when no shared memory can be had.
LPVOID WINAPI GetSharedSection(LPCSTR lpName, DWORD dwSize);
