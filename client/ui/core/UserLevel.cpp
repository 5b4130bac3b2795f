/*
 * Books points in two places: the value store holds each line's lasting total, the level table the
 * running points of a battle. SetCurrent copies the own line's total into the table, awards raise
 * it there and are reported, and AddResultPoints checks the level, writes the total back and
 * clears the table. Levels are cached in m_anLevel and change only in Refresh and Release, so
 * level checks in between work with the level from before the award.
 */
#include "UserLevel.h"

#include <cstring>
#include <new>
#include <string>

#include "DataRoot.h"
#include "EmoticonTable.h"
#include "LevelTable.h"
#include "NetRequests.h"
#include "RoomData.h"
#include "SessionData.h"
#include "ValueStore.h"

const char* const CUserLevel::kTablePath = "kor\\public\\lvdata.tlv";

CUserLevel::CUserLevel()
    : m_pNet(0), m_pStore(0), m_pTable(0), m_bChanged(0), m_nChangeKind(0), m_pSession(0), m_pRoom(0),
      m_pEmoticons(0) {
  std::memset(m_anLevel, 0, sizeof(m_anLevel));
}

CUserLevel::~CUserLevel() { Release(); }

bool CUserLevel::Load(void* hOwner, CNetRequests* pNet, CValueStore* pStore, CSessionData* pSession,
                      CRoomData* pRoom) {
  // Lets a second Load start afresh, without leaking the old table or keeping its levels.
  Release();
  m_pNet = pNet;
  m_pStore = pStore;
  m_pSession = pSession;
  m_pRoom = pRoom;
  m_pTable = new (std::nothrow) CLevelTable;
  if (!m_pTable) return false;
  if (!m_pTable->Load(hOwner, DataRoot::Join(kTablePath).c_str())) {
    Release();
    return false;
  }
  // The levels are still 0 here; they need a Refresh once the store holds the points.
  return true;
}

void CUserLevel::Release() {
  // The collaborators' pointers stay set; only the table and the state derived from it go.
  delete m_pTable;
  m_pTable = 0;
  std::memset(m_anLevel, 0, sizeof(m_anLevel));
  m_bChanged = 0;
  m_nChangeKind = 0;
}

uint32_t CUserLevel::GetOwnLine() const {
  const uint32_t nLine = m_pSession ? m_pSession->Record().s_nCreatureLine : 0;
  // An out-of-range line falls back to 0, so the result can index the level and point slots.
  return nLine < kLines ? nLine : 0;
}

bool CUserLevel::HasBonus() const {
  // The session value after the ticket flag carries the bonus of the player's account.
  return m_pSession && m_pSession->Record().s_nValue2 != 0;
}

int32_t CUserLevel::GetPoints(uint32_t k) const {
  // The bound keeps access within slots 30 to 37; a larger k would reach slots that are not line
  // points.
  return k < kLines && m_pStore ? m_pStore->Get(kPointsSlot + k) : 0;
}

void CUserLevel::SetPoints(uint32_t k, int32_t nPoints) {
  if (k < kLines && m_pStore) m_pStore->Set(kPointsSlot + k, nPoints);
}

void CUserLevel::Refresh() {
  for (uint32_t k = 0; k < kLines; ++k) m_anLevel[k] = m_pTable ? int32_t(m_pTable->GetLevel(k, GetPoints(k))) : 0;
}

int32_t CUserLevel::GetPointsForLevel(uint32_t nLine, int32_t nLevel) const {
  if (nLevel < 1) return 1;
  return m_pTable ? m_pTable->GetLevelPoints(nLine, uint32_t(nLevel)) : 0;
}

int32_t CUserLevel::GetLevelStart(uint32_t k) const {
  return m_pTable ? m_pTable->GetLevelPoints(k, uint32_t(GetLevel(k))) : 0;
}

int32_t CUserLevel::GetBattlePoints() const { return m_pTable ? m_pTable->GetPoints() : 0; }

void CUserLevel::SetCurrent() {
  // AddResultPoints stores the running points as the line's whole total, so they have to start
  // from the stored total before awards are added.
  if (m_pTable) m_pTable->SetPoints(GetPoints(GetOwnLine()));
}

void CUserLevel::SetSlotPoints(uint32_t nSlot, int32_t nPoints) {
  if (m_pTable) m_pTable->SetSlotPoints(nSlot, nPoints);
}

void CUserLevel::ClearPoints() {
  if (!m_pTable) return;
  m_pTable->ClearPoints();
  m_pTable->ClearSlotPoints();
}

void CUserLevel::Award(int32_t nAmount) {
  if (!m_pTable) return;
  // Changes the running points only: no level check and no store, which are left to
  // AddResultPoints or AddFixedPointsA.
  m_pTable->AddPoints(nAmount);
  if (m_pNet) m_pNet->ReqLevelInfo(uint32_t(nAmount));
}

void CUserLevel::CheckLevel() {
  if (!m_pTable) return;
  const uint32_t nLine = GetOwnLine();
  const int32_t nLevel = GetLevel(nLine);
  const int32_t nPoints = m_pTable->GetPoints();
  const int32_t nStart = m_pTable->GetLevelPoints(nLine, uint32_t(nLevel));
  // If the current level starts at 100 and the next at 200, 210 points set the flag and 90 are
  // lifted to 100. The flag stays set until ClearChange or Release.
  if (nPoints >= nStart && nPoints >= m_pTable->GetLevelPoints(nLine, uint32_t(nLevel + 1))) {
    m_bChanged = 1;
    if (m_pEmoticons) m_pEmoticons->MarkNextLevel(nLevel);
  }
  // Points never fall below the start of the current level.
  if (nPoints < nStart) m_pTable->SetPoints(nStart);
}

void CUserLevel::AddResultPoints() {
  if (!m_pTable) return;
  const uint32_t nLine = GetOwnLine();
  const int32_t nOld = GetPoints(nLine);
  if (m_pStore) m_pStore->Set(kGainSlot, nOld);
  // Uses the level cached before this battle's points, since Refresh comes last.
  int32_t nAmount = m_pTable->GetLevelValue(nLine, uint32_t(GetLevel(nLine)));
  if (HasBonus()) nAmount += kBonusAward;
  Award(nAmount);
  CheckLevel();
  // Read after CheckLevel, so the floor at the level's start is part of what is stored and
  // compared.
  const int32_t nRunning = m_pTable->GetPoints();
  m_nChangeKind = nRunning > nOld ? 0 : (nRunning < nOld ? 1 : 2);
  SetPoints(nLine, nRunning);
  // The gain covers the whole battle: with 500 stored, 30 awarded during play and 15 here, the
  // total is 545 and slot 29 gets 45.
  if (m_pStore) m_pStore->Set(kGainSlot, int32_t(int64_t(nRunning) - nOld));
  ClearPoints();
  // Must follow SetPoints, because the levels are computed from the stored points.
  Refresh();
}

void CUserLevel::AddLevelPoints() {
  if (m_pTable) Award(m_pTable->GetLevelValue2(GetOwnLine(), uint32_t(GetOwnLevel())));
}

void CUserLevel::AddGapPoints(uint32_t nSlot) {
  if (!m_pTable) return;
  const uint32_t nLine = m_pRoom ? m_pRoom->GetSlotChar(nSlot) : 0;
  const int32_t nLevel = int32_t(m_pTable->GetLevel(nLine, m_pTable->GetSlotPoints(nSlot)));
  // The difference is the other player's level less the own: 12 against 9 gives 3, and a weaker
  // opponent gives a negative number.
  Award(m_pTable->GetGapPoints(nLevel - GetOwnLevel()));
}

void CUserLevel::AddFixedPointsA() {
  if (!m_pTable) return;
  const int32_t nValue = m_pTable->GetValueA();
  // Added directly instead of through Award, since the report goes out after storing. The running
  // points replace the stored total here as well, so SetCurrent must have run.
  m_pTable->AddPoints(nValue);
  CheckLevel();
  SetPoints(GetOwnLine(), m_pTable->GetPoints());
  Refresh();
  if (m_pNet) m_pNet->ReqLevelInfo(uint32_t(nValue));
}

void CUserLevel::AddFixedPointsB() {
  if (m_pTable) Award(m_pTable->GetValueB());
}

void CUserLevel::AddFixedPointsC() {
  if (m_pTable) Award(m_pTable->GetValueC());
}

void CUserLevel::AddBonusPoints(int32_t nValue) {
  if (m_pTable) Award(m_pTable->GetBonus(nValue));
}
