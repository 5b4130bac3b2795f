// The whole demo data set, read back file by file with the client's own loaders: every
// file in the folder must be one the client reads and must load, and every file the
// client reads at a fixed path must be there. The host build checks the folder its build
// step wrote; a Windows build writes the set with the same maker into a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AbuseDic.h"
#include "AppTables.h"
#include "EvolveFiles.h"
#include "BannerLinks.h"
#include "CharacterData.h"
#include "DemoDataSet.h"
#include "DigitalZoneFile.h"
#include "DmsData.h"
#include "DmsFormat.h"
#include "FixedSettingsData.h"
#include "LevelTable.h"
#include "LineSpriteTables.h"
#include "MapAniFile.h"
#include "MapImage.h"
#include "MissionRoomCore.h"
#include "ScriptControlFactory.h"
#include "SdsFile.h"
#include "ServerList.h"
#include "StageTable.h"
#include "StructureKinds.h"
#include "TileDataFile.h"
#include "ToolkitDouble.h"
#include "WaveFile.h"
#include "WordMission.h"
#ifndef Q7_DEMO_DIR
#include "TestDir.h"
#endif

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, since the stream iterators are then equal at
// once. Callers therefore check the size or the reader's result before they trust the bytes.
std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The cast to unsigned char matters: tolower is undefined for a negative char other than EOF,
// which a byte above 127 would be where char is signed.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A server list the network thread starts with: a list server, a login server of either
// type in use and a game server, every host numeric.
void CheckServerList(const fs::path& p) {
  CServerList list;
  // A failed ASSERT leaves only this helper, so the walk over the folder goes on with the next
  // file. The macro needs a function returning void, which is why the checks return nothing and
  // CheckFile only picks one.
  ASSERT_EQ(0u, list.ReadServerList(p.string().c_str(), 9874));
  // A set, because several servers may share a type; what counts is that each of the four types
  // below occurs at least once.
  std::set<uint32_t> types;
  for (const CServerInfo& s : list.GetList()) {
    types.insert(s.m_nType);
    EXPECT_FALSE(s.m_strName.empty());
  }
  EXPECT_TRUE(types.count(SERVER_LIST));
  EXPECT_TRUE(types.count(SERVER_LOGIN1));
  EXPECT_TRUE(types.count(SERVER_LOGIN2));
  EXPECT_TRUE(types.count(SERVER_GAME));
}

// Every kind has hit points, room to walk and an aim range in every form.
void CheckCharacterData(const fs::path& p) {
  CCharacterData table;
  ASSERT_EQ(1, table.Load(p.string().c_str()));
  for (uint32_t k = 0; k < CharacterRecord::kKindCount; ++k) {
    const SCharacterData* r = table.GetRecord(k);
    EXPECT_GT(r->s_MaxHp, 0) << "kind " << k;
    // Equality passes: a kind whose movement just covers one step cost is accepted.
    EXPECT_GE(r->s_MoveMax, r->s_StepCost) << "kind " << k;
    for (uint32_t s = 0; s < CharacterRecord::kFormCount; ++s)
      EXPECT_LT(r->s_aForm[s].s_AngleMin, r->s_aForm[s].s_AngleMax) << "kind " << k << " form " << s;
  }
}

// Every line's level points rise, and the points of a level give that level back.
void CheckLevelTable(const fs::path& p) {
  // Checked apart from the load and without stopping, so a wrong size and a failing load are both
  // reported.
  EXPECT_EQ(LevelCell::kFileSize, fs::file_size(p));
  CLevelTable table;
  int nOwner = 0;
  ASSERT_TRUE(table.Load(&nOwner, p.string().c_str()));
  for (uint32_t k = 0; k < LevelCell::kLineCount; ++k) {
    // The loop goes two levels past the maximum, and the first check reads one more, so the points
    // must go on rising up to kMaxLevel + 3.
    for (uint32_t L = 0; L <= LevelCell::kMaxLevel + 2; ++L) {
      EXPECT_LT(table.GetLevelPoints(k, L), table.GetLevelPoints(k, L + 1)) << "line " << k << " level " << L;
      // Tests the exact threshold: the points at which level 3 begins must give 3, not 2. Together
      // with the strict rise above, this catches an off-by-one in either direction of the
      // conversion.
      EXPECT_EQ(L, table.GetLevel(k, table.GetLevelPoints(k, L))) << "line " << k << " level " << L;
    }
  }
}

// The version the client accepts and the three values it reads.
void CheckFixedSettings(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  // Must hold before the next lines, which read byte 0 and hand out a pointer to byte 1 without
  // any length.
  ASSERT_EQ(FixedSettings::kFileSize, v.size());
  EXPECT_EQ(FixedSettings::kVersion, v[0]);
  int32_t anValues[FixedSettings::kValueCount];
  // The version byte stands in front unscrambled; the scrambled values start right after it.
  FixedSettings::Unscramble(v.data() + 1, anValues);
  EXPECT_GT(anValues[FixedSettings::kSceneChangeTime], 0);
  EXPECT_GT(anValues[FixedSettings::kBannerOpenTime], 0);
  EXPECT_GT(anValues[FixedSettings::kBannerCloseTime], 0);
}

// The stage header's stored name is its file name, as the map header's load demands.
void CheckStageHeader(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  // An exact match, so the copy below neither reads past the file nor leaves part of the header
  // unset.
  ASSERT_EQ(sizeof(SSmpHeader), v.size());
  SSmpHeader h;
  std::memcpy(&h, v.data(), sizeof(h));
  // The name field need not end in a zero on disk; without this the comparison could run on into
  // the fields behind it.
  h.s_szName[sizeof(h.s_szName) - 1] = 0;
  EXPECT_EQ(Lower(p.filename().string()), Lower(h.s_szName));
  // Only a start at (0, 0) counts as unset. A point such as (0, 120) passes, because one
  // coordinate other than zero is enough.
  for (const SDmsPoint& s : h.s_aStart) EXPECT_TRUE(s.s_nX != 0 || s.s_nY != 0);
}

// A stage's terrain, map animations or portal pairs, read by the stage whose table names
// the file.
void CheckStageFile(const fs::path& p, const std::string& strExt) {
  const std::vector<uint8_t> v = ReadBytes(p);
  const std::string strName = p.filename().string();
  int nStage = -1;
  // The stage is found from the file name, compared with case, in any of the three tables. Should
  // two stages name the same file, the later one is used.
  for (int n = 0; n < kStageCount; ++n)
    if (strName == g_MapName[n] || strName == g_ManName[n] || strName == g_DfsName[n]) nStage = n;
  ASSERT_GE(nStage, 0) << "a stage file no stage names";
  if (strExt == ".map") {
    CMapImage m;
    EXPECT_EQ(eMapOk, m.Read(v.data(), v.size(), nStage, 1));
  } else if (strExt == ".man") {
    CMapAniFile m;
    EXPECT_EQ(eManOk, m.Read(v.data(), v.size(), nStage));
  } else {
    // Only ".dfs" gets here, since CheckFile passes on just the three extensions.
    SDigitalZoneFile f;
    EXPECT_EQ(1, ReadDigitalZoneFile(v.data(), v.size(), &f));
    EXPECT_GT(f.s_nPairsRead, 0);
  }
}

void CheckTileData(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  std::vector<uint8_t> vData;
  ASSERT_EQ(1, ReadTileDataFile(v.data(), v.size(), &vData));
  // The decoded table has one byte for each stage, no more and no less.
  EXPECT_EQ(size_t(kStageCount), vData.size());
}

// A stage's structure placements: read by the stage that names the file, every record a
// kind of that stage.
void CheckPlacements(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  const std::string strName = p.filename().string();
  int nStage = -1;
  // Finds the stage as CheckStageFile does, but in the placement table; -1 stays when no entry
  // matches and stops the check below.
  for (int n = 0; n < kStageCount; ++n)
    if (strName == g_SdsName[n]) nStage = n;
  ASSERT_GE(nStage, 0) << "a placement file no stage names";
  std::vector<SSdsRecord> vRecords;
  ASSERT_EQ(eSdsOk, ReadSds(v.data(), v.size(), nStage, &vRecords));
  EXPECT_GE(vRecords.size(), 2u);
  for (const SSdsRecord& r : vRecords) {
    int32_t nKind = -1, bMirror = 0;
    // Has to stop the helper on failure: nKind would otherwise not be a usable kind for the
    // StructureKind lookup that is dereferenced next.
    ASSERT_EQ(1, KindOfType(r.s_nType, &nKind, &bMirror)) << r.s_nType;
    EXPECT_EQ(nStage, StructureKind(nKind)->s_nStage) << r.s_nType;
  }
}

void CheckWordList(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  std::vector<std::vector<char>> vWords;
  // Only the parser's result is judged; the words it found are not looked at.
  EXPECT_EQ(1, ParseWordList(v.data(), v.size(), &vWords));
}

void CheckWave(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  CMemoryWaveSource source(v.data(), v.size());
  SWaveLayout layout;
  const EWaveResult eResult = ParseWave(source, &layout);
  ASSERT_EQ(eWaveOk, eResult) << WaveResultName(eResult);
  // Format tag 1 is plain PCM, so a compressed wave fails here even when its chunks parse well.
  EXPECT_EQ(1, layout.s_nFormatTag);
  EXPECT_GT(layout.s_nDataSize, 0u);
}

void CheckSpriteSet(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  CDmsData data;
  ASSERT_EQ(eDmsOk, data.Parse(v.data(), v.size(), 1));
  // The set carries its own file name in its header, so renaming a file without rewriting the
  // header fails here. Case is ignored.
  EXPECT_EQ(Lower(p.filename().string()), Lower(data.Header().s_szName));
}

// The profanity dictionary reads whole, with at least one word.
void CheckDictionary(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  std::vector<std::string> vWords;
  ASSERT_EQ(eAbuseDicOk, AbuseDic::Read(v.data(), v.size(), vWords));
  EXPECT_FALSE(vWords.empty());
}

// Every screen kind's banner link is a web address.
void CheckBannerLinks(const fs::path& p) {
  CBannerLinks links;
  ASSERT_EQ(1, links.Read(p.string().c_str()));
  for (int32_t k = 0; k < CBannerLinks::kKinds; ++k) EXPECT_TRUE(IsWebLink(links.GetLink(k))) << k;
}

// The toolkit double making only what the demo set holds: "kor/" + folder + file.
class CDiskToolkit : public CFakeToolkit {
 public:
  explicit CDiskToolkit(const fs::path& root) : m_Root(root) {}
  // Folder and file are joined without a separator, so the folder must bring its own:
  // "windows\warning\" and "warning_dialog.dms" become "kor/windows/warning/warning_dialog.dms".
  // The case stays as given, so on a case-sensitive file system a name in capitals does not match
  // a lower-case file. Neither pointer may be null.
  bool Has(const char* pFolder, const char* pFile) const {
    std::string s = std::string("kor/") + pFolder + pFile;
    for (char& c : s)
      if (c == '\\') c = '/';
    return fs::is_regular_file(m_Root / s);
  }
  IScriptButtonPart* MakeButton(int32_t nKind, bool bFour, int32_t x, int32_t y, const char* pFolder,
                                const char* const apFile[4]) override {
    // With bFour unset only the first name is looked at, so the other three entries need not be
    // filled in.
    for (int i = 0; i < (bFour ? 4 : 1); ++i)
      if (!Has(pFolder, apFile[i])) return nullptr;
    return CFakeToolkit::MakeButton(nKind, bFour, x, y, pFolder, apFile);
  }
  IScriptScrollPart* MakeScroll(const SScriptScrollDesc& d) override {
    // A scroll bar needs all four of its pictures, and all from the one folder; one missing file
    // means no part at all.
    for (const char* p : {d.s_pUpFile, d.s_pDownFile, d.s_pBarFile, d.s_pThumbFile})
      if (!Has(d.s_pFolder, p)) return nullptr;
    return CFakeToolkit::MakeScroll(d);
  }

 private:
  fs::path m_Root;
};

// Hands out fake animations for files that exist on disk. Requests and live objects are counted
// apart, so a caller can tell an image that was never asked for from one that was asked for and
// not found.
class CDiskMedia : public IScriptMedia {
 public:
  // Keeps a reference, not a copy, so the toolkit must outlive this object.
  explicit CDiskMedia(const CDiskToolkit& t) : m_Toolkit(t) {}
  IScriptAni* LoadAni(const char* pFolder, const char* pFile) override {
    // Counted before the file is looked up, so a failed load counts too.
    ++m_nLoads;
    return m_Toolkit.Has(pFolder, pFile) ? new CFakeAni(&m_Log, pFile) : nullptr;
  }
  const CDiskToolkit& m_Toolkit;
  SAniLog m_Log;
  int m_nLoads = 0;
};

// Counts the window itself and everything below it: a root with two children, one of which has a
// child of its own, gives 4. The pointer must not be null.
size_t CountWindows(CScriptWindow* p) {
  size_t n = 1;
  for (size_t i = 0; i < p->GetChildCount(); ++i) n += CountWindows(p->GetChild(i));
  return n;
}

// The mission room's layout: every window and control directive makes its window, every
// image loads, and the first frames run.
void CheckMissionLayout(const fs::path& p) {
  // Three steps up from <root>/kor/missionroom/missionroom.dat: past the file name, past
  // "missionroom" and past "kor".
  const fs::path root = p.parent_path().parent_path().parent_path();
  const std::vector<uint8_t> v = ReadBytes(p);
  size_t nDirectives = 0, nImages = 0;
  std::string strWord;
  for (uint8_t b : v) {
    // The layout is stored with every bit inverted: '#' (0x23) is the byte 0xDC in the file, a
    // space (0x20) is 0xDF.
    const char c = static_cast<char>(~b);
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      // Whole words are compared, so "#IMAGEBOXALPHA" is not counted as "#IMAGEBOX" as well. A
      // word counts only once white space follows it, so a directive ending the file without a
      // line break would be missed.
      for (const char* d : {"#WINDOW", "#IMAGEBOX", "#IMAGEBOXALPHA", "#BUTTON", "#ANIBUTTON", "#CAPTION", "#TEXTBOX",
                            "#SCROLL"})
        if (strWord == d) ++nDirectives;
      if (strWord == "#IMAGE" || strWord == "#IMAGE_NP") ++nImages;
      strWord.clear();
    } else {
      strWord += c;
    }
  }
  // The order of these declarations matters: the room comes last and is destroyed first, while the
  // factory, media and toolkit it was given still exist.
  CDiskToolkit toolkit(root);
  CDiskMedia media(toolkit);
  CScriptControlFactory factory(&toolkit);
  CMissionRoomCore room;
  // Only the media and the control factory are supplied; the other four services are null, so the
  // layout has to load and run without them.
  ASSERT_EQ(1, room.Init(SMissionServices{nullptr, nullptr, nullptr, nullptr, &media, &factory}));
  // The room gets the bytes as stored, still inverted; the decoding above serves only the count.
  room.LoadBytes(v.data(), static_cast<int32_t>(v.size()));
  // Guards the next check, which a layout with no directives would pass with nothing but the root:
  // 0 + 1 == 1.
  EXPECT_GT(nDirectives, 20u);
  // The one extra window is the root, which no directive makes.
  EXPECT_EQ(nDirectives + 1, CountWindows(room.GetRoot()));
  EXPECT_EQ(int(nImages), media.m_nLoads);
  // The line above shows that each image was asked for; this one that each was also made and is
  // still held.
  EXPECT_EQ(int(nImages), media.m_Log.s_nLive);
  for (int i = 0; i < 40; ++i) room.Frame();
  EXPECT_EQ(0u, room.GetBoundCount());
}

// A standard MIDI file of one track (the music loader is DirectMusic's, under Wine only).
void CheckMidi(const fs::path& p) {
  const std::vector<uint8_t> v = ReadBytes(p);
  // 22 bytes are the 14-byte header chunk and the 8 bytes that open the first track chunk, so both
  // comparisons stay inside the data.
  ASSERT_GE(v.size(), 22u);
  // Covers the chunk name, its length 6, format 0 and a track count of 1, all big-endian. It needs
  // memcmp, as the pattern holds zero bytes. The time division in bytes 12 and 13 may be anything.
  EXPECT_EQ(0, std::memcmp(v.data(), "MThd\0\0\0\6\0\0\0\1", 12));
  // The first track starts at 14: 8 bytes of chunk name and length, then the 6 bytes of header
  // data.
  EXPECT_EQ(0, std::memcmp(v.data() + 14, "MTrk", 4));
}

// Loads one file with the loader the client uses for it; false for a file the client
// does not read.
bool CheckFile(const fs::path& p, const std::string& strRel) {
  // Only the extension is folded to lower case. The fixed paths below must match strRel exactly,
  // with forward slashes. No rule covers ".dat" in general, so each such file needs its own path
  // in the chain, or it is reported as one the client does not read.
  const std::string strExt = Lower(p.extension().string());
  if (strRel == "svr.info") CheckServerList(p);
  else if (strRel == "quorfix.dat") CheckFixedSettings(p);
  else if (strRel == "kor/public/lvdata.tlv") CheckLevelTable(p);
  else if (strRel == "kor/data/cdata.dat") CheckCharacterData(p);
  else if (strRel == "kor/public/tdata.tpd") CheckTileData(p);
  else if (strRel == "kor/public/cryp.dat") CheckDictionary(p);
  else if (strRel == "kor/banner/banner.dat") CheckBannerLinks(p);
  else if (strExt == ".smp") CheckStageHeader(p);
  else if (strExt == ".wav") CheckWave(p);
  else if (strExt == ".map" || strExt == ".man" || strExt == ".dfs") CheckStageFile(p, strExt);
  else if (strExt == ".dms") CheckSpriteSet(p);
  else if (strRel == "kor/missionroom/missionroom.dat") CheckMissionLayout(p);
  else if (strExt == ".sds") CheckPlacements(p);
  else if (strRel == "kor/data/map/mission/structure/toy.cfg") CheckWordList(p);
  else if (strExt == ".pal") EXPECT_EQ(uint64_t(kDmsPaletteBytes), fs::file_size(p));
  else if (strExt == ".mid") CheckMidi(p);
  else return false;
  // True means that a check was run, not that it passed; failures are already recorded with the
  // test by then.
  return true;
}

// gtest makes a new fixture object for each test, so without Q7_DEMO_DIR the whole set is written
// again for every test.
class DemoData : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef Q7_DEMO_DIR
    m_Root = Q7_DEMO_DIR;
#else
    // The folder is emptied first if an earlier run left it behind, and it goes with the fixture,
    // so it lasts through the test body.
    m_pScratch.reset(new CTestDir("demodata"));
    CDemoDataSet set;
    ASSERT_EQ(1, set.Init()) << set.GetFailedPath();
    ASSERT_EQ(1, set.Write(m_pScratch->Path())) << set.GetFailedPath();
    m_Root = m_pScratch->Path();
#endif
    // A fatal failure in SetUp keeps the test body from running, so the tests never walk a folder
    // that is not there.
    ASSERT_TRUE(fs::is_directory(m_Root)) << m_Root;
  }

  fs::path m_Root;
#ifndef Q7_DEMO_DIR
  std::unique_ptr<CTestDir> m_pScratch;
#endif
};

TEST_F(DemoData, EveryFileLoadsWithTheClientsLoader) {
  size_t nFiles = 0;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(m_Root)) {
    if (!e.is_regular_file()) continue;
    // generic_string gives forward slashes on Windows too, which the literal paths in CheckFile
    // rely on.
    const std::string strRel = fs::relative(e.path(), m_Root).generic_string();
    // Adds the path to every failure raised inside the helpers, whose own messages mostly do not
    // name the file.
    SCOPED_TRACE(strRel);
    EXPECT_EQ(Lower(strRel), strRel) << "data paths are lower case";
    EXPECT_TRUE(CheckFile(e.path(), strRel)) << "a file the client does not read";
    ++nFiles;
  }
  // Without this an empty folder would pass, as the loop would check nothing.
  EXPECT_GT(nFiles, 0u);
}

// The other direction of the test above: walking the folder cannot show that a file is absent, so
// here the paths come from the client's tables and are looked up on disk.
TEST_F(DemoData, EveryFixedPathOfTheClientIsThere) {
  std::vector<std::string> vPaths = {"svr.info", "quorfix.dat", "kor/public/lvdata.tlv", "kor/data/cdata.dat", "kor/public/cryp.dat",
                                     "kor/banner/banner.dat", "kor/ticker/ticker_1.dms", "kor/ticker/ticker_2.dms",
                                     "kor/data/emoticon/lvup.dms", "kor/data/ceffect/item/item_explan.dms",
                                     "kor/windows/warning/warning_dialog.dms"};
  for (uint32_t n = 0; n < CDemoDataSet::StageCount(); ++n)
    vPaths.push_back(std::string("kor/") + CDemoDataSet::StageFolder(n) + CDemoDataSet::StageFile(n));
  for (uint32_t n = 0; n < CDemoDataSet::SoundCount(); ++n) vPaths.push_back(CDemoDataSet::SoundPath(n));
  for (int n = 0; n < kStageCount; ++n) {
    std::string strPath = Lower(std::string("kor/") + g_SdsFolder[n] + g_SdsName[n]);
    std::replace(strPath.begin(), strPath.end(), '\\', '/');
    vPaths.push_back(strPath);
  }
  vPaths.push_back("kor/data/map/mission/structure/toy.cfg");
  // The game program's own tables: cursors, logo, title, music and the evolution sprites.
  for (uint32_t n = 0; n < AppTables::kCursors; ++n) vPaths.push_back(Lower(std::string("kor/public/") + AppTables::CursorFile(n)));
  for (const char* pPath : {"kor/logo/logo_bg.dms", "kor/title/title_bg.dms", "kor/title/title_bg1.dms"})
    vPaths.push_back(pPath);
  for (uint32_t n = 0; n < AppTables::kMusicFiles; ++n) vPaths.push_back(std::string("kor/data/bgm/") + AppTables::MusicFile(n));
  // Counts the evolution sprites alone, without the black palettes added below. A change to the
  // slot tables that alters the number of files also needs a new total in the check after the
  // loop.
  size_t nEvolve = 0;
  // Stages and slots are both numbered from 1, hence the <= in the two loops.
  for (int32_t nStage = 1; nStage <= 3; ++nStage)
    for (int32_t n = 1; n <= EvolveFiles::SlotCount(nStage); ++n) {
      const EvolveFiles::SSlot& slot = *EvolveFiles::Slot(nStage, n);
      for (int32_t i = 0; i < slot.s_nFiles; ++i, ++nEvolve)
        vPaths.push_back(Lower(std::string("kor/") + slot.s_pFolder + slot.s_pFiles[i].s_pName));
      // Not every slot has a black folder; one without it adds no palette.
      if (slot.s_pBlackFolder) vPaths.push_back(Lower(std::string("kor/") + slot.s_pBlackFolder + EvolveFiles::kBlackPalette));
    }
  EXPECT_EQ(209u, nEvolve);
  // The creature lines' sets: every queued file, the palettes and the shots' fixed lists.
  for (int32_t n = 0; n < LineSprites::kLines; ++n) {
    const LineSprites::SLine& line = *LineSprites::Line(n);
    // One buffer serves all names of the line; that works because each name is copied into a
    // string before the next is made.
    char szName[LineSprites::kNameSize];
    for (const LineSprites::SList* pList : {&line.s_Body, &line.s_Attack, &line.s_Extra})
      for (int32_t i = 0; i < pList->s_nCount; ++i) {
        LineSprites::MakeLineName(szName, sizeof(szName), line, pList->s_pEntries[i].s_pName);
        vPaths.push_back(Lower(std::string("kor/") + line.s_pFolder + szName));
      }
    // The palette array has a fixed size and may hold null entries, unlike the lists above, which
    // carry a count.
    for (const char* p : line.s_apPalette)
      if (p != nullptr) {
        LineSprites::MakeLineName(szName, sizeof(szName), line, p);
        vPaths.push_back(Lower(std::string("kor/") + line.s_pFolder + LineSprites::kPaletteFolder + szName));
      }
  }
  for (int32_t i = 0; i < LineSprites::kCommonCount; ++i)
    vPaths.push_back(Lower(std::string("kor/") + LineSprites::Common()[i].s_pFolder + LineSprites::Common()[i].s_pName));
  for (const ShotSprites::SFixed* p : {&ShotSprites::kZimbrola, &ShotSprites::kVaskorin, &ShotSprites::kHolyGate}) {
    for (int32_t i = 0; i < p->s_nNames; ++i) vPaths.push_back(Lower(std::string("kor/") + p->s_pFolder + p->s_ppNames[i]));
    // The crack picture is optional here, while the crack sets below always have a small and a
    // large one.
    if (p->s_pCrack) vPaths.push_back(Lower(std::string("kor/") + p->s_pFolder + p->s_pCrack));
  }
  for (const ShotSprites::SCracks* p : {&ShotSprites::kVaskorinCracks, &ShotSprites::kVaskorinBlackCracks}) {
    vPaths.push_back(Lower(std::string("kor/") + p->s_pSmallFolder + p->s_pSmall));
    vPaths.push_back(Lower(std::string("kor/") + p->s_pLargeFolder + p->s_pLarge));
  }
  // Four folders, each holding a palette of the same file name.
  for (const char* p : {ShotSprites::kBlack2B, ShotSprites::kBlack4B, ShotSprites::kBlack5B, ShotSprites::kBlack6B})
    vPaths.push_back(Lower(std::string("kor/") + p + ShotSprites::kBlackPalette));
  // The tables write folders with '\', which is an ordinary character in a file name outside
  // Windows, so this has to run before the lookup.
  for (std::string& s : vPaths) std::replace(s.begin(), s.end(), '\\', '/');
  // EXPECT rather than ASSERT, so one run lists every missing file. A path named by two tables is
  // simply looked up twice.
  for (const std::string& s : vPaths) EXPECT_TRUE(fs::is_regular_file(m_Root / s)) << s;
}

}  // namespace
