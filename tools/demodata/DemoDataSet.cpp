#include "DemoDataSet.h"
#include "DemoClientFiles.h"
#include "DemoCreatureFiles.h"
#include "DemoInformationFiles.h"
#include "DemoLoginFiles.h"
#include "DemoStartupFiles.h"

#include "DemoMissionRoom.h"
#include "DemoStructures.h"
#include "CharacterDataWriter.h"
#include "DmsWriter.h"
#include "FileCommit.h"
#include "FixedSettingsData.h"
#include "LvDataWriter.h"
#include "MediaFixtures.h"
#include "StageTable.h"
#include "StageWriter.h"
#include "DemoServerList.h"
#include "SvrInfoWriter.h"

namespace {

// The stage headers the battle loads, by stage number (folder under kor/, file name).
const char* const kStageFolders[] = {"data/map/seoul/",     "data/map/ice/",          "data/map/desert/",
                                     "data/map/forest/",    "data/map/net/",          "data/map/mazeforest/",
                                     "data/map/toy/",       "data/map/kwanghwamoon/", "data/map/happycity/",
                                     "data/map/ghostchurch/"};
const char* const kStageFiles[] = {"seoul.smp", "ice.smp",          "desert.smp",    "forest.smp",
                                   "net.smp",   "maze_forest.smp",  "toy.smp",       "kwanghwamoon.smp",
                                   "happycity.smp", "ghostchurch.smp"};
static_assert(sizeof(kStageFolders) == sizeof(kStageFiles), "one file per stage folder");

// The system and battle sounds, in the client's table order.
const char* const kSounds[] = {
    "kor/data/etc_wav/sys01.wav",  "kor/data/etc_wav/sys02.wav",  "kor/data/etc_wav/sys03.wav",
    "kor/data/etc_wav/sys04.wav",  "kor/data/etc_wav/sys05.wav",  "kor/data/console/cns01.wav",
    "kor/data/console/cns02.wav",  "kor/data/console/cns03.wav",  "kor/data/console/cns04.wav",
    "kor/data/console/cns05a.wav", "kor/data/console/cns05b.wav", "kor/data/etc_wav/cns12.wav",
    "kor/data/etc_wav/ply01.wav",  "kor/data/etc_wav/ply02.wav",  "kor/data/etc_wav/ply03.wav",
    "kor/data/etc_wav/ply04.wav",  "kor/data/etc_wav/ply05.wav",  "kor/data/etc_wav/ply10.wav"};

// A stage-table path as the demo set names it: under kor/, lower case, with '/'.
std::string StagePath(const char* pFolder, const char* pName) {
  std::string s = std::string("kor/") + pFolder + pName;
  for (char& c : s) {
    if (c == '\\') c = '/';
    else if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  }
  return s;
}

// The fixed settings in their text form, read by the client's own line parser.
const char* const kFixedSettings[] = {"# scene scenechangetime 40", "# banner opentime 15", "# banner closetime 300"};

std::vector<uint8_t> FixedSettingsFile() {
  int32_t anValues[FixedSettings::kValueCount] = {};
  FixedSettings::SLine line;
  for (const char* pLine : kFixedSettings)
    if (FixedSettings::SplitLine(pLine, &line)) FixedSettings::ApplyLine(line, anValues);
  std::vector<uint8_t> v(FixedSettings::kFileSize);
  FixedSettings::WriteFile(anValues, v.data());
  return v;
}

// The server list of the demo world that q7demoserver serves.
std::vector<uint8_t> ServerListFile() {
  SDemoWorld world;
  CSvrInfoWriter writer;
  if (!DemoWorld::LoadBuiltIn(&world) || DemoWorld::WriteServerList(world, &writer) != eSvrInfoOk) return {};
  const std::string& s = writer.GetText();
  return std::vector<uint8_t>(s.begin(), s.end());
}

// Sixteen start positions spread over the stage, a row of eight high and one low.
std::vector<SDmsPoint> StartPositions(uint32_t nStage) {
  std::vector<SDmsPoint> v;
  for (int32_t i = 0; i < 16; ++i)
    v.push_back(SDmsPoint{120 + 170 * (i % 8) + 10 * int32_t(nStage), i < 8 ? 200 : 420});
  return v;
}

}  // namespace

CDemoDataSet::CDemoDataSet() {}

CDemoDataSet::~CDemoDataSet() { Release(); }

int CDemoDataSet::Add(const std::string& strPath, const std::vector<uint8_t>& vBytes) {
  if (vBytes.empty()) {
    m_strFailed = strPath;
    return 0;
  }
  m_vFiles.push_back(SDemoFile{strPath, vBytes});
  return 1;
}

int CDemoDataSet::AddAll(const std::vector<SDemoFile>& vFiles) {
  for (const SDemoFile& f : vFiles)
    if (!Add(f.s_strPath, f.s_vBytes)) return 0;
  return 1;
}

int CDemoDataSet::Init() {
  Release();
  CLvDataWriter levels;
  levels.SetDemo();
  int bOk = Add("svr.info", ServerListFile()) && Add("quorfix.dat", FixedSettingsFile()) &&
            Add("kor/public/lvdata.tlv", levels.Build());
  CCharacterDataWriter characters;
  characters.SetDemo();
  bOk = bOk && Add("kor/data/cdata.dat", characters.Build());
  for (uint32_t n = 0; bOk && n < StageCount(); ++n)
    bOk = Add(std::string("kor/") + kStageFolders[n] + kStageFiles[n], WriteSmp(kStageFiles[n], StartPositions(n)));
  // The stages' terrain (RGB565, current tiles), portal pairs and map animations (none
  // until the set has their sprites).
  for (int n = 0; bOk && n < kStageCount; ++n) {
    const std::vector<SStageDfsPair> vPairs = MakeDemoPairs(n);
    SStageManDesc man = MakeDemoMan(n);
    man.s_vFiles.clear();
    man.s_vPositions.clear();
    SStageMapDesc map = MakeDemoMap(n, 1280, 864, 16, 18);
    StampStageName(&map, n);
    bOk = Add(StagePath(g_MapFolder[n], g_MapName[n]), WriteStageMap(map)) &&
          Add(StagePath(g_DfsFolder[n], g_DfsName[n]), WriteStageDfs(int32_t(vPairs.size()), vPairs)) &&
          Add(StagePath(g_ManFolder[n], g_ManName[n]), WriteStageMan(man));
  }
  // The tile data the client carries a reader for: the stages' tile steps, a byte each.
  if (bOk) {
    std::vector<uint8_t> vSteps;
    for (int n = 0; n < kStageCount; ++n) vSteps.push_back(uint8_t(g_TileStep[n]));
    bOk = Add("kor/public/tdata.tpd", WriteTileData(vSteps));
  }
  // The portal pairs' sprite (4 frames, bound 40 x 60 about the point) and sound; the sound
  // lies outside the language folder.
  if (bOk) {
    SDmsDesc portal;
    portal.s_strName = "digital_zone.dms";
    for (int i = 0; i < 4; ++i) {
      SDmsFrameDesc f;
      f.s_nWidth = 40;
      f.s_nHeight = 60;
      f.s_nOriginX = 20;
      f.s_nOriginY = 30;
      f.s_nTicks = 3;
      f.s_Bound = SDmsBox{-20, -30, 19, 29};
      f.s_vPixels.assign(40 * 60, 0x07FF - 0x0041 * i);
      portal.s_vFrames.push_back(f);
    }
    bOk = Add("kor/data/map/weather_dms/digital_zone.dms", WriteDms(portal)) &&
          Add("data/map/weather_dms/digital_zone.wav", MakePcmWave(1, 22050, 8, SquareSamples(4410)));
  }
  // The start-up services' dictionary, banner links and sprites.
  bOk = bOk && AddAll(DemoStartupFiles());
  // The game program's cursors, logo, title, music and evolution sprites.
  bOk = bOk && AddAll(DemoClientFiles());
  // The creature lines' sprite sets and the shots' fixed sprite resources.
  bOk = bOk && AddAll(DemoCreatureFiles());
  // The main menu's and the disconnect scene's pictures and buttons.
  bOk = bOk && AddAll(DemoInformationFiles());
  // The server select and login screen's sprites.
  bOk = bOk && AddAll(DemoLoginFiles());
  // The stages' structures: placements, sprites and the toy stage's word list.
  if (bOk) {
    std::string strFailed;
    const std::vector<SDemoFile> vStructures = MakeDemoStructureFiles(1280, &strFailed);
    bOk = !vStructures.empty();
    if (!bOk) m_strFailed = strFailed;
    for (const SDemoFile& f : vStructures) bOk = bOk && Add(f.s_strPath, f.s_vBytes);
  }
  // Each sound a square tone of its own length: 0.1 s and 20 ms more per entry.
  for (uint32_t n = 0; bOk && n < SoundCount(); ++n)
    bOk = Add(kSounds[n], MakePcmWave(1, 22050, 8, SquareSamples(2205 + 441 * n)));
  // The mission room: its layout and sprite sets.
  if (bOk) {
    CDemoFileList vRoom;
    bOk = MakeDemoMissionRoom(&vRoom, &m_strFailed);
    for (size_t n = 0; bOk && n < vRoom.size(); ++n) bOk = Add(vRoom[n].first, vRoom[n].second);
  }
  if (!bOk) {
    const std::string strFailed = m_strFailed;
    Release();
    m_strFailed = strFailed;
    return 0;
  }
  return 1;
}

void CDemoDataSet::Release() {
  std::vector<SDemoFile>().swap(m_vFiles);
  m_strFailed.clear();
}

int CDemoDataSet::Write(const std::string& strRoot) {
  m_strFailed.clear();
  // An empty root would put the files at the top of the file system.
  if (strRoot.empty()) return 0;
  for (const SDemoFile& f : m_vFiles) {
    if (!CFileCommit::WriteWhole(strRoot + "/" + f.s_strPath, f.s_vBytes)) {
      m_strFailed = f.s_strPath;
      return 0;
    }
  }
  return 1;
}

uint32_t CDemoDataSet::StageCount() { return uint32_t(sizeof(kStageFiles) / sizeof(kStageFiles[0])); }

const char* CDemoDataSet::StageFolder(uint32_t n) { return n < StageCount() ? kStageFolders[n] : 0; }

const char* CDemoDataSet::StageFile(uint32_t n) { return n < StageCount() ? kStageFiles[n] : 0; }

uint32_t CDemoDataSet::SoundCount() { return uint32_t(sizeof(kSounds) / sizeof(kSounds[0])); }

const char* CDemoDataSet::SoundPath(uint32_t n) { return n < SoundCount() ? kSounds[n] : 0; }
