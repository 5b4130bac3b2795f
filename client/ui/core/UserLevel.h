// CUserLevel: the player's level per creature line and the booking of a battle's points:
// each award adds to the level table's running points and is reported with message 128.
// Owns the level table; the network requests, value store, session data, room record and
// emoticon table are the application's. Made and loaded at start-up (Load), then used by
// the screens and the battle on the main thread. Platform-free.
#ifndef Q7_UI_CORE_USERLEVEL_H
#define Q7_UI_CORE_USERLEVEL_H

#include <cstdint>

class CEmoticonTable;
class CLevelTable;
class CNetRequests;
class CRoomData;
class CSessionData;
class CValueStore;

class CUserLevel {
 public:
  static constexpr uint32_t kLines = 8;
  static constexpr uint32_t kPointsSlot = 30;  // slot 30 + k: the points of line k
  static constexpr uint32_t kGainSlot = 29;    // after a battle: the points it added to the own line
  static constexpr int32_t kBonusAward = 5;    // added to the end-of-battle award with the bonus flag
  static const char* const kTablePath;     // "kor\public\lvdata.tlv", below the data root

  CUserLevel();
  virtual ~CUserLevel();

  // Takes the collaborators (none owned), makes the level table and loads it
  // (CLevelTable::Load with hOwner); the table's result. On false the table is freed.
  bool Load(void* hOwner, CNetRequests* pNet, CValueStore* pStore, CSessionData* pSession, CRoomData* pRoom);
  // Frees the table; idempotent.
  void Release();
  // The emoticon kinds whose next-level marks a level-up sets (made later; null: none).
  void SetEmoticons(CEmoticonTable* pEmoticons) { m_pEmoticons = pEmoticons; }

  // levels[k] from the points of every line.
  void Refresh();
  // Level of line k (0 outside 0..7).
  int32_t GetLevel(uint32_t k) const { return k < kLines ? m_anLevel[k] : 0; }
  // Points of line k (value store slot 30 + k; 0 outside).
  int32_t GetPoints(uint32_t k) const;
  // 1 for a level below 1, else the table's points of that level.
  int32_t GetPointsForLevel(uint32_t nLine, int32_t nLevel) const;
  // The points at which line k's current level starts.
  int32_t GetLevelStart(uint32_t k) const;
  // The table's running points of the battle.
  int32_t GetBattlePoints() const;
  // Running points = points of the own line.
  void SetCurrent();
  void SetSlotPoints(uint32_t nSlot, int32_t nPoints);
  // Running and slot points cleared.
  void ClearPoints();

  // The end-of-battle booking: the level's award (+5 with the bonus flag), level check,
  // change kind, points stored, slot 29 = the gain, points cleared, levels refreshed.
  void AddResultPoints();
  void AddLevelPoints();
  // The award by the level difference to the player of a room slot.
  void AddGapPoints(uint32_t nSlot);
  // Value A, level check, stored and refreshed, then reported.
  void AddFixedPointsA();
  void AddFixedPointsB();
  void AddFixedPointsC();
  // The tiered award of a damage value.
  void AddBonusPoints(int32_t nValue);

  int32_t IsChanged() const { return m_bChanged; }
  void ClearChange() {
    m_bChanged = 0;
    m_nChangeKind = 0;
  }
  // 0 the points rose, 1 they fell, 2 unchanged (by the last AddResultPoints).
  int32_t GetChangeKind() const { return m_nChangeKind; }

  // The own creature line (0 when none is known) and its level.
  uint32_t GetOwnLine() const;
  int32_t GetOwnLevel() const { return GetLevel(GetOwnLine()); }
  // The session's bonus flag.
  bool HasBonus() const;
  CLevelTable* GetTable() const { return m_pTable; }

 private:
  // AddPoints(a), then message 128 with a.
  void Award(int32_t nAmount);
  // The level-up test and the floor at the start of the current level.
  void CheckLevel();
  void SetPoints(uint32_t k, int32_t nPoints);

  CNetRequests* m_pNet;
  CValueStore* m_pStore;
  CLevelTable* m_pTable;
  int32_t m_anLevel[kLines];
  int32_t m_bChanged;
  int32_t m_nChangeKind;
  CSessionData* m_pSession;
  CRoomData* m_pRoom;
  CEmoticonTable* m_pEmoticons;

  CUserLevel(const CUserLevel&) = delete;
  CUserLevel& operator=(const CUserLevel&) = delete;
};

#endif
