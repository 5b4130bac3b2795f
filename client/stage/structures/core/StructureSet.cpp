/*
 * Owns the stage's structures and passes the battle's calls on to them. SetUp stores the links and
 * sprites that Create hands to each new structure, so it has to come first. Structures live in a
 * front and a back list, each headed by a sentinel whose previous link is the tail; shortcuts to
 * monsters, shadows and traps point into these lists and own nothing. Update takes the front list
 * first, while turn starts, fog, freezing and relocation take the back list first, an order that
 * matters wherever structures draw from the shared generator.
 */
#include "StructureSet.h"

#include <new>

#include "StructureKinds.h"

CStructureSet::CStructureSet()
    : m_Front(), m_Back(), m_pMonsterMan(nullptr), m_pMonsterWoman(nullptr), m_pManShadow(nullptr),
      m_pWomanShadow(nullptr), m_apTraps(), m_anTrapKinds(), m_pBoss(nullptr), m_Mission(), m_Links(),
      m_pSprites(nullptr), m_nStage(0), m_bFog(0), m_bFrozen(0), m_nTrapCount(0), m_Rand() {}

CStructureSet::~CStructureSet() { ReleaseStructures(); }

void CStructureSet::SetUp(const SStructureLinks& links, int32_t nStage, IStructureSprites* pSprites) {
  m_Links = links;
  // The caller's manager link is replaced by this set, so structures reach their siblings through
  // it. Without a synced generator they fall back to the set's own.
  m_Links.s_pMgr = this;
  if (m_Links.s_pRand == nullptr) m_Links.s_pRand = &m_Rand;
  m_nStage = nStage;
  m_pSprites = pSprites;
}

void CStructureSet::DeleteList(CStructureBase& sentinel) {
  for (CStructureBase* p = sentinel.GetNext(); p != nullptr;) {
    CStructureBase* pNext = p->GetNext();
    delete p;
    p = pNext;
  }
  sentinel.SetNext(nullptr);
  // An empty list has its sentinel as tail, so the next append links right behind it.
  sentinel.SetPrev(&sentinel);
}

// Empties the set but keeps links, stage and sprites, so it can be filled again without SetUp. The
// shortcuts must be cleared with the lists, as they would otherwise point at deleted structures.
void CStructureSet::ReleaseStructures() {
  DeleteList(m_Front);
  DeleteList(m_Back);
  DeleteList(m_Mission);
  m_pMonsterMan = m_pMonsterWoman = m_pManShadow = m_pWomanShadow = m_pBoss = nullptr;
  for (int i = 0; i < kTrapSlots; ++i) {
    m_apTraps[i] = nullptr;
    m_anTrapKinds[i] = 0;
  }
  m_nTrapCount = 0;
  m_bFog = m_bFrozen = 0;
}

// Returns null instead of throwing when memory runs out; Create turns that into 0.
CStructureBase* CStructureSet::NewStructure(int32_t) { return new (std::nothrow) CStructureBase; }

// Returns 0 only for a real creation failure. An unknown type counts as success, so one odd
// placement does not stop a load.
int CStructureSet::CreateByType(uint32_t nType, uint8_t nLayer, int32_t x, int32_t y) {
  int32_t nKind = 0, bMirror = 0;
  if (!KindOfType(nType, &nKind, &bMirror)) return 1;  // skipped, the load goes on
  return Create(nKind, nLayer, x, y, bMirror);
}

int CStructureSet::Create(int32_t nKind, uint8_t nLayer, int32_t x, int32_t y, int32_t bMirror) {
  CStructureBase& list = nLayer == 0 ? m_Front : m_Back;
  CStructureBase* p = NewStructure(nKind);
  if (p == nullptr) return 0;
  // Init runs before the structure is linked, so on failure a plain delete is enough and no list
  // needs mending.
  if (!p->Init(nKind, m_Links, x, y, m_pSprites, &list, bMirror, SStructureOptions())) {
    delete p;
    return 0;
  }
  if (nLayer == 0) AppendFront(p);
  else AppendBack(p);
  // Monsters and shadows have one shortcut per kind: a second structure of that kind takes it
  // over, and the first stays in its list.
  switch (nKind) {
    case 23: m_pManShadow = p; break;
    case 24: m_pWomanShadow = p; break;
    case 25: m_pMonsterMan = p; break;
    case 26: m_pMonsterWoman = p; break;
    case 36: case 37: AddTrapSlot(p, nKind); break;
    default: break;
  }
  return 1;
}

// Appending at the tail makes the draw order the creation order, with later structures on top.
void CStructureSet::AppendFront(CStructureBase* p) { p->LinkAfter(m_Front.GetPrev(), &m_Front); }

void CStructureSet::AppendBack(CStructureBase* p) { p->LinkAfter(m_Back.GetPrev(), &m_Back); }

void CStructureSet::AddTrapSlot(CStructureBase* p, int32_t nKind) {
  // Traps past the twentieth get no slot (they keep variant 0), but are counted.
  if (m_nTrapCount >= 0 && m_nTrapCount < kTrapSlots) {
    m_apTraps[m_nTrapCount] = p;
    // Slots record the trap type as 0 for kind 36 and 1 for kind 37.
    m_anTrapKinds[m_nTrapCount] = nKind == 37 ? 1 : 0;
  }
  ++m_nTrapCount;
}

// Drops the shortcuts to p without unlinking or deleting it. A trap's slot is left empty and the
// count stays, so the other traps keep their slot numbers.
void CStructureSet::Forget(const CStructureBase* p) {
  if (m_pMonsterMan == p) m_pMonsterMan = nullptr;
  if (m_pMonsterWoman == p) m_pMonsterWoman = nullptr;
  if (m_pManShadow == p) m_pManShadow = nullptr;
  if (m_pWomanShadow == p) m_pWomanShadow = nullptr;
  if (m_pBoss == p) m_pBoss = nullptr;
  for (CStructureBase*& t : m_apTraps)
    if (t == p) t = nullptr;
}

// Walks that take the next link first: a structure may delete itself in the call.
#define WALK(list, call)                                   \
  for (CStructureBase* p = (list).GetNext(); p != nullptr;) { \
    CStructureBase* pNext = p->GetNext();                  \
    p->call;                                               \
    p = pNext;                                             \
  }

// Has the structures read their table rows again with the set's current sprites.
void CStructureSet::SetUpKinds() {
  WALK(m_Front, SetKind(m_pSprites));
  WALK(m_Back, SetKind(m_pSprites));
}

void CStructureSet::Update() {
  WALK(m_Front, Update());
  WALK(m_Back, Update());
}

void CStructureSet::DrawBack() { WALK(m_Back, Draw()); }

void CStructureSet::DrawFront() { WALK(m_Front, Draw()); }

void CStructureSet::OnTurnStart(int32_t x, int32_t y) {
  WALK(m_Back, OnTurnStart(x, y));
  WALK(m_Front, OnTurnStart(x, y));
}

void CStructureSet::SetFog() {
  WALK(m_Back, SetFog());
  WALK(m_Front, SetFog());
  // Records the state for the whole set after the walks; structures created later are not fogged
  // by this call.
  m_bFog = 1;
}

void CStructureSet::ClearFog() {
  WALK(m_Back, ClearFog());
  WALK(m_Front, ClearFog());
  m_bFog = 0;
}

void CStructureSet::Freeze() {
  WALK(m_Back, Freeze());
  WALK(m_Front, Freeze());
  m_bFrozen = 1;
}

void CStructureSet::Thaw() {
  WALK(m_Back, Thaw());
  WALK(m_Front, Thaw());
  m_bFrozen = 0;
}

void CStructureSet::StepRelocations() {
  WALK(m_Back, StepRelocation());
  WALK(m_Front, StepRelocation());
}

void CStructureSet::SetActiveByKind(int32_t nKind, int32_t nValue) {
  // These loops read the next link after the call, unlike WALK, so SetActive must not delete the
  // structure.
  for (CStructureBase* p = m_Back.GetNext(); p != nullptr; p = p->GetNext())
    if (p->GetKind() == nKind) p->SetActive(nValue);
  for (CStructureBase* p = m_Front.GetNext(); p != nullptr; p = p->GetNext())
    if (p->GetKind() == nKind) p->SetActive(nValue);
}

#undef WALK

// An empty set counts as idle, so a stage without structures holds nothing up.
int CStructureSet::IsAllIdle() const {
  for (const CStructureBase* p = m_Front.GetNext(); p != nullptr; p = p->GetNext())
    if (!p->IsIdle()) return 0;
  for (const CStructureBase* p = m_Back.GetNext(); p != nullptr; p = p->GetNext())
    if (!p->IsIdle()) return 0;
  return 1;
}

int CStructureSet::IsAnyRelocating() const {
  for (const CStructureBase* p = m_Back.GetNext(); p != nullptr; p = p->GetNext())
    if (p->IsRelocating()) return 1;
  for (const CStructureBase* p = m_Front.GetNext(); p != nullptr; p = p->GetNext())
    if (p->IsRelocating()) return 1;
  return 0;
}

void CStructureSet::SetSlotValue(int32_t nSlot, int32_t nValue) {
  // Slots outside the range, never filled or emptied by Forget are ignored.
  if (nSlot < 0 || nSlot >= kTrapSlots || m_apTraps[nSlot] == nullptr) return;
  m_apTraps[nSlot]->SetTrapVariant(nValue);
}

// Counted by walking both layers; structures in the mission list are not included.
int32_t CStructureSet::GetCount() const {
  int32_t n = 0;
  for (const CStructureBase* p = m_Front.GetNext(); p != nullptr; p = p->GetNext()) ++n;
  for (const CStructureBase* p = m_Back.GetNext(); p != nullptr; p = p->GetNext()) ++n;
  return n;
}
