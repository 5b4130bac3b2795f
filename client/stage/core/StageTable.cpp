/*
 * Holds parallel arrays indexed by stage number and joins a folder and a name from them into a
 * path under the language folder. One index must select the same stage in every array, so an added
 * or moved stage has to change all of them together. MakeStagePath takes plain pointers, so it
 * serves every folder and name pair whatever the width of its array.
 */
#include "StageTable.h"

#include <cstring>

const char g_szLangFolder[] = "kor\\";

const char g_MapFolder[kStageCount][50] = {
    "data\\map\\Seoul\\",     "data\\map\\Ice\\",          "data\\map\\desert\\",
    "data\\map\\forest\\",    "data\\map\\net\\",          "data\\map\\mazeforest\\",
    "data\\map\\toy\\",       "data\\map\\kwanghwamoon\\", "data\\map\\happycity\\",
    "data\\map\\ghostchurch\\"};

const char g_MapName[kStageCount][30] = {
    "seoul.map", "ice.map",  "desert.map",       "forest.map",    "net.map",
    "maze_forest.map", "toy.map", "kwanghwamoon.map", "happycity.map", "ghostchurch.map"};

// A step is counted in tile records, not pixels: in stage 0 the damaged look of record 5 is record
// 44.
const int32_t g_TileStep[kStageCount] = {39, 50, 80, 106, 32, 96, 114, 52, 92, 50};

// Not interchangeable with g_MapFolder, which spells the first two folders with capitals.
const char g_DfsFolder[kStageCount][50] = {
    "data\\map\\seoul\\",     "data\\map\\ice\\",          "data\\map\\desert\\",
    "data\\map\\forest\\",    "data\\map\\net\\",          "data\\map\\mazeforest\\",
    "data\\map\\toy\\",       "data\\map\\kwanghwamoon\\", "data\\map\\happycity\\",
    "data\\map\\ghostchurch\\"};

const char g_DfsName[kStageCount][30] = {
    "seoul.dfs", "ice.dfs",  "desert.dfs",       "forest.dfs",    "net.dfs",
    "maze_forest.dfs", "toy.dfs", "kwanghwamoon.dfs", "happycity.dfs", "ghostchurch.dfs"};

const char g_ManFolder[kStageCount][50] = {
    "data\\map\\seoul\\",     "data\\map\\ice\\",          "data\\map\\desert\\",
    "data\\map\\forest\\",    "data\\map\\net\\",          "data\\map\\mazeforest\\",
    "data\\map\\toy\\",       "data\\map\\kwanghwamoon\\", "data\\map\\happycity\\",
    "data\\map\\ghostchurch\\"};

const char g_ManName[kStageCount][50] = {
    "seoul.man", "ice.man",  "desert.man",       "forest.man",    "net.man",
    "maze_forest.man", "toy.man", "kwanghwamoon.man", "happycity.man", "ghostchurch.man"};

// Here the desert and forest folders are the capitalised ones.
const char g_SdsFolder[kStageCount][50] = {
    "data\\map\\seoul\\",     "data\\map\\ice\\",          "data\\map\\Desert\\",
    "data\\map\\Forest\\",    "data\\map\\net\\",          "data\\map\\mazeforest\\",
    "data\\map\\toy\\",       "data\\map\\kwanghwamoon\\", "data\\map\\happycity\\",
    "data\\map\\ghostchurch\\"};

const char g_SdsName[kStageCount][30] = {
    "seoul.sds", "ice.sds",  "desert.sds",       "forest.sds",    "net.sds",
    "maze_forest.sds", "toy.sds", "kwanghwamoon.sds", "happycity.sds", "ghostchurch.sds"};

int MakeStagePath(const char* pFolder, const char* pName, char* pOut, size_t nOut) {
  if (pOut == nullptr || nOut == 0) return 0;
  // Set before the other checks so that each later failure leaves an empty string.
  pOut[0] = 0;
  if (pFolder == nullptr || pName == nullptr) return 0;
  const size_t nLang = std::strlen(g_szLangFolder);
  const size_t nFolder = std::strlen(pFolder);
  const size_t nName = std::strlen(pName);
  // The extra 1 is the terminator: "kor\", "data\map\toy\" and "toy.map" take 4 + 13 + 7 + 1 = 25
  // bytes.
  if (nLang + nFolder + nName + 1 > nOut) return 0;
  std::memcpy(pOut, g_szLangFolder, nLang);
  std::memcpy(pOut + nLang, pFolder, nFolder);
  // The added byte copies the name's terminator, which ends the whole path.
  std::memcpy(pOut + nLang + nFolder, pName, nName + 1);
  return 1;
}
