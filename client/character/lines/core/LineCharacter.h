// CLineCharacter: the common frame of the creature-line classes CCharacter0..CCharacter7 over
// the battle character: the line's sprite set (made by the scene, queued and owned here, so
// the base's m_pSprites reads it too), the line's action rows answered before the base
// table's, the frame handler the line keeps, the base-form shot and the launch effect of the
// extra action. Made by CreateLineCharacter, then Init; main thread.
#ifndef Q7_CHARACTER_LINES_CORE_LINECHARACTER_H
#define Q7_CHARACTER_LINES_CORE_LINECHARACTER_H

#include <cstdint>
#include <initializer_list>

#include "Character.h"
#include "LineTable.h"

// A line's row for an action the base table also has: walking with its dust cycle afresh,
// and the first win pose with the body's own palette back.
#define Q7_LINE_ROW_WALK_DUST {eActWalk, "Walk", 3, &CCharacter::DoWalk, eSetupWalkDust}
#define Q7_LINE_ROW_WIN_PALETTE {eActWin1, "Win1", 36, &CCharacter::DoWin1, eSetupWinPalette}
// A line's own handler as a row's handler.
#define Q7_LINE_HANDLER(f) static_cast<void (CCharacter::*)()>(&f)

class CLineCharacter : public CCharacter {
 public:
  // Frees the body player (it holds the set's files), then the set.
  ~CLineCharacter() override;
  // The line's set from the scene, queued in the load queue; 1, also when the battle has no
  // sprites (the scene makes none), 0 when the queue refuses a job (the set stays the
  // character's). ShowGroggy and ShowCursed are the base's: m_pSprites is this set.
  int CreateSprites() override;
  void RunFrameHandler() override;
  // The line's row of the id (a "no row" row keeps sprite and handler), else the base's.
  const SCharacterAction* LookupAction(int32_t nId) const override;
  // The base-form shot: the line's projectile kind from the aim centre of the frame, power
  // s_SpeedScale x power / 1000 in double, the form's gravity, the turn's wind.
  void Fire() override;
  int32_t GetLineCase() const { return m_pLine->s_nCase; }
  ILineSprites* GetLineSprites() const { return m_pLineSprites; }

 protected:
  // The rows are the line's constant table.
  CLineCharacter(int32_t nCase, const SCharacterAction* pRows, uint32_t nRows);
  void InstallHandler(PFN_HANDLER pfn) override { m_pfnFrameHandler = pfn; }
  // The launch effect of the extra action, the line's rise above the feet, the own team.
  void SpawnLaunchEffect();
  // The shooter id of the first shot in flight; 0 when none flies (or no shots).
  int32_t FirstShotInFlight() const;
  int32_t Wind() const;
  // Steps of the extra actions' handlers: at the animation's wrap the next action.
  void StepAtWrap(int32_t nNext);
  // A hash continued over the line's own simulated fields.
  static uint64_t HashMore(uint64_t nHash, std::initializer_list<int32_t> values);

  const SLineInfo* m_pLine;
  ILineSprites* m_pLineSprites;
  const SCharacterAction* m_pRows;
  uint32_t m_nRows;
  PFN_HANDLER m_pfnFrameHandler;
};

#endif
