// The evolution sprite libraries: one per evolved stage (CEvolveSpriteLib1..3), each one
// sprite set per creature line (CEvolveSpriteSet1..3) of owned CDmsFile members (1..19) and
// the black-variant and wing palette holders. Load queues every sprite file on the
// application's CLoadQueue and reads the palettes at once. Created and loaded by CApp::Init,
// read by the battle characters, deleted by CApp::Release; main thread.
#ifndef Q7_PROJECTILE_EVOLVESPRITELIB_H
#define Q7_PROJECTILE_EVOLVESPRITELIB_H

#include <cstdint>

#include "EvolveFiles.h"

class CDmsFile;
class CLoadQueue;

// The family of the per-line sets; members are indexed by EvolveFiles::EMember.
class CEvolveSpriteSet {
 public:
  explicit CEvolveSpriteSet(int32_t nMembers);
  virtual ~CEvolveSpriteSet();

  // Makes and queues the slot's files, reads its palettes; 0 at the first refusal of the
  // queue (what was made stays, for the destructor).
  int Load(const EvolveFiles::SSlot& slot, CLoadQueue* pQueue);
  // Takes every member off the queue and releases it, in member order.
  void Release();

  CDmsFile* Member(int32_t n) const { return n >= 1 && n <= m_nMembers ? m_apMember[n] : nullptr; }

  CDmsFile* m_apMember[EvolveFiles::kMembers3 + 1];  // [0] unused

 private:
  int32_t m_nMembers;
  CLoadQueue* m_pQueue;

  CEvolveSpriteSet(const CEvolveSpriteSet&) = delete;
  CEvolveSpriteSet& operator=(const CEvolveSpriteSet&) = delete;
};

class CEvolveSpriteSet1 : public CEvolveSpriteSet {
 public:
  CEvolveSpriteSet1() : CEvolveSpriteSet(EvolveFiles::kMembers12) {}
};
class CEvolveSpriteSet2 : public CEvolveSpriteSet {
 public:
  CEvolveSpriteSet2() : CEvolveSpriteSet(EvolveFiles::kMembers12) {}
};
class CEvolveSpriteSet3 : public CEvolveSpriteSet {
 public:
  CEvolveSpriteSet3() : CEvolveSpriteSet(EvolveFiles::kMembers3) {}
};

// One stage's library; the stage classes below fix the stage and the set class.
class CEvolveSpriteLib {
 public:
  explicit CEvolveSpriteLib(int32_t nStage);
  virtual ~CEvolveSpriteLib();

  // 1 when every sprite file of the stage was queued, 0 at the first refusal.
  int Load(CLoadQueue* pQueue);
  // The black palette of the line with m_nEvoId 0 (gorrox), 1 (halvinder) or 2 (wistra);
  // null for another index or a palette that did not load.
  uint16_t* GetBlackPalette(int32_t nIndex) const;
  CEvolveSpriteSet* Set(int32_t nSlot) const { return nSlot >= 1 && nSlot <= m_nSlots ? m_apSet[nSlot] : nullptr; }

  CEvolveSpriteSet* m_apSet[9];  // slots 1..7 or 1..8; [0] unused

 private:
  CEvolveSpriteSet* MakeSet() const;

  int32_t m_nStage;
  int32_t m_nSlots;

  CEvolveSpriteLib(const CEvolveSpriteLib&) = delete;
  CEvolveSpriteLib& operator=(const CEvolveSpriteLib&) = delete;
};

class CEvolveSpriteLib1 : public CEvolveSpriteLib {
 public:
  CEvolveSpriteLib1() : CEvolveSpriteLib(1) {}
};
class CEvolveSpriteLib2 : public CEvolveSpriteLib {
 public:
  CEvolveSpriteLib2() : CEvolveSpriteLib(2) {}
};
class CEvolveSpriteLib3 : public CEvolveSpriteLib {
 public:
  CEvolveSpriteLib3() : CEvolveSpriteLib(3) {}
};

#endif
