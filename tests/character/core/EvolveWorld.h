// Test helper of the evolution, volley, item and palette tests: a flat battle (ground from
// y 120) whose table gives every form block its own values (form value 0 = 100 x record +
// form, the extra damages + 10, + 20, + 30; angles 10..81, speed scale 750, gravity 5), the
// evolution costs 20, 40, 60, wind 7, every evolution sprite of 3 one-tick frames, and
// characters of any line; the evolution run to the ready stance on a scripted effect.
#ifndef Q7_TESTS_CHARACTER_EVOLVEWORLD_H
#define Q7_TESTS_CHARACTER_EVOLVEWORLD_H

#include <string>
#include <vector>

#include "HandlerWorld.h"

class CEvolveWorld : public CHandlerWorld {
 public:
  static const int32_t kStandY = 119;
  static const int32_t kPower = 99;

  CEvolveWorld() : CHandlerWorld(Rows()) {
    m_Scene.FillEvolveSprites();
    for (int32_t r = 0; r < 11; ++r)
      for (int32_t f = 0; f < 4; ++f) {
        SCharacterForm& form = m_Scene.m_Table.s_aRecord[r].s_aForm[f];
        form.s_IAttackDamage = 100 * r + f;
        form.s_ShotDamage1 = 100 * r + f + 10;
        form.s_ShotDamage2 = 100 * r + f + 20;
        form.s_ShotDamage3 = 100 * r + f + 30;
        form.s_AngleMin = 10;
        form.s_AngleMax = 81;
        form.s_SpeedScale = 750;
        form.s_ShotGravity = 5;
      }
    m_Scene.m_Values.Set(20, 20);
    m_Scene.m_Values.Set(21, 40);
    m_Scene.m_Values.Set(22, 60);
    m_Scene.m_nWind = 7;
  }
  static std::vector<std::string> Rows() {
    std::vector<std::string> v(20, std::string(40, '.'));
    for (size_t r = 15; r < v.size(); ++r) v[r].assign(40, '#');
    return v;
  }
  // A character of kind and line nLine (0..7) in the next slot, reset and standing at x.
  CTestLine& AddLine(int32_t nLine, int32_t x, uint8_t bFacing = 0, int32_t nTeam = 0) {
    std::unique_ptr<CTestLine> p(new CTestLine);
    p->Init(&m_Scene, "e", 1, nTeam, 0, int32_t(m_vChars.size()) % 8, nLine, x, kStandY, bFacing);
    p->Reset();
    p->SetPosition(x, kStandY);
    p->SetAction(eActStand);
    F(*p, "m_nEvoId") = F(*p, "m_nEvoIdBase") = nLine;
    CCharacter* pPrev = m_vChars.empty() ? static_cast<CCharacter*>(&m_Head) : m_vChars.back().get();
    pPrev->SetLinks(pPrev->GetPrev(), p.get());
    p->SetLinks(pPrev, nullptr);
    m_vChars.push_back(std::move(p));
    return *m_vChars.back();
  }
  // Ticks c until its action is nAction (at most nTicks ticks); true when reached.
  static bool Until(CCharacter& c, int32_t nAction, int nTicks = 200) {
    for (int i = 0; i < nTicks && c.GetAction() != nAction; ++i) c.Update();
    return c.GetAction() == nAction;
  }
  // The evolution to the stage's ready stance, the effect's phases given when asked for.
  bool ToReady(CCharacter& c, int32_t nStage, int32_t nBlack = 0) {
    static const int32_t kMorph[4] = {0, 4, 7, 11};
    m_Scene.m_Effects.m_nPhase = 0;
    c.Evolve(nStage, 0, nBlack);
    if (!Until(c, 601)) return false;
    m_Scene.m_Effects.m_nPhase = kMorph[nStage];
    if (!Until(c, 601 + nStage)) return false;
    m_Scene.m_Effects.m_nPhase = 12;
    return Until(c, 900 + 100 * nStage);
  }
  static std::string SpriteName(const CCharacter& c) {
    const SFakeSprite* p = static_cast<const SFakeSprite*>(c.GetBody()->GetSprite());
    return p != nullptr ? p->s_strName : "";
  }
};

#endif
