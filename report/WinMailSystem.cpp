/*
 * Backs the mail system interface with Win32 calls; a failed file read or registry lookup gives an
 * empty string, and handles are closed before returning.
 */
#include "WinMailSystem.h"

#include <windows.h>

void CWinMailSystem::Now(SMailTime& time, int32_t& nZone) {
  SYSTEMTIME st;
  GetLocalTime(&st);
  time.s_nYear = st.wYear;
  time.s_nMonth = st.wMonth;
  time.s_nDayOfWeek = st.wDayOfWeek;
  time.s_nDay = st.wDay;
  time.s_nHour = st.wHour;
  time.s_nMinute = st.wMinute;
  time.s_nSecond = st.wSecond;
  TIME_ZONE_INFORMATION tz;
  DWORD nKind = GetTimeZoneInformation(&tz);
  // Bias is in minutes, with UTC = local time + bias. Central European summer time has -60 and a
  // daylight part of -60, giving -120. Without a known season only the base value counts.
  LONG nBias = tz.Bias;
  if (nKind == TIME_ZONE_ID_STANDARD) {
    nBias += tz.StandardBias;
  } else if (nKind == TIME_ZONE_ID_DAYLIGHT) {
    nBias += tz.DaylightBias;
  }
  nZone = ZoneOffsetFromBias(nBias);
}

uint32_t CWinMailSystem::TickCount() { return GetTickCount(); }

int CWinMailSystem::ReadFile(const std::string& strPath, std::string& strBytes) {
  strBytes.clear();
  HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, 0);
  if (h == INVALID_HANDLE_VALUE) {
    return 0;
  }
  LARGE_INTEGER nSize;
  int nOk = GetFileSizeEx(h, &nSize) && nSize.QuadPart < 0x40000000;  // a report carries no gigabyte
  if (nOk) {
    strBytes.resize(static_cast<size_t>(nSize.QuadPart));
    DWORD nRead = 0;
    // An empty file succeeds without a read. A short read counts as failure, and the partial bytes
    // are cleared below.
    nOk = strBytes.empty() ||
          (::ReadFile(h, &strBytes[0], static_cast<DWORD>(strBytes.size()), &nRead, 0) && nRead == strBytes.size());
  }
  CloseHandle(h);
  if (!nOk) {
    strBytes.clear();
  }
  return nOk;
}

std::string CWinMailSystem::ContentTypeOf(const std::string& strExtension) {
  HKEY hKey = 0;
  // The extension is the key name as it stands, so it needs its leading dot.
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, strExtension.c_str(), 0, KEY_READ, &hKey) != ERROR_SUCCESS) {
    return std::string();
  }
  char a[261] = {0};
  DWORD nSize = 260;
  DWORD nType = 0;
  std::string s;
  if (RegQueryValueExA(hKey, "Content Type", 0, &nType, reinterpret_cast<BYTE*>(a), &nSize) == ERROR_SUCCESS &&
      nType == REG_SZ) {
    a[260] = 0;
    s = a;
  }
  RegCloseKey(hKey);
  return s;
}
