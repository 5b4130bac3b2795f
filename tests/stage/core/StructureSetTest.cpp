// The structure set: type ids to kinds, the two layers, trap slots in file order, walks
// that survive a structure removing itself, and the order of the forwarding walks.
#include <gtest/gtest.h>

#include "StructureDoubles.h"
#include "StructureKinds.h"

namespace {

std::vector<int32_t> Kinds(CStructureBase* pSentinel) {
  std::vector<int32_t> v;
  for (CStructureBase* p = pSentinel->GetNext(); p != nullptr; p = p->GetNext()) v.push_back(p->GetKind());
  return v;
}

// The list links agree both ways and the sentinel's previous link is the last structure.
void ExpectLinked(CStructureBase* pSentinel) {
  CStructureBase* pLast = pSentinel;
  for (CStructureBase* p = pSentinel->GetNext(); p != nullptr; p = p->GetNext()) {
    EXPECT_EQ(p->GetPrev(), pLast);
    EXPECT_EQ(p->GetList(), pSentinel);
    pLast = p;
  }
  EXPECT_EQ(pSentinel->GetPrev(), pLast);
}

TEST(StructureSet, TypesOutsideTheTableAreSkippedAndOnlyType61Mirrors) {
  SStructureWorld w(6);
  for (uint32_t t : {0u, 2u, 24u, 59u, 65u, 96u, 100u, 0xFFFFFFFFu}) EXPECT_EQ(w.m_Set.CreateByType(t, 0, 0, 0), 1) << t;
  EXPECT_EQ(w.m_Set.GetCount(), 0);
  ASSERT_EQ(w.m_Set.CreateByType(61, 0, 10, 20), 1);
  ASSERT_EQ(w.m_Set.CreateByType(62, 5, 30, 40), 1);
  EXPECT_EQ(Kinds(w.m_Set.GetFront()), std::vector<int32_t>{18});
  EXPECT_EQ(Kinds(w.m_Set.GetBack()), std::vector<int32_t>{19});
  EXPECT_EQ(w.m_Set.GetFront()->GetNext()->GetMirror(), 1);
  EXPECT_EQ(w.m_Set.GetBack()->GetNext()->GetMirror(), 0);
  EXPECT_EQ(w.m_Set.GetBack()->GetNext()->GetX(), 30);
}

TEST(StructureSet, EveryTypeOfTheTableMakesItsKind) {
  for (int32_t k = 0; k < kStructureKindCount; ++k) {
    const SStructureKind* p = StructureKind(k);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->s_nKind, k);
    int32_t nKind = -1, bMirror = -1;
    ASSERT_EQ(KindOfType(uint32_t(p->s_nType), &nKind, &bMirror), 1) << k;
    EXPECT_EQ(nKind, k);
    EXPECT_EQ((p->s_nType - 1) / 10, p->s_nStage) << k;  // stage s: ids 10 s + 1 .. 10 s + 10
  }
  // Kinds 16 and 17 show the sprites of 14 and 15 from their own slots; 18 and 19 share.
  EXPECT_EQ(StructureKind(19)->s_nMain, StructureKind(18)->s_nMain);
}

TEST(StructureSet, TrapSlotsFollowTheFileWhateverTheKind) {
  SStructureWorld w(8);
  for (int i = 0; i < 21; ++i) ASSERT_EQ(w.m_Set.CreateByType(i % 3 == 0 ? 86 : 85, uint8_t(i % 2), 10 * i, 0), 1);
  ASSERT_EQ(w.m_Set.CreateByType(81, 0, 0, 0), 1);  // a tree takes no slot
  EXPECT_EQ(w.m_Set.GetTrapCount(), 21);
  for (int32_t s = 0; s < kTrapSlots; ++s) {
    ASSERT_NE(w.m_Set.GetTrap(s), nullptr);
    EXPECT_EQ(w.m_Set.GetTrap(s)->GetX(), 10 * s);
    EXPECT_EQ(w.m_Set.GetTrapKind(s), s % 3 == 0 ? 1 : 0);
  }
  for (int32_t s = -1; s <= 21; ++s) w.m_Set.SetSlotValue(s, s + 1);
  for (int32_t s = 0; s < kTrapSlots; ++s) EXPECT_EQ(w.m_Set.GetTrap(s)->GetTrapVariant(), s + 1);
  // The 21st trap has no slot and keeps variant 0.
  CStructureBase* p21 = nullptr;
  for (CStructureBase* l : {w.m_Set.GetFront(), w.m_Set.GetBack()})
    for (CStructureBase* p = l->GetNext(); p != nullptr; p = p->GetNext())
      if (p->GetX() == 200) p21 = p;
  ASSERT_NE(p21, nullptr);
  EXPECT_EQ(p21->GetTrapVariant(), 0);
}

TEST(StructureSet, SlotOfADestroyedTrapDropsItsValue) {
  SStructureWorld w(8);
  CStructureBase* p = w.Make(36, 100, 200);
  ASSERT_EQ(w.m_Set.GetTrap(0), p);
  p->TakeDamage(1000);
  w.Ticks(1);
  EXPECT_EQ(w.m_Set.GetCount(), 0);
  EXPECT_EQ(w.m_Set.GetTrap(0), nullptr);
  w.m_Set.SetSlotValue(0, 2);  // nothing left to reach
}

// Three ice reflectors; the one at index nGone (or all of a one-structure list) breaks.
TEST(StructureSet, UpdateWalkSurvivesAStructureRemovingItself) {
  for (int nCount : {1, 3}) {
    for (int nGone = 0; nGone < nCount; ++nGone) {
      SStructureWorld w(1);
      std::vector<CStructureBase*> v;
      for (int i = 0; i < nCount; ++i) v.push_back(w.Make(1, 50 + 100 * i, 300));
      for (int i = 0; i < nCount; ++i) v[size_t(i)]->TakeDamage(i == nGone ? 300 : 10);
      w.Ticks(1);
      std::vector<int32_t> vLeft;
      for (CStructureBase* p = w.m_Set.GetFront()->GetNext(); p != nullptr; p = p->GetNext()) {
        vLeft.push_back(p->GetX());
        EXPECT_EQ(p->GetState(), 1);  // the others took their step: hit animation 1
      }
      std::vector<int32_t> vWant;
      for (int i = 0; i < nCount; ++i)
        if (i != nGone) vWant.push_back(50 + 100 * i);
      EXPECT_EQ(vLeft, vWant) << nCount << " " << nGone;
      ExpectLinked(w.m_Set.GetFront());
    }
  }
}

TEST(StructureSet, RelocationsAndTurnStartsWalkTheBackListFirst) {
  SStructureWorld w(9);
  w.Make(42, 10, 0, 0);
  w.Make(42, 20, 0, 1);
  w.m_Set.OnTurnStart(300, 40);
  EXPECT_EQ(w.m_Set.IsAnyRelocating(), 1);
  w.m_Set.StepRelocations();
  ASSERT_EQ(w.m_Scene.m_vFocus.size(), 2u);
  EXPECT_EQ(w.m_Scene.m_vFocus[0].first, 20);
  EXPECT_EQ(w.m_Scene.m_vFocus[1].first, 10);
}

TEST(StructureSet, FogAndTimeStopFlagsAndActiveByKind) {
  SStructureWorld w(7);
  CStructureBase* a = w.Make(30, 10, 0, 0);
  CStructureBase* b = w.Make(30, 20, 0, 1);
  CStructureBase* c = w.Make(22, 30, 0, 1);
  w.m_Set.SetFog();
  w.m_Set.Freeze();
  EXPECT_EQ(w.m_Set.IsFogged(), 1);
  EXPECT_EQ(w.m_Set.IsFrozen(), 1);
  EXPECT_EQ(a->IsFogged() + b->IsFogged() + c->IsFrozen(), 3);
  w.m_Set.Thaw();
  w.m_Set.ClearFog();
  EXPECT_EQ(w.m_Set.IsFogged() + w.m_Set.IsFrozen(), 0);
  w.m_Set.SetActiveByKind(30, 0);
  EXPECT_EQ(a->IsActive() + b->IsActive(), 0);
  EXPECT_EQ(c->IsActive(), 1);
}

}  // namespace
