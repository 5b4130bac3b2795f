// The sprite files of the creature lines' sets and of the shots with fixed lists, as
// constant data: the slot each file fills, its name after the line's prefix, its kind and
// the loader that queues it; the lines' folders, prefixes, palettes and loader order; the
// shot resources' folders and names. Platform-free; read by the sets, the demo data
// writer and the tests. Names are at most 29 characters, folders at most 49.
#ifndef Q7_CHARACTER_LINES_CORE_LINESPRITETABLES_H
#define Q7_CHARACTER_LINES_CORE_LINESPRITETABLES_H

#include <cstddef>
#include <cstdint>

namespace LineSprites {

enum {
  kLines = 8,
  kBaseSlots = 91,   // slots every set has (53 to 82 stay empty)
  kMaxSlots = 111,   // the largest set (juxlan, lumsey)
  kNameSize = 30,    // a load job's name field with its terminator
  kFolderSize = 50,  // its folder field
  kPathSize = 80,    // a palette path below "kor\" with its terminator
  kCommonCount = 5
};

// What a slot holds.
enum ESlotKind { eKindNone = 0, eKindFile, eKindAni, eKindPalettes };
// The loaders of a set, in the order a line's Load may run them.
enum ELoader { eLoaderBody = 0, eLoaderAttack, eLoaderPalettes, eLoaderExtra };

struct SEntry {
  int32_t s_nSlot;
  const char* s_pName;  // after the line's prefix and '_'
  int32_t s_nKind;      // eKindFile or eKindAni
};

struct SList {
  const SEntry* s_pEntries;
  int32_t s_nCount;
};

struct SLine {
  const char* s_pFolder;      // "data\ozzrik\"
  const char* s_pPrefix;      // "Ozz"
  int32_t s_nSlots;           // 91 and the extra slots
  SList s_Body;
  SList s_Attack;
  SList s_Extra;              // empty unless the line runs the extra loader
  const char* s_apPalette[5]; // burning, curse 1, curse 2, power 1, power 2 (null: none)
  int32_t s_anLoaders[4];     // the loaders Load runs, in order
  int32_t s_nLoaders;
};

// The shared sprites, in the order LoadCommon queues them; names and folders as written.
struct SCommon {
  int32_t s_nSlot;
  const char* s_pName;
  const char* s_pFolder;
};

// Line nLine (the factory case 0..7); null outside.
const SLine* Line(int32_t nLine);
const SCommon* Common();
// The palettes' sub-folder of a line's folder: "pal_data\".
extern const char* const kPaletteFolder;
// The palette holder slots and the palettes each takes (burning 1, curse 2, power 2).
enum { eFireSlot = 85, eCurseSlot = 86, ePowerSlot = 87 };

// The kind of slot nSlot of line nLine; eKindNone for a slot the line does not fill or one
// outside its set.
int32_t SlotKind(int32_t nLine, int32_t nSlot);
// Load jobs a line's set pushes (palettes are read at once): 61, 60, 60, 58, 78, 78, 64, 60.
int32_t JobCount(int32_t nLine);

// pA followed by pB (and pC) into pOut of nOut bytes; 1, or 0 with pOut empty when it does
// not fit.
int JoinText(char* pOut, size_t nOut, const char* pA, const char* pB, const char* pC = nullptr);
// A line's file name: prefix + "_" + name; 0 (empty) when it does not fit.
int MakeLineName(char* pOut, size_t nOut, const SLine& line, const char* pName);

}  // namespace LineSprites

// The shot resources whose files do not come in a list.
namespace ShotSprites {

enum { kFlightSlots = 9 };

struct SFixed {
  const char* s_pFolder;
  const char* const* s_ppNames;  // flight slots 0.. in order
  int32_t s_nNames;
  const char* s_pCrack;          // crater mask in the same folder; null: none
};

struct SCracks {
  const char* s_pSmall;
  const char* s_pSmallFolder;
  const char* s_pLarge;
  const char* s_pLargeFolder;
};

extern const SFixed kZimbrola;      // the zeppik stage-3 shot: 7 flight sprites and a mask
extern const SFixed kVaskorin;      // the gorrox stage-3 shot: 9 flight sprites
extern const SCracks kVaskorinCracks;
extern const SCracks kVaskorinBlackCracks;
extern const SFixed kHolyGate;      // the lumsey stage-2 gate: 2 sprites
// The black-form palette's file and the folders of the four black-form resources.
extern const char* const kBlackPalette;  // "ia_effect.pal"
extern const char* const kBlack2B;
extern const char* const kBlack4B;
extern const char* const kBlack5B;
extern const char* const kBlack6B;

}  // namespace ShotSprites

#endif
