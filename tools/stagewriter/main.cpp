// stagewriter OUTDIR: writes the demo files of the ten stages (.map in the current tile
// version and RGB565, .man, .dfs) under OUTDIR at their stage-table paths, lower-cased
// with '/' separators. Each file appears whole or not at all; exit 1 on the first failure.
#include <cstdio>
#include <string>
#include <vector>

#include "FileCommit.h"
#include "StageTable.h"
#include "StageWriter.h"

namespace {

std::string LocalPath(const std::string& strRoot, const char* pFolder, const char* pName) {
  std::string s = strRoot + "/kor/" + pFolder + pName;
  for (char& c : s) {
    if (c == '\\') c = '/';
    else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return s;
}

int Put(const std::string& strPath, const std::vector<uint8_t>& v) {
  if (CFileCommit::WriteWhole(strPath, v)) return 1;
  std::fprintf(stderr, "stagewriter: cannot write %s\n", strPath.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: stagewriter OUTDIR\n");
    return 2;
  }
  const std::string strRoot = argv[1];
  for (int i = 0; i < kStageCount; ++i) {
    const std::vector<SStageDfsPair> vPairs = MakeDemoPairs(i);
    if (!Put(LocalPath(strRoot, g_MapFolder[i], g_MapName[i]), WriteStageMap(MakeDemoMap(i, 1600, 864, 16, 18))) ||
        !Put(LocalPath(strRoot, g_ManFolder[i], g_ManName[i]), WriteStageMan(MakeDemoMan(i))) ||
        !Put(LocalPath(strRoot, g_DfsFolder[i], g_DfsName[i]), WriteStageDfs(int32_t(vPairs.size()), vPairs)))
      return 1;
  }
  return 0;
}
