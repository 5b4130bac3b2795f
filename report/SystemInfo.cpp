/*
 * Builds a text description of the machine from a table of probes. BuildSystemInfo runs them in
 * order, each filling a buffer of kInfoValue bytes, puts the value into its line format and joins
 * the lines into one bounded text. A probe that cannot get its data leaves its value empty or
 * partial, and its line is still written. No state is kept between calls.
 */
#include "SystemInfo.h"

#include <windows.h>
#include <mmsystem.h>

#include <cstdio>
#include <cstring>

namespace {

// Appends to a value buffer of kInfoValue bytes, cutting what does not fit.
void Append(char* pValue, const char* pText) {
  // Relies on pValue being terminated already, which is why the probes store a 0 in its first byte
  // before they append.
  size_t n = std::strlen(pValue);
  if (n + 1 < kInfoValue) {
    std::snprintf(pValue + n, kInfoValue - n, "%s", pText);
  }
}

// A missing key, a missing value or data of more than 80 bytes leaves the result empty.
void ReadVersionValue(const char* pKey, char* pValue) {
  pValue[0] = 0;
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, pKey, 0, KEY_QUERY_VALUE, &hKey) != ERROR_SUCCESS) {
    return;
  }
  char a[kInfoValue] = {0};
  // One byte is held back because registry strings may be stored without a terminator; the line
  // after the query adds one.
  DWORD nSize = sizeof(a) - 1;
  if (RegQueryValueExA(hKey, "Version", 0, 0, reinterpret_cast<BYTE*>(a), &nSize) == ERROR_SUCCESS && nSize <= 80) {
    a[nSize < sizeof(a) ? nSize : sizeof(a) - 1] = 0;
    std::snprintf(pValue, kInfoValue, "%s", a);
  }
  RegCloseKey(hKey);
}

typedef BOOL(WINAPI* EnumDisplayDevicesFn)(LPCSTR, DWORD, PDISPLAY_DEVICEA, DWORD);

}  // namespace

void GetOsVersionText(char* pValue) {
  pValue[0] = 0;
  OSVERSIONINFOEXA vi;
  std::memset(&vi, 0, sizeof(vi));
  vi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXA);
  if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&vi))) {
    // The system may refuse the extended structure, so the query is repeated with the size of the
    // shorter one, which is its leading part.
    vi.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&vi))) {
      return;
    }
  }
  char a[kInfoValue];
  int nBuild = static_cast<int>(vi.dwBuildNumber & 0xFFFF);
  if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    if (vi.dwMajorVersion <= 4) {
      Append(pValue, "Microsoft Windows NT ");
      std::snprintf(a, sizeof(a), "version %d.%d %s (Build %d)", static_cast<int>(vi.dwMajorVersion),
                    static_cast<int>(vi.dwMinorVersion), vi.szCSDVersion, nBuild);
      Append(pValue, a);
      return;
    }
    if (vi.dwMajorVersion == 5) {
      // Indexed by the minor version, so 5.1 with Service Pack 2 gives "Microsoft Windows XP
      // Service Pack 2 (Build 2600)". The bound on the minor version keeps the index inside the
      // table. Higher major versions get only the service pack and build text.
      const char* aNames[3] = {"Microsoft Windows 2000 ", "Microsoft Windows XP ", "Microsoft Windows .NET "};
      if (vi.dwMinorVersion < 3) {
        Append(pValue, aNames[vi.dwMinorVersion]);
      }
    }
    std::snprintf(a, sizeof(a), "%s (Build %d)", vi.szCSDVersion, nBuild);
    Append(pValue, a);
  } else if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && vi.dwMajorVersion == 4) {
    if (vi.dwMinorVersion == 0) {
      Append(pValue, "Microsoft Windows 95 ");
      // Windows 95 and 98 mark their later releases with a letter in this field after a leading
      // space, hence index 1.
      if (vi.szCSDVersion[1] == 'C' || vi.szCSDVersion[1] == 'B') {
        Append(pValue, "OSR2 ");
      }
    } else if (vi.dwMinorVersion == 10) {
      Append(pValue, "Microsoft Windows 98 ");
      if (vi.szCSDVersion[1] == 'A') {
        Append(pValue, "SE ");
      }
    } else if (vi.dwMinorVersion == 90) {
      Append(pValue, "Microsoft Windows Millennium Edition ");
    }
  }
}

void GetIeVersion(char* pValue) { ReadVersionValue("Software\\Microsoft\\Internet Explorer", pValue); }

void GetDirectXVersion(char* pValue) { ReadVersionValue("Software\\Microsoft\\DirectX", pValue); }

void GetMemoryText(char* pValue) {
  pValue[0] = 0;
  MEMORYSTATUS ms;
  std::memset(&ms, 0, sizeof(ms));
  ms.dwLength = sizeof(ms);
  GlobalMemoryStatus(&ms);
  // Bytes become kilobytes: 536870912 bytes of memory print as 524288.
  std::snprintf(pValue, kInfoValue, "Total Physical Memory %d kbytes \tTotal Virtual Memory %d kbytes",
                static_cast<int>(ms.dwTotalPhys / 1024), static_cast<int>(ms.dwTotalVirtual / 1024));
}

void GetDisplayText(char* pValue) {
  pValue[0] = 0;
  // Looked up at run time, so the library loads where the function does not exist.
  HMODULE hUser = LoadLibraryA("User32.DLL");
  if (!hUser) {
    return;
  }
  EnumDisplayDevicesFn pEnum = reinterpret_cast<EnumDisplayDevicesFn>(
      reinterpret_cast<void*>(GetProcAddress(hUser, "EnumDisplayDevicesA")));
  if (pEnum) {
    // Adapters are asked for by index until the call fails. Those not attached to the desktop are
    // skipped, and each of the others adds text such as "Name Desktop Primary" and a tab.
    for (DWORD i = 0;; ++i) {
      DISPLAY_DEVICEA dd;
      std::memset(&dd, 0, sizeof(dd));
      // The system reads cb to learn how much of the structure it may fill: 4 + 32 + 128 + 4
      // bytes, ending with StateFlags, the last field needed here.
      dd.cb = offsetof(DISPLAY_DEVICEA, StateFlags) + sizeof(dd.StateFlags);  // 168: no id, no key
      if (!pEnum(0, i, &dd, 0)) {
        break;
      }
      if (dd.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP) {
        char a[kInfoValue];
        dd.DeviceString[sizeof(dd.DeviceString) - 1] = 0;
        std::snprintf(a, sizeof(a), "%s %s%s\t", dd.DeviceString, "Desktop ",
                      (dd.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) ? "Primary" : "");
        Append(pValue, a);
      }
    }
  }
  // Comes after the last call through pEnum, since the pointer is valid only while the library is
  // loaded.
  FreeLibrary(hUser);
}

// Speed and vendor come from the registry and the type from GetSystemInfo, so without the key the
// value holds the type alone. An unreadable speed prints as 0 MHz.
void GetCpuText(char* pValue) {
  pValue[0] = 0;
  char a[kInfoValue];
  HKEY hKey = 0;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Hardware\\Description\\System\\CentralProcessor\\0", 0, KEY_QUERY_VALUE,
                    &hKey) == ERROR_SUCCESS) {
    DWORD nMhz = 0;
    DWORD nSize = sizeof(nMhz);
    if (RegQueryValueExA(hKey, "~MHz", 0, 0, reinterpret_cast<BYTE*>(&nMhz), &nSize) != ERROR_SUCCESS) {
      nMhz = 0;
    }
    std::snprintf(a, sizeof(a), "Speed %d MHz\t", static_cast<int>(nMhz));
    Append(pValue, a);
    char szVendor[65] = {0};
    // Must be set again: the query before overwrote nSize with the size of the speed value.
    nSize = 64;
    if (RegQueryValueExA(hKey, "VendorIdentifier", 0, 0, reinterpret_cast<BYTE*>(szVendor), &nSize) !=
        ERROR_SUCCESS) {
      szVendor[0] = 0;
    }
    szVendor[64] = 0;
    std::snprintf(a, sizeof(a), "Vendor %s\t", szVendor);
    Append(pValue, a);
    RegCloseKey(hKey);
  }
  SYSTEM_INFO si;
  GetSystemInfo(&si);
  const char* pType = "Unknown";
  switch (si.dwProcessorType) {
    case 386: pType = "Intel 386"; break;
    case 486: pType = "Intel 486"; break;
    case 586: pType = "Intel Pentium"; break;
    case 4000: pType = "MIPS"; break;
    case 21064: pType = "Alpha"; break;
    // Other values keep "Unknown", for example the 8664 that a 64-bit process on x64 gets.
    default: break;
  }
  std::snprintf(a, sizeof(a), "Processor Type %s\t", pType);
  Append(pValue, a);
}

void GetSoundText(char* pValue) {
  pValue[0] = 0;
  for (UINT i = 0;; ++i) {
    WAVEOUTCAPSA caps;
    std::memset(&caps, 0, sizeof(caps));
    // Device numbers start at 0, and the first one that fails ends the list; with no device the
    // value stays empty.
    if (waveOutGetDevCapsA(i, &caps, sizeof(caps)) != MMSYSERR_NOERROR) {
      break;
    }
    caps.szPname[sizeof(caps.szPname) - 1] = 0;
    Append(pValue, caps.szPname);  // names follow one another without a separator
    // Stops after number 256, so at most 257 names are appended even if the query never fails.
    if (i > 255) {
      break;
    }
  }
}

void BuildSystemInfo(char* pOut, size_t nOut) {
  struct SLine {
    const char* s_pFormat;
    void (*s_pProbe)(char*);
  };
  // Row order is line order in the report, and the tabs line the values up. A new row needs the
  // array size raised too.
  static const SLine kLines[7] = {
      {"OS Version\t\t\t%s \r\n", GetOsVersionText},       {"Internet Explorer Version\t%s \r\n", GetIeVersion},
      {"DirectX\t\t\t\t%s \r\n", GetDirectXVersion},        {"Memory\t\t\t%s \r\n", GetMemoryText},
      {"Display\t\t\t\t%s \r\n", GetDisplayText},           {"CPU\t\t\t\t%s \r\n", GetCpuText},
      {"Sound\t\t\t\t%s \r\n", GetSoundText}};
  char szText[1024] = {0};
  for (const SLine& line : kLines) {
    char szValue[kInfoValue];
    char szLine[1024];
    // szValue is uninitialised here, so each probe has to terminate it itself.
    line.s_pProbe(szValue);
    std::snprintf(szLine, sizeof(szLine), line.s_pFormat, szValue);
    size_t n = std::strlen(szText);
    // Once the text is full, the remaining probes still run but add nothing.
    if (n + 1 < sizeof(szText)) {
      std::snprintf(szText + n, sizeof(szText) - n, "%s", szLine);  // cut at 1023 characters
    }
  }
  // With nOut 0 the output pointer is not touched.
  if (nOut) {
    std::snprintf(pOut, nOut, "%s", szText);
  }
}
