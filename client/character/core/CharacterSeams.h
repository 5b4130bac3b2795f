// Seams of the battle character to the rest of the battle: its creature line's sprite set
// (ICharacterSprites; ILineSprites as the scene creates it), the scene's services
// (ICharacterScene: map, view, list head, camera, values, records, colours, players, the
// name canvas, damage counters), the local player's console (ICharacterConsole), the
// floating damage number (IDamageCounter) and the battle effects a character spawns
// (IEffectSink).
// Implemented by the creature lines, the battle scene and the effects; doubles in tests.
#ifndef Q7_CHARACTER_CORE_CHARACTERSEAMS_H
#define Q7_CHARACTER_CORE_CHARACTERSEAMS_H

#include <cstdint>

#include "CharacterRecord.h"
#include "FramePlayer.h"

class CCharacter;
class CTerrainGrid;
class CValueStore;
class IGroundFires;
class IShotFactory;

// Evolution: an effect of the effect manager named by id and generation; a handle whose
// effect is gone no longer resolves (id 0 is none).
struct SEffectHandle {
  uint32_t s_nId;
  uint32_t s_nGen;
};

// Evolution: a stage structure as the evolving body sees it (the structure manager's lists).
class ICharacterStructure {
 public:
  virtual ~ICharacterStructure() {}
  virtual int32_t GetKind() const = 0;
  virtual int32_t GetX() const = 0;
  virtual int32_t GetY() const = 0;
  // The current frame's bounding rectangle relative to the position, unmirrored.
  virtual SStageRect GetFrameBound() const = 0;
  virtual void SetState(int32_t nState) = 0;
  // May remove the structure: nothing of it is touched after.
  virtual void StepDestroyed() = 0;
};

// Slots of a line's sprite set that every line fills.
enum ECharacterSpriteSlot {
  eSlotArrow = 38,        // the aim arrow, 13 frames
  eSlotLoading = 83,      // the loading screen's icon, frame = progress
  eSlotLoadingEnd = 84,   // the icon once the character is ready
  eSlotFirePalette = 85,
  eSlotCursePalette = 86,
  eSlotPowerPalette = 87,
  eSlotRankIcon = 88,     // frame = rank
  eSlotHpFrame = 89,      // the HP bar's frame
  eSlotHpBar = 90,        // the HP bar's fill: frame 0 normal, 1 low
  eSlotCount = 91
};

class ICharacterSprites {
 public:
  virtual ~ICharacterSprites() {}
  // The sprite file of a body slot (an action's animation); null when the slot is empty.
  virtual HSprite GetSprite(int32_t nSlot) const = 0;
  // The player of an animation slot (arrow, icons, bar), owned by the set; null if none.
  virtual IFramePlayer* GetPlayer(int32_t nSlot) = 0;
  // Palette n (0, 1) of a palette slot; null when it has none.
  virtual const uint16_t* GetPalette(int32_t nSlot, int32_t n) const = 0;
};

// A creature line's sprite set as its character owns it (deleted with the character).
class ILineSprites : public ICharacterSprites {
 public:
  // Queues every file of the set in the application's load queue; 0 when the queue
  // refuses a job (the jobs already queued stay the set's, cancelled when it goes).
  virtual int Load() = 0;
};

// The text output of the name label, with the battle's name font.
class ICharacterCanvas {
 public:
  virtual ~ICharacterCanvas() {}
  virtual void BeginText() = 0;
  // nColour as 0x00BBGGRR.
  virtual void TextOut(int32_t x, int32_t y, const char* pText, uint32_t nColour) = 0;
  virtual void EndText() = 0;
};

// The floating damage number a character owns.
class IDamageCounter {
 public:
  virtual ~IDamageCounter() {}
  // Follows the view origin (two i32) and the owner's position; both outlive the counter.
  virtual void Load(const int32_t* pView, const int32_t* pX, const int32_t* pY) = 0;
  virtual void Add(int32_t n) = 0;
  virtual void Update() = 0;
  virtual void Draw() = 0;
};

// The battle console, linked to the local player's character only.
class ICharacterConsole {
 public:
  virtual ~ICharacterConsole() {}
  virtual void EndTurn() = 0;
  // Stops the running action and sends the character's position.
  virtual void StopActionAndSync() = 0;
  // Penalty A: some buttons disabled for 3 turns (the buttons are refreshed).
  virtual void SetPenaltyA() = 0;
  // Enables or disables the button groups from the penalty flags and the character's state.
  virtual void RefreshButtons(int bForce) = 0;
};

// The battle effects a character shows; each takes the spawning character's team.
class IEffectSink {
 public:
  virtual ~IEffectSink() {}
  // A dust puff at (x, y + 4).
  virtual void SpawnDust(int32_t x, int32_t y, int32_t nTeam) = 0;

  // Creature lines: the launch effect of a line's extra action at (x, y); zeppik's first
  // and second direct-attack effects, following the victim (the first shows the swings
  // left); neither of the two is limited by team.
  virtual void SpawnLaunch(int32_t x, int32_t y, int32_t nTeam) { (void)x, (void)y, (void)nTeam; }
  virtual void SpawnDirectAttack(CCharacter* pVictim, int32_t nSwingsLeft) { (void)pVictim, (void)nSwingsLeft; }
  virtual void SpawnDirectAttack2(CCharacter* pVictim) { (void)pVictim; }

  // The freeze effect attached to pChar at its position.
  virtual void SpawnKnock(int32_t x, int32_t y, int32_t nTeam, CCharacter* pChar) = 0;
  // A hit absorbed by the shield.
  virtual void SpawnHit(int32_t x, int32_t y, int32_t nTeam) = 0;
  // The mark of a heal or an item use.
  virtual void SpawnHitMark(int32_t x, int32_t y, int32_t nTeam) = 0;
  // The strike spark of a direct attack.
  virtual void SpawnImpactSpark(int32_t x, int32_t y, int32_t nTeam) = 0;

  // Evolution: the evolution effect of the stage (1..3), advanced in the logic tick alike
  // on every client; its companion; the phase of an effect (-1 once the handle no longer
  // resolves); the debris burst (size 1..3); zeppik's form effect.
  virtual SEffectHandle SpawnEvolveA(int32_t x, int32_t y, int32_t nStage) {
    (void)x, (void)y, (void)nStage;
    return SEffectHandle{0, 0};
  }
  virtual void SpawnEvolveB(int32_t x, int32_t y, SEffectHandle hEffect) { (void)x, (void)y, (void)hEffect; }
  virtual int32_t GetFlag(SEffectHandle hEffect) const {
    (void)hEffect;
    return -1;
  }
  virtual void SpawnEvolveParticles(int32_t x, int32_t y, int32_t nSize) { (void)x, (void)y, (void)nSize; }
  virtual void SpawnFormEffect(int32_t x, int32_t y, uint8_t bFacing) { (void)x, (void)y, (void)bFacing; }
};

class ICharacterScene {
 public:
  virtual ~ICharacterScene() {}
  virtual const CTerrainGrid* GetGrid() const = 0;
  virtual int32_t GetMapHeight() const = 0;
  // The view origin: the map pixel at the screen's top left (two i32, stable).
  virtual const int32_t* GetViewOrigin() const = 0;
  // The bare head of the battle's character list.
  virtual CCharacter* GetListHead() const = 0;
  virtual void Focus(int32_t x, int32_t y) = 0;
  virtual void Follow(int32_t x, int32_t y) = 0;
  // 2: the camera follows its target.
  virtual int32_t GetCameraMode() const = 0;
  virtual void ShakeScreen(int32_t nKind, int32_t nTicks) = 0;
  // Creature lines: the owner of the turn keeps it once the field is idle (zeppik's second
  // turn); the scene then calls OnExtraTurn (1) on it.
  virtual void SetKeepTurn() {}
  // The application's services.
  virtual CValueStore* GetValueStore() const = 0;
  virtual const SCharacterTable* GetCharacterTable() const = 0;
  // Chat colour n (0..7) as 0x00BBGGRR.
  virtual uint32_t GetChatColour(int32_t n) const = 0;
  // A new body player (the caller owns it; null on failure).
  virtual IFramePlayer* CreatePlayer() = 0;
  virtual ICharacterCanvas* GetCanvas() = 0;
  // A new damage counter (the caller owns it; null on failure).
  virtual IDamageCounter* CreateDamageCounter() = 0;
  // The battle's effect manager; never null while the battle runs.
  virtual IEffectSink* GetEffects() = 0;
  // The statistics switch: 1 while the local player's battle statistics are counted.
  virtual int32_t AreStatsCounted() const = 0;
  // A new, unloaded sprite set of creature line nLine (0..7), bound to the application's
  // load queue; the caller owns it. Null when the battle has no sprites (tests, tools).
  virtual ILineSprites* CreateLineSprites(int32_t nLine) { (void)nLine; return nullptr; }

  // Firing and items: the battle object manager (null: no shots), the wind of the turn
  // (percent, -30..30), item 23's time stop.
  virtual IShotFactory* GetShots() { return nullptr; }
  virtual int32_t GetWind() const { return 0; }
  virtual void Pause() {}
  // The fixed settings' launch offset "bullet1".."bullet4" of the section "tovrinesk".
  virtual SStagePoint GetBulletOffset(int32_t n) const {
    (void)n;
    return SStagePoint{0, 0};
  }

  // Evolution: the terrain hit of the map (redrawn by the map), the structure manager's
  // back (0) and front (1) lists in order (null past the end), the ground fires (null:
  // none), and the evolution sprite libraries: sprite nIndex of the line's set at the stage
  // (null when empty), the black palette of lines 0..2, fennox's stage-3 glow palettes
  // 1..8 (null when missing).
  virtual int HitTile(int32_t x, int32_t y, int32_t nAmount) {
    (void)x, (void)y, (void)nAmount;
    return 0;
  }
  virtual ICharacterStructure* GetStructure(int32_t nList, int32_t n) {
    (void)nList, (void)n;
    return nullptr;
  }
  virtual IGroundFires* GetGroundFires() { return nullptr; }
  virtual HSprite GetEvolveSprite(int32_t nStage, int32_t nLine, int32_t nIndex) const {
    (void)nStage, (void)nLine, (void)nIndex;
    return nullptr;
  }
  virtual const uint16_t* GetBlackPalette(int32_t nStage, int32_t nLine) const {
    (void)nStage, (void)nLine;
    return nullptr;
  }
  virtual const uint16_t* GetGlowPalette(int32_t n) const {
    (void)n;
    return nullptr;
  }

  // Flying line and computer player.
  // The battle's stage (its index in the stage table); 0 without one.
  virtual int32_t GetStageIndex() const { return 0; }
  // The map's width in pixels; 0 when unknown (the grid's width is used then).
  virtual int32_t GetMapWidth() const { return 0; }
  // The local player's team (the session's); -1 when there is none.
  virtual int32_t LocalTeam() const { return -1; }
  // The battle scene's state (4: the turn is handed back).
  virtual void SetState(int32_t nState) { (void)nState; }
};

#endif
