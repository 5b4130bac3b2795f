/*
 * Checks the sound list twice: with fake buffers placed in its slots, and with real wave files
 * loaded from a data tree on disk. The kRows table ties a play method to its slot, its file and
 * its behaviour when called twice quickly. The first test calls the methods from it, the second
 * writes the files from it. The file names are relative, so the second test loads them with
 * CDataFolder in force.
 */
#include <gtest/gtest.h>

#include <string>

#include "BoxRecorder.h"
#include "SoundList.h"
#include "FakeSound.h"
#include "MediaTestSupport.h"

namespace {

// With s_bIfIdle set, a call made while the sound is still playing is dropped; otherwise that call
// plays on a duplicate buffer.
struct SSoundRow {
  void (CSoundList::*s_pPlay)();
  int s_nIndex;
  const char* s_pFile;
  bool s_bIfIdle;
};

const SSoundRow kRows[] = {
    {&CSoundList::PlaySys01, 0, "kor\\data\\etc_wav\\sys01.wav", false},
    {&CSoundList::PlaySys02, 1, "kor\\data\\etc_wav\\sys02.wav", false},
    {&CSoundList::PlaySys03, 2, "kor\\data\\etc_wav\\sys03.wav", false},
    {&CSoundList::PlaySys04, 3, "kor\\data\\etc_wav\\sys04.wav", false},
    {&CSoundList::PlaySys05, 4, "kor\\data\\etc_wav\\sys05.wav", false},
    {&CSoundList::PlayCns01, 5, "kor\\data\\console\\cns01.wav", false},
    {&CSoundList::PlayCns02, 6, "kor\\data\\console\\cns02.wav", false},
    {&CSoundList::PlayCns03, 7, "kor\\data\\console\\cns03.wav", true},
    {&CSoundList::PlayCns04, 8, "kor\\data\\console\\cns04.wav", false},
    {&CSoundList::PlayCns05a, 9, "kor\\data\\console\\cns05a.wav", false},
    {&CSoundList::PlayCns05b, 10, "kor\\data\\console\\cns05b.wav", false},
    {&CSoundList::PlayCns12, 11, "kor\\data\\etc_wav\\cns12.wav", false},
    {&CSoundList::PlayPly01, 12, "kor\\data\\etc_wav\\ply01.wav", false},
    {&CSoundList::PlayPly02, 13, "kor\\data\\etc_wav\\ply02.wav", false},
    {&CSoundList::PlayPly03, 14, "kor\\data\\etc_wav\\ply03.wav", false},
    {&CSoundList::PlayPly04, 15, "kor\\data\\etc_wav\\ply04.wav", false},
    {&CSoundList::PlayPly05, 16, "kor\\data\\etc_wav\\ply05.wav", true},
    {&CSoundList::PlayPly10, 17, "kor\\data\\etc_wav\\ply10.wav", false},
};

// Runs in a folder holding the data tree; the previous folder comes back afterwards.
class CDataFolder {
 public:
  // The current folder belongs to the whole process, so keep this object's scope small.
  explicit CDataFolder(const std::string& dir) {
    GetCurrentDirectoryA(MAX_PATH, m_szOld);
    SetCurrentDirectoryA(dir.c_str());
  }
  ~CDataFolder() { SetCurrentDirectoryA(m_szOld); }

 private:
  char m_szOld[MAX_PATH];
};

}  // namespace

TEST(SoundList, EveryPlayHitsItsEntryWithItsKind) {
  // The buffer array and the loops below are fixed at 18, so a changed table has to stop the test
  // here.
  ASSERT_EQ(18, eSoundCount);
  CFakeSoundDevice device;
  CDxSound player;
  player.AttachDevice(&device, nullptr);
  CSoundList list;
  ASSERT_TRUE(list.Init(&player));  // no SoundDevice: every entry stays null
  CFakeBuffer buffers[18];
  for (int i = 0; i < 18; ++i) list.GetTable()->m_pSounds[i] = &buffers[i];
  for (const SSoundRow& row : kRows) {
    EXPECT_STREQ(row.s_pFile, CSoundTable::FileOf(row.s_nIndex));
    // Taken anew for each row, because duplicates from earlier rows stay in the device.
    size_t nCopies = device.m_vCopies.size();
    (list.*row.s_pPlay)();
    (list.*row.s_pPlay)();  // twice quickly
    // The first call leaves the original marked as playing. The second either does nothing or
    // makes one duplicate, so the original's count stays at 1 in both cases.
    EXPECT_EQ(1, buffers[row.s_nIndex].m_nPlays) << row.s_pFile;
    EXPECT_EQ(row.s_bIfIdle ? nCopies : nCopies + 1, device.m_vCopies.size()) << row.s_pFile;
  }
  // Checked again after the last row: a method that hit a foreign slot would leave a 2 there.
  for (int i = 0; i < 18; ++i) EXPECT_EQ(1, buffers[i].m_nPlays) << i;
}

TEST(SoundList, MissingFileStaysSilent) {
  std::string root = FixtureDir() + "soundlist";
  CreateDirectoryA(root.c_str(), nullptr);
  for (const char* pDir : {"\\kor", "\\kor\\data", "\\kor\\data\\etc_wav", "\\kor\\data\\console"}) {
    CreateDirectoryA((root + pDir).c_str(), nullptr);
  }
  CBytes wave = MakePcmWave(1, 22050, 8, SquareSamples(441));
  for (const SSoundRow& row : kRows) {
    std::string path = root + "\\" + row.s_pFile;
    if (row.s_nIndex == 1) {
      // The fixture folder outlives the run, so a leftover sys02.wav has to go for slot 1 to stay
      // empty.
      DeleteFileA(path.c_str());
    } else {
      ASSERT_TRUE(WriteFixture(path, wave)) << path;
    }
  }
  CHiddenWindow window;
  CDxSound player;
  ASSERT_TRUE(player.Init(window.m_hWnd));
  CBoxRecorder boxes;
  CSoundList list;
  {
    // The folder matters just while Init loads the waves; the plays below run after the old folder
    // is back.
    CDataFolder folder(root);
    ASSERT_TRUE(list.Init(&player));
  }
  for (int i = 0; i < 18; ++i) EXPECT_EQ(i != 1, list.GetTable()->m_pSounds[i] != nullptr) << i;
  list.PlaySys02();
  list.PlaySys01();
  // Playing the empty slot must neither drop the device nor, as the next line checks, raise a
  // message box.
  EXPECT_NE(nullptr, player.GetDevice());
  EXPECT_TRUE(boxes.m_vBoxes.empty());
  list.Release();
  // The second call finds the table already gone and must accept that.
  list.Release();
  EXPECT_EQ(nullptr, list.GetTable());
}
