// Test helpers of the hit tests: a line that counts its OnHitEnd calls, and a fixture with
// one character of line 0 in room slot 2 at (400, 300), facing left, whose console can be
// linked, the battle's list, and the damage counter's additions read from the scene's log.
#ifndef Q7_TESTS_CHARACTER_HITDOUBLES_H
#define Q7_TESTS_CHARACTER_HITDOUBLES_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterDoubles.h"

// Who counts a battle statistic: only the local player's character, while the battle counts.
struct SStatCase {
  const char* s_pName;
  bool s_bLocal;
  int32_t s_bStats;
  int32_t s_nCounted;
};
const SStatCase kStatCases[] = {
    {"local, counted", true, 1, 1}, {"local, not counted", true, 0, 0}, {"remote", false, 1, 0}};

class CHitLine : public CTestLine {
 public:
  void OnHitEnd() override { ++m_nHitEnds; }
  int m_nHitEnds = 0;
};

class CHitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_Scene.m_pHead = &m_Head;
    Make(m_Char, 2, 400);
  }
  // The battle's list: the head, then the characters in order.
  void Link(const std::vector<CCharacter*>& v) {
    CCharacter* pPrev = &m_Head;
    for (CCharacter* p : v) {
      pPrev->SetLinks(pPrev->GetPrev(), p);
      p->SetLinks(pPrev, nullptr);
      pPrev = p;
    }
  }
  void Make(CHitLine& ch, int32_t nSlot, int32_t x) {
    ASSERT_EQ(1, ch.Init(&m_Scene, "player", 77, 3, 5, nSlot, 0, x, 300, 0));
    ch.Reset();
    ch.SetAction(eActStand);
  }
  // The local player's character on its own turn.
  void MakeLocal() {
    m_Char.SetConsole(&m_Console);
    m_Char.SetTurn(1);
    m_Char.SetAction(eActStand);
  }
  SCharacterData& Rec() { return m_Scene.m_Table.s_aRecord[0]; }
  int32_t& F(const char* pName) { return CCharacterTestAccess::Named(m_Char, pName); }
  int32_t& F(CCharacter& ch, const char* pName) { return CCharacterTestAccess::Named(ch, pName); }
  int32_t Stat(uint32_t i) const { return m_Scene.m_Values.Get(150 + i); }
  // Statistic i at 0 and the character and battle of the case.
  void SetStatCase(const SStatCase& c, uint32_t i) {
    m_Scene.m_Values.Set(150 + i, 0);
    m_Scene.m_bStats = c.s_bStats;
    m_Char.SetConsole(c.s_bLocal ? &m_Console : nullptr);
  }
  // The numbers the damage counter was given, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> v;
    for (const std::string& s : m_Scene.m_vLog)
      if (s.compare(0, 4, "add ") == 0) v.push_back(s.substr(4));
    return v;
  }

  CFakeCharScene m_Scene;
  CCharacter m_Head;
  CFakeConsole m_Console;
  CHitLine m_Char;
};

#endif
