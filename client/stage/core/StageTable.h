// The ten stages' fixed table: folders and names of each stage's map files and its tile
// step (records from a tile to its damaged look). Read-only constants; the strings are
// exact, letter case included. Data paths are relative to the working folder and begin
// with the language folder.
#ifndef Q7_STAGE_CORE_STAGETABLE_H
#define Q7_STAGE_CORE_STAGETABLE_H

#include <cstddef>
#include <cstdint>

enum { kStageCount = 10 };

// The largest terrain side in pixels: the message table carries map positions as unsigned
// 16-bit values, so no point of a larger stage could be named.
enum { kStageMaxSide = 65536 };

extern const char g_MapFolder[kStageCount][50];
extern const char g_MapName[kStageCount][30];
extern const int32_t g_TileStep[kStageCount];
extern const char g_DfsFolder[kStageCount][50];
extern const char g_DfsName[kStageCount][30];
extern const char g_ManFolder[kStageCount][50];
extern const char g_ManName[kStageCount][50];
extern const char g_SdsFolder[kStageCount][50];
extern const char g_SdsName[kStageCount][30];

// The language folder every stage file lives under.
extern const char g_szLangFolder[];

inline bool IsStageIndex(int nStage) { return nStage >= 0 && nStage < kStageCount; }

// "kor\" + folder + name into pOut (nOut bytes); 0 when it does not fit (pOut then holds
// an empty string).
int MakeStagePath(const char* pFolder, const char* pName, char* pOut, size_t nOut);

#endif
