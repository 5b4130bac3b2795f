// The demo data set's fixed paths are the client's own: the stage headers of the map
// header's table and the sounds of the system sound table, in the same order.
#include <gtest/gtest.h>

#include <string>

#include "MapHeader.h"
#include "SoundList.h"
#include "DemoDataSet.h"

namespace {

std::string ClientPath(std::string s) {
  for (char& c : s)
    if (c == '\\') c = '/';
  return s;
}

TEST(DemoPaths, StagesAreTheMapHeadersTable) {
  uint32_t nClientStages = 0;
  while (nClientStages < 16 && g_aStageFiles[nClientStages][0] != 0) ++nClientStages;
  ASSERT_EQ(nClientStages, CDemoDataSet::StageCount());
  for (uint32_t n = 0; n < nClientStages; ++n) {
    EXPECT_EQ(ClientPath(g_aStageFolders[n]), CDemoDataSet::StageFolder(n)) << n;
    EXPECT_EQ(std::string(g_aStageFiles[n]), CDemoDataSet::StageFile(n)) << n;
  }
}

TEST(DemoPaths, SoundsAreTheSystemSoundTable) {
  ASSERT_EQ(uint32_t(eSoundCount), CDemoDataSet::SoundCount());
  for (int n = 0; n < eSoundCount; ++n)
    EXPECT_EQ(ClientPath(CSoundTable::FileOf(n)), CDemoDataSet::SoundPath(uint32_t(n))) << n;
}

}  // namespace
