// lines_bench: the eight creature lines' demo sprite sets (519 load jobs and 26 palettes)
// made, loaded and pumped through the load queue until every file is read, beside reading
// the same files' bytes whole with the system's file calls; best of several rounds each,
// and their ratio. Writes the demo sprites into a scratch folder under the temporary path.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BenchTimer.h"
#include "CharacterSprites.h"
#include "DemoCreatureFiles.h"
#include "DmsFile.h"
#include "FileCommit.h"
#include "KestalSys.h"
#include "LoadQueue.h"

namespace {

using namespace LineSprites;

int g_nBoxes = 0;

int CountBox(void*, void*, const char* pText, const char*, unsigned) {
  if (g_nBoxes++ == 0) std::fprintf(stderr, "lines_bench: box \"%s\"\n", pText);
  return 1;
}

// Every file the eight sets read, as a path below the data folder, once per read (the two
// idle slots and each set's shared sprites count every time).
std::vector<std::string> ReadPaths() {
  std::vector<std::string> v;
  for (int32_t n = 0; n < kLines; ++n) {
    const SLine& line = *Line(n);
    for (const SList* pList : {&line.s_Body, &line.s_Attack, &line.s_Extra})
      for (int32_t i = 0; i < pList->s_nCount; ++i) {
        char szName[kNameSize];
        MakeLineName(szName, sizeof(szName), line, pList->s_pEntries[i].s_pName);
        v.push_back(std::string("kor\\") + line.s_pFolder + szName);
      }
    for (const char* p : line.s_apPalette) {
      if (p == nullptr) continue;
      char szName[kNameSize];
      MakeLineName(szName, sizeof(szName), line, p);
      v.push_back(std::string("kor\\") + line.s_pFolder + kPaletteFolder + szName);
    }
    for (int32_t i = 0; i < kCommonCount; ++i)
      v.push_back(std::string("kor\\") + Common()[i].s_pFolder + Common()[i].s_pName);
  }
  return v;
}

double QueueRound(int32_t* pJobs) {
  CBenchTimer timer;
  CLoadQueue queue;
  std::vector<std::unique_ptr<CCharacterSprites>> vSets;
  for (int32_t n = 0; n < kLines; ++n) {
    vSets.emplace_back(CreateCharacterSprites(n, &queue, nullptr));
    if (!vSets.back()->Load()) return -1;
  }
  int nPump;
  while ((nPump = queue.Pump()) == CLoadQueue::ePumpSliceDone) {
  }
  if (nPump != CLoadQueue::ePumpIdle) return -1;
  *pJobs = queue.GetDone();
  const double f = timer.Seconds();
  vSets.clear();
  return f;
}

double ReadRound(const std::vector<std::string>& vPaths, uint64_t* pBytes) {
  CBenchTimer timer;
  uint64_t nBytes = 0;
  std::vector<char> buf;
  for (const std::string& s : vPaths) {
    HANDLE h = CreateFileA(s.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return -1;
    const DWORD nSize = GetFileSize(h, nullptr);
    buf.resize(nSize);
    DWORD nRead = 0;
    const BOOL bOk = nSize == 0 || ReadFile(h, buf.data(), nSize, &nRead, nullptr);
    CloseHandle(h);
    if (!bOk || nRead != nSize) return -1;
    nBytes += nSize;
  }
  *pBytes = nBytes;
  return timer.Seconds();
}

}  // namespace

int main() {
  char szTemp[MAX_PATH];
  GetTempPathA(MAX_PATH, szTemp);
  const std::string strDir = std::string(szTemp) + "q7_lines_bench";
  for (const SDemoFile& f : DemoCreatureFiles())
    if (!CFileCommit::WriteWhole(strDir + "/" + f.s_strPath, f.s_vBytes)) {
      std::fprintf(stderr, "lines_bench: cannot write %s\n", f.s_strPath.c_str());
      return 1;
    }
  if (!SetCurrentDirectoryA(strDir.c_str())) return 1;
  Kestal::Sys::SetMessageBoxHook(&CountBox, nullptr);
  CDmsFile::SetTarget(nullptr, 1);
  const std::vector<std::string> vPaths = ReadPaths();
  const int kRounds = 7;
  double fQueue = 1e9, fRead = 1e9;
  int32_t nJobs = 0;
  uint64_t nBytes = 0;
  for (int r = 0; r < kRounds; ++r) {
    const double q = QueueRound(&nJobs);
    const double b = ReadRound(vPaths, &nBytes);
    if (q < 0 || b < 0 || g_nBoxes != 0) {
      std::fprintf(stderr, "lines_bench: a set or a file did not load\n");
      return 1;
    }
    fQueue = std::min(fQueue, q);
    fRead = std::min(fRead, b);
  }
  std::printf("lines: 8 demo sets, %d jobs and 26 palettes loaded through the queue: %.2f ms (best of %d)\n", nJobs,
              fQueue * 1000, kRounds);
  std::printf("lines: the same %zu files (%llu bytes) read whole: %.2f ms; ratio %.2f\n", vPaths.size(),
              static_cast<unsigned long long>(nBytes), fRead * 1000, fQueue / fRead);
  CDmsFile::SetTarget(nullptr, -1);
  return 0;
}
