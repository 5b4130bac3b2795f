/*
 * Holds the sprite tables as constant arrays and answers lookups on them. The entry lists come
 * first, and a kLineTable row then ties a body, an attack and an extra list to a folder, a prefix,
 * palettes and a loader order. Line hands out a row after a range check; SlotKind and JobCount go
 * through it, so a bad line number gives eKindNone or 0. JoinText builds names in the caller's
 * buffer, and MakeLineName uses it to put a line's prefix in front. The shot tables at the end are
 * plain data with no lookup of their own.
 */
#include "LineSpriteTables.h"

#include <cstring>

namespace LineSprites {

namespace {

// Takes the length from the array's type, so it needs a real array: a pointer would compile too
// and give a wrong count.
#define COUNT(a) static_cast<int32_t>(sizeof(a) / sizeof((a)[0]))

// Slots 1 and 2 are two copies of one file (there is no second idle file).
const SEntry kBody[] = {
    {0, "Fw.dms", eKindFile},          {1, "Idle_01.dms", eKindFile},     {2, "Idle_01.dms", eKindFile},
    {3, "Walk.dms", eKindFile},        {4, "Jp_00.dms", eKindFile},       {5, "Jp_01.dms", eKindFile},
    {6, "Jp_02.dms", eKindFile},       {7, "Jp_03.dms", eKindFile},       {8, "Fall.dms", eKindFile},
    {9, "Land.dms", eKindFile},        {10, "Dm.dms", eKindFile},         {11, "Sfdm_01.dms", eKindFile},
    {12, "Sfdm_02.dms", eKindFile},    {13, "Bound_01.dms", eKindFile},   {14, "Bound_02.dms", eKindFile},
    {15, "Bound_03.dms", eKindFile},   {16, "Down.dms", eKindFile},       {17, "Getup.dms", eKindFile},
    {18, "Dmfll_01.dms", eKindFile},   {19, "Dmfll_02.dms", eKindFile},   {20, "Beatdm.dms", eKindFile},
    {21, "Fire.dms", eKindFile},       {22, "Thunder.dms", eKindFile},    {23, "Curse.dms", eKindFile},
    {24, "Freeze_01.dms", eKindFile},  {25, "Freeze_02.dms", eKindFile},  {26, "Freeze_03.dms", eKindFile},
    {27, "Grocky.dms", eKindFile},     {28, "Predead_01.dms", eKindFile}, {29, "Predead_02.dms", eKindFile},
    {30, "Predead_03.dms", eKindFile}, {31, "Lose.dms", eKindFile},       {32, "Item.dms", eKindFile},
    {33, "Evo_01.dms", eKindFile},     {34, "Evo_02.dms", eKindFile},     {35, "Evoend.dms", eKindFile},
    {36, "Win_01.dms", eKindFile},     {37, "Win_02.dms", eKindFile},     {38, "Arrow.dms", eKindAni},
};

// The 14 entries for slots 39 to 52, shared by the three lists below. There is no comma after the
// last entry, so a list that adds more writes its own. A change here reaches the seven lines that
// use those lists, but not Lumsey's.
#define ATTACK                                                                                                     \
  {39, "Ready.dms", eKindFile}, {40, "DAttack_01.dms", eKindFile}, {41, "DAttack_02.dms", eKindFile},              \
      {42, "DAttack_03.dms", eKindFile}, {43, "DAttack_04.dms", eKindFile}, {44, "IAttack_Start.dms", eKindFile}, \
      {45, "IAttack_Charge.dms", eKindFile}, {46, "IAttack_A_Fire_01.dms", eKindFile},                             \
      {47, "IAttack_A_Fire_02.dms", eKindFile}, {48, "IAttack_B_Fire_01.dms", eKindFile},                          \
      {49, "IAttack_B_Fire_02.dms", eKindFile}, {50, "IAttack_C_Fire_01.dms", eKindFile},                          \
      {51, "IAttack_C_Fire_02.dms", eKindFile}, {52, "IAttack_End.dms", eKindFile}

const SEntry kAttack[] = {ATTACK};
const SEntry kAttack2[] = {ATTACK, {91, "Extra_01.dms", eKindFile}, {92, "Extra_02.dms", eKindFile}};
const SEntry kAttack3[] = {ATTACK, {91, "Extra_01.dms", eKindFile}, {92, "Extra_02.dms", eKindFile},
                           {93, "Extra_03.dms", eKindFile}};

// Lumsey's attack loader: the airborne forms first, its ready and direct-attack names in
// lower case.
const SEntry kLumseyAttack[] = {
    {91, "fw_air.dms", eKindFile},          {92, "walk_start.dms", eKindFile},
    {93, "walk_end.dms", eKindFile},        {94, "walk_air.dms", eKindFile},
    {95, "fall_air.dms", eKindFile},        {96, "sfdm_air_01.dms", eKindFile},
    {97, "sfdm_air_02.dms", eKindFile},     {98, "curse_air.dms", eKindFile},
    {99, "item_air.dms", eKindFile},        {100, "evo_air_01.dms", eKindFile},
    {101, "evo_air_02.dms", eKindFile},     {102, "win_air_01.dms", eKindFile},
    {103, "win_air_02.dms", eKindFile},     {39, "ready.dms", eKindFile},
    {104, "ready_air.dms", eKindFile},      {40, "dattack_01.dms", eKindFile},
    {41, "dattack_02.dms", eKindFile},      {42, "dattack_03.dms", eKindFile},
    {43, "dattack_04.dms", eKindFile},      {105, "dattack_air_01.dms", eKindFile},
    {106, "dattack_air_02.dms", eKindFile}, {107, "dattack_air_03.dms", eKindFile},
    {108, "dattack_air_04.dms", eKindFile}, {44, "IAttack_Start.dms", eKindFile},
    {45, "IAttack_Charge.dms", eKindFile},  {46, "IAttack_A_Fire_01.dms", eKindFile},
    {47, "IAttack_A_Fire_02.dms", eKindFile}, {48, "IAttack_B_Fire_01.dms", eKindFile},
    {49, "IAttack_B_Fire_02.dms", eKindFile}, {50, "IAttack_C_Fire_01.dms", eKindFile},
    {51, "IAttack_C_Fire_02.dms", eKindFile}, {52, "IAttack_End.dms", eKindFile},
    {109, "evoend_air.dms", eKindFile},     {110, "extra_01.dms", eKindFile},
};

// Ten entries for slots n to n + 9. The name is joined from adjacent literals at compile time, so
// s must be a string literal: EX(91, "01") starts with {91, "ex_01_ready.dms"} and ends with {100,
// "ex_01_end.dms"}.
#define EX(n, s)                                                                                           \
  {n, "ex_" s "_ready.dms", eKindFile}, {n + 1, "ex_" s "_start.dms", eKindFile},                           \
      {n + 2, "ex_" s "_charge.dms", eKindFile}, {n + 3, "ex_" s "_a_fire_01.dms", eKindFile},              \
      {n + 4, "ex_" s "_a_fire_02.dms", eKindFile}, {n + 5, "ex_" s "_b_fire_01.dms", eKindFile},           \
      {n + 6, "ex_" s "_b_fire_02.dms", eKindFile}, {n + 7, "ex_" s "_c_fire_01.dms", eKindFile},           \
      {n + 8, "ex_" s "_c_fire_02.dms", eKindFile}, {n + 9, "ex_" s "_end.dms", eKindFile}

// The two blocks must start ten apart to stay clear of each other: 91 to 100, then 101 to 110.
const SEntry kJuxlanExtra[] = {EX(91, "01"), EX(101, "02")};

const SEntry kOzzrikExtra[] = {
    {91, "Extra_A_01.dms", eKindFile}, {92, "Extra_A_02.dms", eKindFile}, {93, "Extra_A_03.dms", eKindFile},
    {94, "Extra_B_01.dms", eKindFile}, {95, "Extra_B_02.dms", eKindFile}, {96, "Extra_B_03.dms", eKindFile},
};

// Pairs an array with its own length, so a list can grow without a count to update. A new highest
// slot still needs a larger s_nSlots in the row.
#define LIST(a) SList{a, COUNT(a)}
#define NONE SList{nullptr, 0}
// The two nulls stand in the power places; SlotKind reads the first of them to answer eKindNone
// for ePowerSlot.
#define PALETTES "Fire.pal", "Curse_01.pal", "Curse_02.pal", nullptr, nullptr
// The closing 0 is only filler and has the same value as eLoaderBody, so a reader must stop at the
// count 3 and not look for an end mark.
#define THREE {eLoaderBody, eLoaderAttack, eLoaderPalettes, 0}, 3
// For rows whose s_Extra list has entries: JobCount counts those entries whatever the loader list
// says, so the two must agree.
#define FOUR {eLoaderBody, eLoaderAttack, eLoaderPalettes, eLoaderExtra}, 4

// The row's position is the line number, so the order must stay that of the factory cases.
// s_nSlots is one more than the highest slot in the row's lists: 94 where the attack list ends at
// 93, and 91 where nothing goes past the base set.
const SLine kLineTable[kLines] = {
    {"data\\gorrox\\", "Gorr", 94, LIST(kBody), LIST(kAttack3), NONE,
     {"Fire_01.pal", "Curse_01.pal", "Curse_02.pal", "power_01.pal", "power_02.pal"}, THREE},
    {"data\\halvinder\\", "Halvi", 93, LIST(kBody), LIST(kAttack2), NONE, {PALETTES}, THREE},
    {"data\\wistra\\", "Wist", 93, LIST(kBody), LIST(kAttack2), NONE, {PALETTES}, THREE},
    {"data\\zeppik\\", "Zep", 91, LIST(kBody), LIST(kAttack), NONE, {PALETTES}, THREE},
    {"data\\juxlan\\", "Jux", 111, LIST(kBody), LIST(kAttack), LIST(kJuxlanExtra), {PALETTES}, FOUR},
    {"data\\lumsey\\", "Lums", 111, LIST(kBody), LIST(kLumseyAttack), NONE, {PALETTES}, THREE},
    {"data\\ozzrik\\", "Ozz", 97, LIST(kBody), LIST(kAttack), LIST(kOzzrikExtra), {PALETTES}, FOUR},
    {"data\\fennox\\", "Fenn", 93, LIST(kBody), LIST(kAttack2), NONE, {PALETTES}, THREE},
};

// These slots lie below kBaseSlots, so they are inside the range of each line's set.
const SCommon kCommon[kCommonCount] = {
    {88, "rank_icon.dms", "public\\"},
    {83, "loading_icon.dms", "public\\"},
    {84, "loading_end_icon.dms", "public\\"},
    {89, "character_info.dms", "data\\etc_dms\\"},
    {90, "character_energy.dms", "data\\etc_dms\\"},
};

// The first entry with the slot wins. For a NONE list the count 0 ends the loop before the null
// pointer is read.
int32_t KindIn(const SList& list, int32_t nSlot) {
  for (int32_t i = 0; i < list.s_nCount; ++i)
    if (list.s_pEntries[i].s_nSlot == nSlot) return list.s_pEntries[i].s_nKind;
  return eKindNone;
}

}  // namespace

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise be private to this source file.
const char* const kPaletteFolder = "pal_data\\";

const SLine* Line(int32_t nLine) { return nLine >= 0 && nLine < kLines ? &kLineTable[nLine] : nullptr; }

const SCommon* Common() { return kCommon; }

int32_t SlotKind(int32_t nLine, int32_t nSlot) {
  const SLine* p = Line(nLine);
  if (p == nullptr || nSlot < 0 || nSlot >= p->s_nSlots) return eKindNone;
  for (const SCommon& c : kCommon)
    if (c.s_nSlot == nSlot) return eKindAni;
  if (nSlot == eFireSlot || nSlot == eCurseSlot) return eKindPalettes;
  // Only the first power palette is tested, so a row has to give both or neither.
  if (nSlot == ePowerSlot) return p->s_apPalette[3] != nullptr ? eKindPalettes : eKindNone;
  // Body, attack and extra are tried in turn, each only while the slot is still unknown, so an
  // earlier list would win over a later one.
  int32_t n = KindIn(p->s_Body, nSlot);
  if (n == eKindNone) n = KindIn(p->s_Attack, nSlot);
  if (n == eKindNone) n = KindIn(p->s_Extra, nSlot);
  return n;
}

int32_t JobCount(int32_t nLine) {
  const SLine* p = Line(nLine);
  if (p == nullptr) return 0;
  return p->s_Body.s_nCount + p->s_Attack.s_nCount + p->s_Extra.s_nCount + kCommonCount;
}

// Copies the parts one after another and ends them with a zero; a null part counts as empty. The
// buffer must not overlap the parts, since memcpy does the copying. "Ozz", "_" and
// "Extra_A_01.dms" take 3 + 1 + 14 = 18 bytes, so nOut must be at least 19.
int JoinText(char* pOut, size_t nOut, const char* pA, const char* pB, const char* pC) {
  if (pOut == nullptr || nOut == 0) return 0;
  const char* ap[3] = {pA, pB, pC};
  size_t n = 0;
  for (const char* p : ap) {
    const size_t k = p != nullptr ? std::strlen(p) : 0;
    // Equality fails too, which keeps one byte for the terminator. As n therefore stays below
    // nOut, the unsigned subtraction cannot wrap. With nOut 18 the example's last part meets 14 >=
    // 14 and is refused.
    if (k >= nOut - n) {
      // Earlier parts may already be in the buffer; ending it at the first byte keeps half a name
      // from being used.
      pOut[0] = 0;
      return 0;
    }
    // Skips null parts as well as empty ones, because memcpy must not be given a null source even
    // for zero bytes.
    if (k != 0) std::memcpy(pOut + n, p, k);
    n += k;
  }
  pOut[n] = 0;
  return 1;
}

// A null pName still succeeds and leaves just the prefix and the underscore.
int MakeLineName(char* pOut, size_t nOut, const SLine& line, const char* pName) {
  return JoinText(pOut, nOut, line.s_pPrefix, "_", pName);
}

}  // namespace LineSprites

namespace ShotSprites {

namespace {

// A name's position is its flight slot, so the order matters: a000 first, then each number as a
// pair, without and with the minus sign. Slot 1 is a225 and slot 2 is a-225.
const char* const kZimbrolaNames[] = {"ZimbrolaBM_a000.dms", "ZimbrolaBM_a225.dms", "ZimbrolaBM_a-225.dms",
                                      "ZimbrolaBM_a450.dms", "ZimbrolaBM_a-450.dms", "ZimbrolaBM_a675.dms",
                                      "ZimbrolaBM_a-675.dms"};
// Nine names, which is exactly kFlightSlots; the list cannot grow without raising that limit.
const char* const kVaskNames[] = {"Vask_a000.dms", "Vask_a225.dms", "Vask_a-225.dms",
                                  "Vask_a450.dms", "Vask_a-450.dms", "Vask_a675.dms",
                                  "Vask_a-675.dms", "Vask_a900.dms", "Vask_a-900.dms"};
const char* const kGateNames[] = {"Holyiska_gate_01.dms", "Holyiska_gate_02.dms"};

}  // namespace

// The name count is written by hand here and in the other SFixed rows, so it must change together
// with its name array.
const SFixed kZimbrola = {"data\\zeppik\\zimbrola_bm\\ia_effect\\", kZimbrolaNames, 7, "ZimbrolaBM_crack.dms"};
const SFixed kVaskorin = {"data\\gorrox\\vaskorin\\ia_effect\\", kVaskNames, 9, nullptr};
// Both crack files have a folder of their own, which SFixed's single mask in the shared folder
// could not express.
const SCracks kVaskorinCracks = {"VaskS_Crack.dms", "data\\gorrox\\vaskorin\\ia_effect\\small\\", "VaskL_Crack.dms",
                                 "data\\gorrox\\vaskorin\\ia_effect\\Large\\"};
const SCracks kVaskorinBlackCracks = {"VaskBS_crack.dms", "data\\gorrox\\vaskorin\\black\\small\\", "VaskBL_crack.dms",
                                      "data\\gorrox\\vaskorin\\black\\large\\"};
const SFixed kHolyGate = {"data\\lumsey\\holyiskarel\\ia_effect\\", kGateNames, 2, nullptr};

const char* const kBlackPalette = "ia_effect.pal";
// These folders end in a backslash, so a file name can be joined on directly.
const char* const kBlack2B = "data\\gorrox\\vaskorin\\black\\";
const char* const kBlack4B = "data\\wistra\\yalvorin\\black\\";
const char* const kBlack5B = "data\\halvinder\\SaintKobbelan\\black\\";
const char* const kBlack6B = "data\\wistra\\Ombrel\\black\\";

}  // namespace ShotSprites
