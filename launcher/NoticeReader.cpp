#include "NoticeReader.h"

#include <windows.h>

#include <vector>

#include "InstallProbes.h"

int ReadNoticeFile(SNoticeFile& file) {
  NoticeFile::Clear(file);
  HANDLE h = OpenBesideProgram("Q7LauncherNotice.dat");
  if (h == INVALID_HANDLE_VALUE) return 0;
  // Far more than 8 blocks of 300 lines can hold; the rest of a larger file is not read.
  std::vector<uint8_t> v(1 << 20);
  DWORD nRead = 0;
  if (!ReadFile(h, v.data(), static_cast<DWORD>(v.size()), &nRead, 0)) nRead = 0;
  CloseHandle(h);
  NoticeFile::Parse(v.data(), nRead, file);
  return 1;
}
