// Doubles of the battle scene and its characters for the stage tests: characters with a
// settable rectangle, and a scene that records the camera, item and burst calls.
#ifndef Q7_TESTS_STAGE_FAKESTAGESCENE_H
#define Q7_TESTS_STAGE_FAKESTAGESCENE_H

#include <utility>
#include <vector>

#include "StageScene.h"

// Stands in for the battle scene and its characters, so stage code can run against plain data. A
// test fills the public fields with a view origin, wind and characters, passes the scene to the
// code under test, then reads back the recorded calls. Damage, healing and freeze calls do
// nothing, so a character changes only when the test writes its fields. Its position is the
// rectangle's bottom left corner.
class CFakeStageCharacter : public IStageCharacter {
 public:
  CFakeStageCharacter(SStageRect r, int bAlive) : m_Rect(r), m_bAlive(bAlive) {}
  int IsAlive() const override { return m_bAlive; }
  SStageRect GetWorldRect() const override { return m_Rect; }
  int32_t GetX() const override { return m_Rect.s_nLeft; }
  int32_t GetY() const override { return m_Rect.s_nBottom; }
  int32_t Defence() const override { return 0; }
  int HasShield() const override { return 0; }
  int32_t GetEvolutionStage() const override { return 0; }
  int IsLocal() const override { return 0; }
  void HitNormal(int32_t, int32_t, int32_t) override {}
  void HitCurse(int32_t, int32_t) override {}
  void HealOnce(int32_t) override {}
  void HitCounted() override {}
  void StartDamageFall1() override {}
  void CancelEvolution() override {}
  void SyncIfMyTurn() override {}
  void ReduceHp(int32_t) override {}

  SStageRect m_Rect;
  int m_bAlive;
};

// Getters answer from the fields at the moment of the call, so a test may change them between
// updates. The three recording lists keep call order and are not cleared here.
class CFakeStageScene : public IStageScene {
 public:
  void GetViewOrigin(int32_t* pX, int32_t* pY) const override {
    *pX = m_nViewX;
    *pY = m_nViewY;
  }
  int32_t GetWind() const override { return m_nWind; }
  size_t GetCharacterCount() const override { return m_vCharacters.size(); }
  IStageCharacter* GetCharacter(size_t n) const override {
    // An index past the end gives null instead of reading outside the list.
    return n < m_vCharacters.size() ? m_vCharacters[n] : nullptr;
  }
  IStageCharacter* GetLocalCharacter() const override { return m_pLocal; }
  void Focus(int32_t x, int32_t y) override { m_vFocus.push_back({x, y}); }
  void AddItem(int32_t nItem) override { m_vItems.push_back(nItem); }
  void SpawnBurst(int32_t x, int32_t y) override { m_vBursts.push_back({x, y}); }
  void FreezeObjects() override {}
  void ThawObjects() override {}
  void ReportCellHeld(int32_t, int32_t) override {}
  void ReportCellReleased(int32_t, int32_t) override {}

  int32_t m_nViewX = 0, m_nViewY = 0, m_nWind = 0;
  // Borrowed pointers: the test owns the characters and must keep them alive while the scene is
  // used.
  std::vector<IStageCharacter*> m_vCharacters;
  // Set apart from the list above; null means there is no local player.
  IStageCharacter* m_pLocal = nullptr;
  std::vector<std::pair<int32_t, int32_t>> m_vFocus;
  std::vector<int32_t> m_vItems;
  std::vector<std::pair<int32_t, int32_t>> m_vBursts;
};

#endif
