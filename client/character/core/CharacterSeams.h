// Seams of the battle character to the rest of the battle: its creature line's sprite set
// (ICharacterSprites, ILineSprites as the scene creates it), the scene's services (ICharacterScene: map, view, list head,
// camera, values, records, colours, players, the name canvas, damage counters), the local
// player's console (ICharacterConsole), the floating damage number (IDamageCounter) and
// the battle effects a character spawns (IEffectSink).
// Implemented by the creature lines, the battle scene and the effects; doubles in tests.
#ifndef Q7_CHARACTER_CORE_CHARACTERSEAMS_H
#define Q7_CHARACTER_CORE_CHARACTERSEAMS_H

#include <cstdint>

#include "CharacterRecord.h"
#include "FramePlayer.h"

class CCharacter;
class CTerrainGrid;
class CValueStore;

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
  // The freeze effect attached to pChar at its position.
  virtual void SpawnKnock(int32_t x, int32_t y, int32_t nTeam, CCharacter* pChar) = 0;
  // A hit absorbed by the shield.
  virtual void SpawnHit(int32_t x, int32_t y, int32_t nTeam) = 0;
  // The mark of a heal or an item use.
  virtual void SpawnHitMark(int32_t x, int32_t y, int32_t nTeam) = 0;
  // The strike spark of a direct attack.
  virtual void SpawnImpactSpark(int32_t x, int32_t y, int32_t nTeam) = 0;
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

  // Flying line and computer player.
  // The battle's stage (its index in the stage table); 0 without one.
  virtual int32_t GetStageIndex() const { return 0; }
  // The map's width in pixels; 0 when unknown (the grid's width is used then).
  virtual int32_t GetMapWidth() const { return 0; }
  // The local player's team (the session's); -1 when there is none.
  virtual int32_t LocalTeam() const { return -1; }
  // The battle's wind, as the shots take it.
  virtual int32_t GetWind() const { return 0; }
  // The battle scene's state (4: the turn is handed back).
  virtual void SetState(int32_t nState) { (void)nState; }
};

#endif
