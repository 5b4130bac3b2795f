// Generated once from the libraries' listing; every name and folder as the client uses it.
#include "EvolveFiles.h"

namespace EvolveFiles {

namespace {

// Each entry pairs a member number with a file name, and CEvolveSpriteSet::Load stores one
// CDmsFile at that number. The order of entries decides the order of queueing, not the place in
// the set. A member may appear once per list, because a second entry would overwrite the first
// pointer. Members without an entry, here eChargeB and eEndB, stay null, and Member returns null
// for them.
const SFile kFiles1_1[] = {
    {eReady, "Krel_ready.dms"},
    {eStart, "Krel_start.dms"},
    {eCharge, "Krel_charge.dms"},
    {eFireA1, "Krel_A_fire_01.dms"},
    {eFireA2, "Krel_A_fire_02.dms"},
    {eFireB1, "Krel_B_fire_01.dms"},
    {eFireB2, "Krel_B_fire_02.dms"},
    {eEnd, "Krel_end.dms"},
    {eEvoEnd, "Krel_evoend.dms"},
};
// Both attacks have their own charge and end. The A files of these go to the members without a
// letter, eCharge and eEnd, and the B files to eChargeB and eEndB.
const SFile kFiles1_2[] = {
    {eReady, "X-J_ready.dms"},
    {eStart, "X-J_start.dms"},
    {eCharge, "X-J_A_charge.dms"},
    {eFireA1, "X-J_A_fire_01.dms"},
    {eFireA2, "X-J_A_fire_02.dms"},
    {eEnd, "X-J_A_end.dms"},
    {eChargeB, "X-J_B_charge.dms"},
    {eFireB1, "X-J_B_fire_01.dms"},
    {eFireB2, "X-J_B_fire_02.dms"},
    {eEndB, "X-J_B_end.dms"},
    {eEvoEnd, "X-J_Evoend.dms"},
};
// Fills the same nine members as kFiles1_1, as does kFiles1_4.
const SFile kFiles1_3[] = {
    {eReady, "Vintar_ready.dms"},
    {eStart, "Vintar_start.dms"},
    {eCharge, "Vintar_charge.dms"},
    {eFireA1, "Vintar_A_fire_01.dms"},
    {eFireA2, "Vintar_A_fire_02.dms"},
    {eFireB1, "Vintar_B_fire_01.dms"},
    {eFireB2, "Vintar_B_fire_02.dms"},
    {eEnd, "Vintar_end.dms"},
    {eEvoEnd, "Vintar_evoend.dms"},
};
const SFile kFiles1_4[] = {
    {eReady, "Sorv_ready.dms"},
    {eStart, "Sorv_start.dms"},
    {eCharge, "Sorv_charge.dms"},
    {eFireA1, "Sorv_A_fire_01.dms"},
    {eFireA2, "Sorv_A_fire_02.dms"},
    {eFireB1, "Sorv_B_fire_01.dms"},
    {eFireB2, "Sorv_B_fire_02.dms"},
    {eEnd, "Sorv_end.dms"},
    {eEvoEnd, "Sorv_evoend.dms"},
};
// One attack only: eFireB1 and eFireB2 stay null in this set.
const SFile kFiles1_5[] = {
    {eReady, "Iska_ready.dms"},
    {eStart, "Iska_start.dms"},
    {eCharge, "Iska_charge.dms"},
    {eFireA1, "Iska_fire_01.dms"},
    {eFireA2, "Iska_fire_02.dms"},
    {eEnd, "Iska_end.dms"},
    {eEvoEnd, "Iska_evoend.dms"},
};
// Two ends but one charge: eEndB is filled and eChargeB stays null.
const SFile kFiles1_6[] = {
    {eReady, "Yalvo_ready.dms"},
    {eStart, "Yalvo_start.dms"},
    {eCharge, "Yalvo_charge.dms"},
    {eFireA1, "Yalvo_A_fire_01.dms"},
    {eFireA2, "Yalvo_A_fire_02.dms"},
    {eEnd, "Yalvo_A_end.dms"},
    {eFireB1, "Yalvo_B_fire_01.dms"},
    {eFireB2, "Yalvo_B_fire_02.dms"},
    {eEndB, "Yalvo_B_end.dms"},
    {eEvoEnd, "Yalvo_evoend.dms"},
};
// Fills the same eleven members as kFiles1_2, each attack with its own charge and end.
const SFile kFiles1_7[] = {
    {eReady, "Kobbe_ready.dms"},
    {eStart, "Kobbe_start.dms"},
    {eCharge, "Kobbe_A_Charge.dms"},
    {eFireA1, "Kobbe_A_fire_01.dms"},
    {eFireA2, "Kobbe_A_fire_02.dms"},
    {eEnd, "Kobbe_A_end.dms"},
    {eChargeB, "Kobbe_B_Charge.dms"},
    {eFireB1, "Kobbe_B_fire_01.dms"},
    {eFireB2, "Kobbe_B_fire_02.dms"},
    {eEndB, "Kobbe_B_end.dms"},
    {eEvoEnd, "Kobbe_Evoend.dms"},
};
// Row n - 1 is slot n, and BlackSlot relies on that order: its stage 1 numbers 4, 7 and 6 are the
// gorrox, halvinder and wistra rows, the ones with a black folder. Moving a row means changing
// kSlot1 too. The number after each list must equal its entry count: a larger one makes Load read
// past the array, a smaller one leaves the last files unqueued. Palette folders need their final
// backslash because the file name is appended directly.
const SSlot kStage1[] = {
    {6, "data\\ozzrik\\krellan\\", kFiles1_1, 9, nullptr, nullptr},
    {4, "data\\juxlan\\x-juxlan\\", kFiles1_2, 11, nullptr, nullptr},
    {7, "data\\fennox\\vintaros\\", kFiles1_3, 9, nullptr, nullptr},
    {0, "data\\gorrox\\sorvak\\", kFiles1_4, 9, "data\\gorrox\\sorvak\\black\\", nullptr},
    {5, "data\\lumsey\\iskarel\\", kFiles1_5, 7, nullptr, nullptr},
    {2, "data\\wistra\\Yalvorin\\", kFiles1_6, 10, "data\\wistra\\Yalvorin\\black\\", nullptr},
    {1, "data\\halvinder\\kobbelan\\", kFiles1_7, 11, "data\\halvinder\\kobbelan\\Black\\", nullptr},
};

// Two charges but one end, the reverse of kFiles1_6: eChargeB is filled and eEndB stays null.
const SFile kFiles2_1[] = {
    {eReady, "MetalKrel_ready.dms"},
    {eStart, "MetalKrel_start.dms"},
    {eCharge, "MetalKrel_A_charge.dms"},
    {eFireA1, "MetalKrel_A_fire_01.dms"},
    {eFireA2, "MetalKrel_A_fire_02.dms"},
    {eChargeB, "MetalKrel_B_charge.dms"},
    {eFireB1, "MetalKrel_B_fire_01.dms"},
    {eFireB2, "MetalKrel_B_fire_02.dms"},
    {eEnd, "MetalKrel_end.dms"},
    {eEvoEnd, "MetalKrel_evoend.dms"},
};
// The only list with a third attack; the C members stay null in all the others.
const SFile kFiles2_2[] = {
    {eReady, "Vellist_ready.dms"},
    {eStart, "Vellist_start.dms"},
    {eCharge, "Vellist_A_charge.dms"},
    {eFireA1, "Vellist_A_fire_01.dms"},
    {eFireA2, "Vellist_A_fire_02.dms"},
    {eEnd, "Vellist_A_end.dms"},
    {eChargeB, "Vellist_B_charge.dms"},
    {eFireB1, "Vellist_B_fire_01.dms"},
    {eFireB2, "Vellist_B_fire_02.dms"},
    {eEndB, "Vellist_B_end.dms"},
    {eChargeC, "Vellist_C_charge.dms"},
    {eFireC1, "Vellist_C_fire_01.dms"},
    {eFireC2, "Vellist_C_fire_02.dms"},
    {eEndC, "Vellist_C_end.dms"},
    {eEvoEnd, "Vellist_evoend.dms"},
};
// One attack in seven members, the same ones as in kFiles1_5; kFiles2_6, kFiles2_7 and kFiles2_8
// fill them too.
const SFile kFiles2_3[] = {
    {eReady, "WereVintar_ready.dms"},
    {eStart, "WereVintar_start.dms"},
    {eCharge, "WereVintar_charge.dms"},
    {eFireA1, "WereVintar_fire_01.dms"},
    {eFireA2, "WereVintar_fire_02.dms"},
    {eEnd, "WereVintar_end.dms"},
    {eEvoEnd, "WereVintar_evoend.dms"},
};
// Fills the same ten members as kFiles2_1, with a single end for both attacks.
const SFile kFiles2_4[] = {
    {eReady, "MegaloSorv_ready.dms"},
    {eStart, "MegaloSorv_start.dms"},
    {eCharge, "MegaloSorv_A_charge.dms"},
    {eFireA1, "MegaloSorv_A_fire_01.dms"},
    {eFireA2, "MegaloSorv_A_fire_02.dms"},
    {eChargeB, "MegaloSorv_B_charge.dms"},
    {eFireB1, "MegaloSorv_B_fire_01.dms"},
    {eFireB2, "MegaloSorv_B_fire_02.dms"},
    {eEnd, "MegaloSorv_end.dms"},
    {eEvoEnd, "MegaloSorv_evoend.dms"},
};
// Belongs to the zeppik line, which has no row in stage 1.
const SFile kFiles2_5[] = {
    {eReady, "Zimbrola_ready.dms"},
    {eStart, "Zimbrola_start.dms"},
    {eCharge, "Zimbrola_A_charge.dms"},
    {eFireA1, "Zimbrola_A_fire_01.dms"},
    {eFireA2, "Zimbrola_A_fire_02.dms"},
    {eEnd, "Zimbrola_A_end.dms"},
    {eChargeB, "Zimbrola_B_charge.dms"},
    {eFireB1, "Zimbrola_B_fire_01.dms"},
    {eFireB2, "Zimbrola_B_fire_02.dms"},
    {eEndB, "Zimbrola_B_end.dms"},
    {eEvoEnd, "Zimbrola_evoend.dms"},
};
const SFile kFiles2_6[] = {
    {eReady, "HolyIska_ready.dms"},
    {eStart, "HolyIska_start.dms"},
    {eCharge, "HolyIska_charge.dms"},
    {eFireA1, "HolyIska_fire_01.dms"},
    {eFireA2, "HolyIska_fire_02.dms"},
    {eEnd, "HolyIska_end.dms"},
    {eEvoEnd, "HolyIska_evoend.dms"},
};
const SFile kFiles2_7[] = {
    {eReady, "Omb_ready.dms"},
    {eStart, "Omb_start.dms"},
    {eCharge, "Omb_charge.dms"},
    {eFireA1, "Omb_fire_01.dms"},
    {eFireA2, "Omb_fire_02.dms"},
    {eEnd, "Omb_end.dms"},
    {eEvoEnd, "Omb_evoend.dms"},
};
const SFile kFiles2_8[] = {
    {eReady, "Dekka_ready.dms"},
    {eStart, "Dekka_start.dms"},
    {eCharge, "Dekka_charge.dms"},
    {eFireA1, "Dekka_fire_01.dms"},
    {eFireA2, "Dekka_fire_02.dms"},
    {eEnd, "Dekka_end.dms"},
    {eEvoEnd, "Dekka_evoend.dms"},
};
// The zeppik row enters at slot 5 and moves lumsey, wistra and halvinder up by one, to 6, 7 and 8.
// A slot number therefore does not mean the same line in every stage, which is why BlackSlot has a
// second table. The first value of a row does stay with its line: halvinder has 1 both in slot 7
// of stage 1 and in slot 8 here.
const SSlot kStage2[] = {
    {6, "data\\ozzrik\\metalkrellan\\", kFiles2_1, 10, nullptr, nullptr},
    {4, "data\\juxlan\\vellistrom\\", kFiles2_2, 15, nullptr, nullptr},
    {7, "data\\fennox\\werevintaros\\", kFiles2_3, 7, nullptr, nullptr},
    {0, "data\\gorrox\\megalosorvak\\", kFiles2_4, 10, "data\\gorrox\\megalosorvak\\black\\", nullptr},
    {3, "data\\zeppik\\zimbrolaxen\\", kFiles2_5, 11, nullptr, nullptr},
    {5, "data\\lumsey\\holyiskarel\\", kFiles2_6, 7, nullptr, nullptr},
    {2, "data\\wistra\\Ombrel\\", kFiles2_7, 7, "data\\wistra\\Ombrel\\black\\", nullptr},
    {1, "data\\halvinder\\dekkarun\\", kFiles2_8, 7, "data\\halvinder\\dekkarun\\Black\\", nullptr},
};

// Stage 3 lists go into a CEvolveSpriteSet3, whose limit is kMembers3 instead of kMembers12. Load
// returns 0 at an entry above the limit of its set.
const SFile kFiles3_1[] = {
    {eReady, "WarKrel_ready.dms"},
    {eStart, "WarKrel_start.dms"},
    {eCharge, "WarKrel_charge.dms"},
    {eFireA1, "WarKrel_fire_01.dms"},
    {eFireA2, "WarKrel_fire_02.dms"},
    {eEnd, "WarKrel_end.dms"},
    {eEvoEnd, "WarKrel_evoend.dms"},
};
// One charge, two fires and two ends, the same ten members as kFiles1_6; kFiles3_6 and kFiles3_8
// match it.
const SFile kFiles3_2[] = {
    {eReady, "Solmirathun_ready.dms"},
    {eStart, "Solmirathun_start.dms"},
    {eCharge, "Solmirathun_charge.dms"},
    {eFireA1, "Solmirathun_A_fire_01.dms"},
    {eFireA2, "Solmirathun_A_fire_02.dms"},
    {eEnd, "Solmirathun_A_end.dms"},
    {eFireB1, "Solmirathun_B_fire_01.dms"},
    {eFireB2, "Solmirathun_B_fire_02.dms"},
    {eEndB, "Solmirathun_B_end.dms"},
    {eEvoEnd, "Solmirathun_evoend.dms"},
};
// The wing palettes are not listed here: Load takes them from the row's wing folder and keeps them
// in the eWingPalette holder.
const SFile kFiles3_3[] = {
    {eReady, "MetalVintar_ready.dms"},
    {eStart, "MetalVintar_start.dms"},
    {eCharge, "MetalVintar_charge.dms"},
    {eFireA1, "MetalVintar_fire_01.dms"},
    {eFireA2, "MetalVintar_fire_02.dms"},
    {eEnd, "MetalVintar_end.dms"},
    {eEvoEnd, "MetalVintar_evoend.dms"},
};
// The B side is partial: eFireB2 and eEndB have files, eFireB1 and eChargeB do not. Finding one B
// member says nothing about the others.
const SFile kFiles3_4[] = {
    {eReady, "Vask_ready.dms"},
    {eStart, "Vask_start.dms"},
    {eCharge, "Vask_charge.dms"},
    {eFireA1, "Vask_fire_01.dms"},
    {eFireA2, "Vask_A_fire_02.dms"},
    {eFireB2, "Vask_B_fire_02.dms"},
    {eEnd, "Vask_A_end.dms"},
    {eEndB, "Vask_B_end.dms"},
    {eEvoEnd, "Vask_evoend.dms"},
};
// The start is split in two here: eStart1 and eStart2 are filled and eStart stays null, while
// every other list fills eStart and neither of these.
const SFile kFiles3_5[] = {
    {eReady, "ZimbrolaBM_ready.dms"},
    {eStart1, "ZimbrolaBM_start_01.dms"},
    {eStart2, "ZimbrolaBM_start_02.dms"},
    {eCharge, "ZimbrolaBM_charge.dms"},
    {eFireA1, "ZimbrolaBM_fire_01.dms"},
    {eFireA2, "ZimbrolaBM_fire_02.dms"},
    {eEnd, "ZimbrolaBM_end.dms"},
    {eEvoEnd, "ZimbrolaBM_evoend.dms"},
};
const SFile kFiles3_6[] = {
    {eReady, "Elvaqui_ready.dms"},
    {eStart, "Elvaqui_start.dms"},
    {eCharge, "Elvaqui_charge.dms"},
    {eFireA1, "Elvaqui_a_fire_01.dms"},
    {eFireA2, "Elvaqui_a_fire_02.dms"},
    {eEnd, "Elvaqui_a_end.dms"},
    {eFireB1, "Elvaqui_b_fire_01.dms"},
    {eFireB2, "Elvaqui_b_fire_02.dms"},
    {eEndB, "Elvaqui_b_end.dms"},
    {eEvoEnd, "Elvaqui_evoend.dms"},
};
// Of the B members only eFireB2 has a file; unlike in kFiles3_4, eEndB stays null as well.
const SFile kFiles3_7[] = {
    {eReady, "Tovrin_ready.dms"},
    {eStart, "Tovrin_start.dms"},
    {eCharge, "Tovrin_charge.dms"},
    {eFireA1, "Tovrin_fire_01.dms"},
    {eFireA2, "Tovrin_A_fire_02.dms"},
    {eFireB2, "Tovrin_B_fire_02.dms"},
    {eEnd, "Tovrin_end.dms"},
    {eEvoEnd, "Tovrin_evoend.dms"},
};
const SFile kFiles3_8[] = {
    {eReady, "SaintKobbe_ready.dms"},
    {eStart, "SaintKobbe_start.dms"},
    {eCharge, "SaintKobbe_charge.dms"},
    {eFireA1, "SaintKobbe_A_Fire_01.dms"},
    {eFireA2, "SaintKobbe_A_Fire_02.dms"},
    {eEnd, "SaintKobbe_A_end.dms"},
    {eFireB1, "SaintKobbe_B_Fire_01.dms"},
    {eFireB2, "SaintKobbe_B_Fire_02.dms"},
    {eEndB, "SaintKobbe_B_end.dms"},
    {eEvoEnd, "SaintKobbe_evoend.dms"},
};
// Keeps the line order of stage 2, so one BlackSlot table can serve both stages. Slot 3 is the
// only row in the three tables with a wing folder, and so the only one for which Load reads wing
// palettes.
const SSlot kStage3[] = {
    {6, "data\\ozzrik\\WarKrellan\\", kFiles3_1, 7, nullptr, nullptr},
    {4, "data\\juxlan\\Solmirathune\\", kFiles3_2, 10, nullptr, nullptr},
    {7, "data\\fennox\\MetalVintaros\\", kFiles3_3, 7, nullptr, "data\\fennox\\MetalVintaros\\pal_data\\"},
    {0, "data\\gorrox\\vaskorin\\", kFiles3_4, 9, "data\\gorrox\\vaskorin\\black\\", nullptr},
    {3, "data\\zeppik\\Zimbrola_BM\\", kFiles3_5, 8, nullptr, nullptr},
    {5, "data\\lumsey\\Elvaquinor\\", kFiles3_6, 10, nullptr, nullptr},
    {2, "data\\wistra\\Tovrinesk\\", kFiles3_7, 8, "data\\wistra\\Tovrinesk\\black\\", nullptr},
    {1, "data\\halvinder\\SaintKobbelan\\", kFiles3_8, 10, "data\\halvinder\\SaintKobbelan\\Black\\", nullptr},
};

// The number in a name is its index and also its slot in the holder: entry 3 ends in 03 and goes
// to PutSlot(3). Raising kWingPalettes without adding names would leave null pointers at the end.
const char* const kWing[kWingPalettes] = {
    "MetalVintar_wing_00.pal",
    "MetalVintar_wing_01.pal",
    "MetalVintar_wing_02.pal",
    "MetalVintar_wing_03.pal",
    "MetalVintar_wing_04.pal",
    "MetalVintar_wing_05.pal",
    "MetalVintar_wing_06.pal",
    "MetalVintar_wing_07.pal",
};

}  // namespace

// The name is the same for all lines and the folder tells them apart: slot 4 of stage 1 gives
// data\gorrox\sorvak\black\chara.pal.
const char* const kBlackPalette = "chara.pal";

// The 0 for an unknown stage protects the functions below: Slot then refuses every n, the loop in
// FileCount does not run and BlackSlot returns 0.
int32_t SlotCount(int32_t nStage) { return nStage == 1 ? 7 : nStage == 2 || nStage == 3 ? 8 : 0; }

const SSlot* Slot(int32_t nStage, int32_t n) {
  if (n < 1 || n > SlotCount(nStage)) return nullptr;
  // The last branch can only be stage 3, as other stages fail the check above. Slots count from 1
  // and rows from 0, so Slot(2, 5) is kStage2[4], the zeppik row.
  const SSlot* p = nStage == 1 ? kStage1 : nStage == 2 ? kStage2 : kStage3;
  return &p[n - 1];
}

int32_t FileCount(int32_t nStage) {
  int32_t n = 0;
  // The sums are 66, 74 and 69 for stages 1 to 3. Palettes are not part of s_nFiles and so not
  // counted. Slot is never null here because i stays within SlotCount.
  for (int32_t i = 1; i <= SlotCount(nStage); ++i) n += Slot(nStage, i)->s_nFiles;
  return n;
}

int32_t BlackSlot(int32_t nStage, int32_t nIndex) {
  // Indexed by 0 gorrox, 1 halvinder, 2 wistra, with values that are slot numbers: halvinder is
  // slot 7 in stage 1 and slot 8 in stages 2 and 3. These must follow any change in the row order
  // of the stage tables.
  static const int32_t kSlot1[3] = {4, 7, 6}, kSlot23[3] = {4, 8, 7};
  // 0 is no valid slot, so a caller can pass it on to a slot lookup and get null.
  if (nIndex < 0 || nIndex > 2 || SlotCount(nStage) == 0) return 0;
  return nStage == 1 ? kSlot1[nIndex] : kSlot23[nIndex];
}

// CEvolveSpriteSet::Load appends the result to a std::string, which must not be given null, so its
// loop has to stay below kWingPalettes.
const char* WingPalette(int32_t n) { return n >= 0 && n < kWingPalettes ? kWing[n] : nullptr; }

}  // namespace EvolveFiles
