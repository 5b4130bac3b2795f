// KestalBaseA's entry point does nothing: every system resource is set up by an
// explicit call (Winsock by CWinSock::Open).
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
