// The creature lines' sprite tables against the lists written out by hand: ozzrik's whole
// queue, then each line's folder, prefix, differences, job count and slot kinds; the shot
// resources' fixed lists; the bounded joins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineSpriteTables.h"

namespace {

using namespace LineSprites;

// One sprite to load: its slot, file name and folder. The equality lets whole queues be compared
// as vectors, order included.
struct SJob {
  int32_t s_nSlot;
  std::string s_strName;
  std::string s_strFolder;
  bool operator==(const SJob& o) const { return s_nSlot == o.s_nSlot && s_strName == o.s_strName && s_strFolder == o.s_strFolder; }
};

// Lets the test framework print a job that differs as slot, folder and name. It has to stay in the
// namespace of SJob to be found.
std::ostream& operator<<(std::ostream& os, const SJob& j) { return os << j.s_nSlot << " " << j.s_strFolder << j.s_strName; }

// Builds the jobs of one list as file names with the line's prefix in front. A name that does not
// fit the buffer fails the running test here, but the job is still added.
void AddList(const SLine& line, const SList& list, std::vector<SJob>& v) {
  for (int32_t i = 0; i < list.s_nCount; ++i) {
    char sz[kNameSize];
    EXPECT_EQ(1, MakeLineName(sz, sizeof(sz), line, list.s_pEntries[i].s_pName));
    v.push_back(SJob{list.s_pEntries[i].s_nSlot, sz, line.s_pFolder});
  }
}

// A line's jobs in the order its Load queues them.
std::vector<SJob> Jobs(int32_t nLine) {
  // Line gives null for a number outside 0..7 and the result is used unchecked, so callers must
  // pass a line that exists.
  const SLine& line = *Line(nLine);
  std::vector<SJob> v;
  // The lists are taken in the order the line's loader array names them, not in a fixed one, so a
  // changed loader order shows up as a changed queue.
  for (int32_t i = 0; i < line.s_nLoaders; ++i) {
    if (line.s_anLoaders[i] == eLoaderBody) AddList(line, line.s_Body, v);
    if (line.s_anLoaders[i] == eLoaderAttack) AddList(line, line.s_Attack, v);
    if (line.s_anLoaders[i] == eLoaderExtra) AddList(line, line.s_Extra, v);
  }
  // The common jobs come last on each line. They carry their own folder and take no prefix.
  for (int32_t i = 0; i < kCommonCount; ++i) v.push_back(SJob{Common()[i].s_nSlot, Common()[i].s_pName, Common()[i].s_pFolder});
  return v;
}

// The place in the array is the slot, 0 for Fw up to 38 for Arrow, so a name put in or taken out
// moves all that follow. Idle_01 stands twice on purpose, because slots 1 and 2 load the same
// file.
const char* const kBodyNames[] = {
    "Fw", "Idle_01", "Idle_01", "Walk", "Jp_00", "Jp_01", "Jp_02", "Jp_03", "Fall", "Land", "Dm", "Sfdm_01", "Sfdm_02",
    "Bound_01", "Bound_02", "Bound_03", "Down", "Getup", "Dmfll_01", "Dmfll_02", "Beatdm", "Fire", "Thunder", "Curse",
    "Freeze_01", "Freeze_02", "Freeze_03", "Grocky", "Predead_01", "Predead_02", "Predead_03", "Lose", "Item",
    "Evo_01", "Evo_02", "Evoend", "Win_01", "Win_02", "Arrow"};
// Goes on from the body names at slot 39. IAttack_A_Fire_01 is at place 7 and so gets slot 46, and
// IAttack_End at place 13 gets 52.
const char* const kAttackNames[] = {"Ready", "DAttack_01", "DAttack_02", "DAttack_03", "DAttack_04", "IAttack_Start",
                                    "IAttack_Charge", "IAttack_A_Fire_01", "IAttack_A_Fire_02", "IAttack_B_Fire_01",
                                    "IAttack_B_Fire_02", "IAttack_C_Fire_01", "IAttack_C_Fire_02", "IAttack_End"};

// Body slots 0..38 and attack slots 39..52 of a prefix, as every line but lumsey queues them.
std::vector<SJob> Standard(const std::string& strPrefix, const std::string& strFolder) {
  std::vector<SJob> v;
  // One counter runs through both loops, so in the result the place of a job equals its slot. The
  // lumsey test relies on this when it cuts the list by position.
  int32_t nSlot = 0;
  for (const char* p : kBodyNames) v.push_back(SJob{nSlot++, strPrefix + "_" + p + ".dms", strFolder});
  for (const char* p : kAttackNames) v.push_back(SJob{nSlot++, strPrefix + "_" + p + ".dms", strFolder});
  return v;
}

void Append(std::vector<SJob>& v, std::initializer_list<SJob> extra) { v.insert(v.end(), extra.begin(), extra.end()); }

// Takes the list by value and adds the five shared icons. Their order, 88 before 83, is the order
// of the queue and not of the slots, and the comparison is strict about it.
std::vector<SJob> WithCommon(std::vector<SJob> v) {
  Append(v, {{88, "rank_icon.dms", "public\\"},
             {83, "loading_icon.dms", "public\\"},
             {84, "loading_end_icon.dms", "public\\"},
             {89, "character_info.dms", "data\\etc_dms\\"},
             {90, "character_energy.dms", "data\\etc_dms\\"}});
  return v;
}

// The list is spelled out in full and not built with Standard, so that it also guards the name
// arrays above: a mistake made both there and in the tables would still be caught here. It holds
// 53 standard jobs, 6 extras and 5 common ones.
TEST(LineSpriteTables, OzzrikQueuesItsWholeListInOrder) {
  const std::string f = "data\\ozzrik\\";
  const std::vector<SJob> want = WithCommon({
      {0, "Ozz_Fw.dms", f}, {1, "Ozz_Idle_01.dms", f}, {2, "Ozz_Idle_01.dms", f}, {3, "Ozz_Walk.dms", f},
      {4, "Ozz_Jp_00.dms", f}, {5, "Ozz_Jp_01.dms", f}, {6, "Ozz_Jp_02.dms", f}, {7, "Ozz_Jp_03.dms", f},
      {8, "Ozz_Fall.dms", f}, {9, "Ozz_Land.dms", f}, {10, "Ozz_Dm.dms", f}, {11, "Ozz_Sfdm_01.dms", f},
      {12, "Ozz_Sfdm_02.dms", f}, {13, "Ozz_Bound_01.dms", f}, {14, "Ozz_Bound_02.dms", f},
      {15, "Ozz_Bound_03.dms", f}, {16, "Ozz_Down.dms", f}, {17, "Ozz_Getup.dms", f}, {18, "Ozz_Dmfll_01.dms", f},
      {19, "Ozz_Dmfll_02.dms", f}, {20, "Ozz_Beatdm.dms", f}, {21, "Ozz_Fire.dms", f}, {22, "Ozz_Thunder.dms", f},
      {23, "Ozz_Curse.dms", f}, {24, "Ozz_Freeze_01.dms", f}, {25, "Ozz_Freeze_02.dms", f},
      {26, "Ozz_Freeze_03.dms", f}, {27, "Ozz_Grocky.dms", f}, {28, "Ozz_Predead_01.dms", f},
      {29, "Ozz_Predead_02.dms", f}, {30, "Ozz_Predead_03.dms", f}, {31, "Ozz_Lose.dms", f}, {32, "Ozz_Item.dms", f},
      {33, "Ozz_Evo_01.dms", f}, {34, "Ozz_Evo_02.dms", f}, {35, "Ozz_Evoend.dms", f}, {36, "Ozz_Win_01.dms", f},
      {37, "Ozz_Win_02.dms", f}, {38, "Ozz_Arrow.dms", f},
      {39, "Ozz_Ready.dms", f}, {40, "Ozz_DAttack_01.dms", f}, {41, "Ozz_DAttack_02.dms", f},
      {42, "Ozz_DAttack_03.dms", f}, {43, "Ozz_DAttack_04.dms", f}, {44, "Ozz_IAttack_Start.dms", f},
      {45, "Ozz_IAttack_Charge.dms", f}, {46, "Ozz_IAttack_A_Fire_01.dms", f}, {47, "Ozz_IAttack_A_Fire_02.dms", f},
      {48, "Ozz_IAttack_B_Fire_01.dms", f}, {49, "Ozz_IAttack_B_Fire_02.dms", f},
      {50, "Ozz_IAttack_C_Fire_01.dms", f}, {51, "Ozz_IAttack_C_Fire_02.dms", f}, {52, "Ozz_IAttack_End.dms", f},
      {91, "Ozz_Extra_A_01.dms", f}, {92, "Ozz_Extra_A_02.dms", f}, {93, "Ozz_Extra_A_03.dms", f},
      {94, "Ozz_Extra_B_01.dms", f}, {95, "Ozz_Extra_B_02.dms", f}, {96, "Ozz_Extra_B_03.dms", f}});
  EXPECT_EQ(want, Jobs(6));
  const SLine& ozz = *Line(6);
  EXPECT_STREQ("Fire.pal", ozz.s_apPalette[0]);
  EXPECT_STREQ("Curse_01.pal", ozz.s_apPalette[1]);
  EXPECT_STREQ("Curse_02.pal", ozz.s_apPalette[2]);
  // A null in the fourth place means that the line has no power palettes.
  EXPECT_EQ(nullptr, ozz.s_apPalette[3]);
}

// What sets a line apart from the standard queue. The two counts follow from the extras. Gorrox
// has 3, in slots 91..93, which gives 94 slots, one past the highest, and 39 + 14 + 3 + 5 = 61
// jobs. Zeppik has none and ends after the common slot 90, with 91 slots and 58 jobs.
struct SLineCase {
  int32_t s_nLine;
  const char* s_pFolder;
  const char* s_pPrefix;
  int32_t s_nSlots;
  int32_t s_nJobs;
  std::vector<SJob> s_vExtra;  // queued after the standard lists (lumsey: its whole attack list)
  const char* s_pFire;
  const char* s_pPower;        // null: no power palettes
};

// Numbers the names upwards from nFirst without a gap, so their order in the list decides their
// slots.
std::vector<SJob> Extras(const char* pFolder, int32_t nFirst, std::initializer_list<const char*> names) {
  std::vector<SJob> v;
  for (const char* p : names) v.push_back(SJob{nFirst++, p, pFolder});
  return v;
}

// Covers six lines. Ozzrik and lumsey are missing because each has a test with its own list.
std::vector<SLineCase> LineCases() {
  const char* jux = "data\\juxlan\\";
  std::vector<SJob> vJux = Extras(jux, 91, {"Jux_ex_01_ready.dms", "Jux_ex_01_start.dms", "Jux_ex_01_charge.dms",
                                            "Jux_ex_01_a_fire_01.dms", "Jux_ex_01_a_fire_02.dms",
                                            "Jux_ex_01_b_fire_01.dms", "Jux_ex_01_b_fire_02.dms",
                                            "Jux_ex_01_c_fire_01.dms", "Jux_ex_01_c_fire_02.dms", "Jux_ex_01_end.dms"});
  // Makes the second variant's ten names out of the first's. The bound is a fixed 10, as the
  // vector grows inside the loop.
  for (int32_t i = 0; i < 10; ++i) {
    // A copy and not a reference, since the push_back below may move the vector's storage.
    SJob j = vJux[i];
    j.s_nSlot += 10;
    // Characters 4 to 8 are the "ex_01" after "Jux_", so Jux_ex_01_ready.dms in slot 91 becomes
    // Jux_ex_02_ready.dms in slot 101.
    j.s_strName.replace(4, 5, "ex_02");
    vJux.push_back(j);
  }
  return {
      {0, "data\\gorrox\\", "Gorr", 94, 61,
       Extras("data\\gorrox\\", 91, {"Gorr_Extra_01.dms", "Gorr_Extra_02.dms", "Gorr_Extra_03.dms"}), "Fire_01.pal",
       "power_01.pal"},
      {1, "data\\halvinder\\", "Halvi", 93, 60,
       Extras("data\\halvinder\\", 91, {"Halvi_Extra_01.dms", "Halvi_Extra_02.dms"}), "Fire.pal", nullptr},
      {2, "data\\wistra\\", "Wist", 93, 60, Extras("data\\wistra\\", 91, {"Wist_Extra_01.dms", "Wist_Extra_02.dms"}),
       "Fire.pal", nullptr},
      {3, "data\\zeppik\\", "Zep", 91, 58, {}, "Fire.pal", nullptr},
      {4, jux, "Jux", 111, 78, vJux, "Fire.pal", nullptr},
      {7, "data\\fennox\\", "Fenn", 93, 60, Extras("data\\fennox\\", 91, {"Fenn_Extra_01.dms", "Fenn_Extra_02.dms"}),
       "Fire.pal", nullptr},
  };
}

// Builds the wanted queue from the standard names, the line's extras and the common icons, in that
// order, and compares it with the tables as a whole. A job that is missing, doubled or out of
// place fails it.
TEST(LineSpriteTables, EveryOtherLineDiffersOnlyAsWritten) {
  for (const SLineCase& c : LineCases()) {
    SCOPED_TRACE(c.s_pPrefix);
    const SLine& line = *Line(c.s_nLine);
    EXPECT_STREQ(c.s_pFolder, line.s_pFolder);
    EXPECT_STREQ(c.s_pPrefix, line.s_pPrefix);
    EXPECT_EQ(c.s_nSlots, line.s_nSlots);
    EXPECT_EQ(c.s_nJobs, JobCount(c.s_nLine));
    std::vector<SJob> want = Standard(c.s_pPrefix, c.s_pFolder);
    want.insert(want.end(), c.s_vExtra.begin(), c.s_vExtra.end());
    EXPECT_EQ(WithCommon(want), Jobs(c.s_nLine));
    EXPECT_STREQ(c.s_pFire, line.s_apPalette[0]);
    EXPECT_STREQ("Curse_01.pal", line.s_apPalette[1]);
    EXPECT_STREQ("Curse_02.pal", line.s_apPalette[2]);
    // The palette table and the slot kind have to agree: a line without power palettes reports no
    // kind at ePowerSlot, and gorrox, the one with them, reports palettes.
    if (c.s_pPower == nullptr) {
      EXPECT_EQ(nullptr, line.s_apPalette[3]);
      EXPECT_EQ(eKindNone, SlotKind(c.s_nLine, ePowerSlot));
    } else {
      EXPECT_STREQ(c.s_pPower, line.s_apPalette[3]);
      EXPECT_STREQ("power_02.pal", line.s_apPalette[4]);
      EXPECT_EQ(eKindPalettes, SlotKind(c.s_nLine, ePowerSlot));
    }
  }
}

// Lumsey mixes its air forms into the queue and spells the ready and direct attack names in lower
// case, while the IAttack names keep their capitals. Its wanted list is therefore put together in
// pieces.
TEST(LineSpriteTables, LumseyQueuesItsAirFormsAndLowerCaseAttacks) {
  const char* f = "data\\lumsey\\";
  std::vector<SJob> want = Standard("Lums", f);
  // Keeps the body slots 0..38 and drops the standard attack names, which would have the wrong
  // case.
  want.resize(39);
  // The order is not that of the slots: the air bodies 91..103 come first, then ready 39 followed
  // by its air form 104, then the direct attacks 40..43 and their air forms 105..108.
  Append(want, {{91, "Lums_fw_air.dms", f},          {92, "Lums_walk_start.dms", f},     {93, "Lums_walk_end.dms", f},
                {94, "Lums_walk_air.dms", f},        {95, "Lums_fall_air.dms", f},       {96, "Lums_sfdm_air_01.dms", f},
                {97, "Lums_sfdm_air_02.dms", f},     {98, "Lums_curse_air.dms", f},      {99, "Lums_item_air.dms", f},
                {100, "Lums_evo_air_01.dms", f},     {101, "Lums_evo_air_02.dms", f},    {102, "Lums_win_air_01.dms", f},
                {103, "Lums_win_air_02.dms", f},     {39, "Lums_ready.dms", f},          {104, "Lums_ready_air.dms", f},
                {40, "Lums_dattack_01.dms", f},      {41, "Lums_dattack_02.dms", f},     {42, "Lums_dattack_03.dms", f},
                {43, "Lums_dattack_04.dms", f},      {105, "Lums_dattack_air_01.dms", f}, {106, "Lums_dattack_air_02.dms", f},
                {107, "Lums_dattack_air_03.dms", f}, {108, "Lums_dattack_air_04.dms", f}});
  const std::vector<SJob> vIAttack = Standard("Lums", f);
  // Place 44 of the standard list is slot 44, IAttack_Start, so this adds the nine jobs 44..52.
  want.insert(want.end(), vIAttack.begin() + 44, vIAttack.end());
  Append(want, {{109, "Lums_evoend_air.dms", f}, {110, "Lums_extra_01.dms", f}});
  EXPECT_EQ(WithCommon(want), Jobs(5));
  // 39 body jobs, 23 from the mixed list, 9 IAttack, 2 last extras and 5 common ones.
  EXPECT_EQ(78, JobCount(5));
  EXPECT_EQ(111, Line(5)->s_nSlots);
}

// Checks how each slot is to be loaded, at chosen slots of all eight lines, and the answers for
// numbers out of range.
TEST(LineSpriteTables, SlotKindsAndTheJobsOfAllEightSets) {
  int32_t nJobs = 0;
  for (int32_t n = 0; n < kLines; ++n) {
    nJobs += JobCount(n);
    // Slot 38, the arrow, is an animation although it is queued among the body files. The others
    // are the common icons.
    for (int32_t s : {38, 83, 84, 88, 89, 90}) EXPECT_EQ(eKindAni, SlotKind(n, s)) << n << " " << s;
    EXPECT_EQ(eKindPalettes, SlotKind(n, eFireSlot));
    EXPECT_EQ(eKindPalettes, SlotKind(n, eCurseSlot));
    for (int32_t s : {0, 2, 37, 39, 52}) EXPECT_EQ(eKindFile, SlotKind(n, s)) << n << " " << s;
    // No kind is given below 0, in the gap between the attack slots and the icons, here at its
    // ends 53 and 82, or at the first number past the line's last slot.
    for (int32_t s : {-1, 53, 82, Line(n)->s_nSlots}) EXPECT_EQ(eKindNone, SlotKind(n, s)) << n << " " << s;
  }
  // The sum by line from 0 to 7: 61 + 60 + 60 + 58 + 78 + 78 + 64 + 60.
  EXPECT_EQ(519, nJobs);
  EXPECT_EQ(nullptr, Line(-1));
  EXPECT_EQ(nullptr, Line(8));
  // A line that does not exist has no jobs, so the count can be asked without checking the number
  // first, while Line itself returns null.
  EXPECT_EQ(0, JobCount(8));
  // Fennox has no slot 93.
  EXPECT_EQ(eKindNone, SlotKind(7, 93));
}

// These names and folders are fixed and carry no line prefix. They are compared letter by letter,
// case included, so "Large" in one folder and "large" in another are both meant as they stand.
TEST(LineSpriteTables, ShotResourcesFixedLists) {
  using namespace ShotSprites;
  // The resource is a bare pointer and a count. Copying it to a vector compares length and order
  // in one step.
  const std::vector<std::string> zimbrola(kZimbrola.s_ppNames, kZimbrola.s_ppNames + kZimbrola.s_nNames);
  EXPECT_EQ((std::vector<std::string>{"ZimbrolaBM_a000.dms", "ZimbrolaBM_a225.dms", "ZimbrolaBM_a-225.dms",
                                      "ZimbrolaBM_a450.dms", "ZimbrolaBM_a-450.dms", "ZimbrolaBM_a675.dms",
                                      "ZimbrolaBM_a-675.dms"}),
            zimbrola);
  EXPECT_STREQ("data\\zeppik\\zimbrola_bm\\ia_effect\\", kZimbrola.s_pFolder);
  EXPECT_STREQ("ZimbrolaBM_crack.dms", kZimbrola.s_pCrack);
  const std::vector<std::string> vask(kVaskorin.s_ppNames, kVaskorin.s_ppNames + kVaskorin.s_nNames);
  EXPECT_EQ((std::vector<std::string>{"Vask_a000.dms", "Vask_a225.dms", "Vask_a-225.dms", "Vask_a450.dms",
                                      "Vask_a-450.dms", "Vask_a675.dms", "Vask_a-675.dms", "Vask_a900.dms",
                                      "Vask_a-900.dms"}),
            vask);
  EXPECT_STREQ("data\\gorrox\\vaskorin\\ia_effect\\", kVaskorin.s_pFolder);
  // Null, because this shot's cracks come in a small and a large size, each with a folder of its
  // own, and are kept in separate records.
  EXPECT_EQ(nullptr, kVaskorin.s_pCrack);
  EXPECT_STREQ("VaskS_Crack.dms", kVaskorinCracks.s_pSmall);
  EXPECT_STREQ("data\\gorrox\\vaskorin\\ia_effect\\small\\", kVaskorinCracks.s_pSmallFolder);
  EXPECT_STREQ("VaskL_Crack.dms", kVaskorinCracks.s_pLarge);
  EXPECT_STREQ("data\\gorrox\\vaskorin\\ia_effect\\Large\\", kVaskorinCracks.s_pLargeFolder);
  EXPECT_STREQ("VaskBS_crack.dms", kVaskorinBlackCracks.s_pSmall);
  EXPECT_STREQ("data\\gorrox\\vaskorin\\black\\small\\", kVaskorinBlackCracks.s_pSmallFolder);
  EXPECT_STREQ("VaskBL_crack.dms", kVaskorinBlackCracks.s_pLarge);
  EXPECT_STREQ("data\\gorrox\\vaskorin\\black\\large\\", kVaskorinBlackCracks.s_pLargeFolder);
  EXPECT_EQ(2, kHolyGate.s_nNames);
  EXPECT_STREQ("Holyiska_gate_01.dms", kHolyGate.s_ppNames[0]);
  EXPECT_STREQ("Holyiska_gate_02.dms", kHolyGate.s_ppNames[1]);
  EXPECT_STREQ("data\\lumsey\\holyiskarel\\ia_effect\\", kHolyGate.s_pFolder);
  EXPECT_STREQ("ia_effect.pal", kBlackPalette);
  EXPECT_STREQ("data\\gorrox\\vaskorin\\black\\", kBlack2B);
  EXPECT_STREQ("data\\wistra\\yalvorin\\black\\", kBlack4B);
  EXPECT_STREQ("data\\halvinder\\SaintKobbelan\\black\\", kBlack5B);
  EXPECT_STREQ("data\\wistra\\Ombrel\\black\\", kBlack6B);
}

// The join either fits whole, with its closing zero, or fails and leaves an empty string. It never
// leaves a cut name that could be taken for another file.
TEST(LineSpriteTables, JoinsStopAtTheBuffer) {
  struct SCase {
    size_t s_nSize;
    const char* s_pWant;
    int s_nResult;
  };
  // "ab_cdefg" has 8 characters and needs 9 bytes. Size 8 is thus the closest miss and size 1
  // leaves room for the closing zero alone.
  const SCase cases[] = {{9, "ab_cdefg", 1}, {8, "", 0}, {1, "", 0}};
  for (const SCase& c : cases) {
    // Filled beforehand, so that the empty string after a failed join is shown to be written by
    // the call.
    char sz[16] = "junk";
    EXPECT_EQ(c.s_nResult, JoinText(sz, c.s_nSize, "ab", "_", "cdefg")) << c.s_nSize;
    EXPECT_STREQ(c.s_pWant, sz) << c.s_nSize;
  }
  // A null buffer is refused with 0 even though the size given with it is not 0.
  EXPECT_EQ(0, JoinText(nullptr, 4, "a", "b"));
  // Every name fits a job's name field, every folder its folder field, every palette path the reader.
  for (int32_t n = 0; n < kLines; ++n) {
    const SLine& line = *Line(n);
    for (const SList* p : {&line.s_Body, &line.s_Attack, &line.s_Extra})
      for (int32_t i = 0; i < p->s_nCount; ++i) {
        char sz[kNameSize];
        EXPECT_EQ(1, MakeLineName(sz, sizeof(sz), line, p->s_pEntries[i].s_pName)) << p->s_pEntries[i].s_pName;
      }
    char szFolder[kFolderSize], szName[kNameSize], szPath[kPathSize];
    // Stops the test on failure, since each palette path below is built on this folder.
    ASSERT_EQ(1, JoinText(szFolder, sizeof(szFolder), line.s_pFolder, kPaletteFolder));
    // Places without a palette are null and have to be skipped before a name is made from them.
    for (const char* p : line.s_apPalette)
      if (p != nullptr) {
        ASSERT_EQ(1, MakeLineName(szName, sizeof(szName), line, p));
        EXPECT_EQ(1, JoinText(szPath, sizeof(szPath), szFolder, szName)) << szName;
      }
  }
}

}  // namespace
