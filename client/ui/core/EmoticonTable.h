// CEmoticonTable: the 42 emoticon kinds (sprite file, chat keyword, required level), the
// keyword map, which kinds the player's level allows, the next-level marks and the
// own-shown timer. Owned by the emoticon manager; main thread. Build once, then ask.
// Platform-free; the manager loads the kinds' sprites by the names given here.
#ifndef Q7_UI_CORE_EMOTICONTABLE_H
#define Q7_UI_CORE_EMOTICONTABLE_H

#include <cstdint>
#include <map>
#include <string>

class CEmoticonTable {
 public:
  static constexpr int32_t kKinds = 42;
  static constexpr int32_t kShownTicks = 60;   // the own-shown flag stays this many ticks
  static constexpr uint32_t kKeywordMax = 7;   // longest keyword, in bytes

  // One kind as the manager keeps it.
  struct SKind {
    int32_t s_nIndex;
    int32_t s_nLevel;      // required level: the first two characters of the file name
    int32_t s_bNextLevel;  // set by MarkNextLevel: the next level brings this kind
    char s_szKeyword[12];
  };

  CEmoticonTable();

  // Fills the kinds from the fixed table and builds the keyword map; clears the marks,
  // the availability and the own-shown state.
  void Build();

  // Sprite file of a kind ("0100.dms"), or null outside 0..41.
  static const char* SpriteFile(int32_t nKind);
  // Icon file of a kind ("0100_i.dms"), or empty outside 0..41.
  static std::string IconFile(int32_t nKind);
  // Keyword of a kind (CP949), or null outside 0..41.
  static const char* Keyword(int32_t nKind);
  // The number formed by the first two characters of a file name; 0 when they are not digits.
  static int32_t LevelOfFile(const char* pFile);

  const SKind* GetKind(int32_t nKind) const { return nKind >= 0 && nKind < kKinds ? &m_aKind[nKind] : 0; }

  // The kind whose keyword the line begins with, followed by a blank or the line's end;
  // -1 for any other line (also null).
  int32_t FindKeyword(const char* pLine) const;

  // Availability entry k = k when the kind's level <= nLevel, else -1; the count available.
  int32_t SetAvailable(int32_t nLevel);
  int32_t GetAvailable(int32_t nKind) const { return nKind >= 0 && nKind < kKinds ? m_anAvailable[nKind] : -1; }
  // 1 when the kind's required level is 1 or more and at most nLevel.
  int32_t IsAvailable(int32_t nKind, int32_t nLevel) const;
  // Marks every kind whose required level is nLevel + 1.
  void MarkNextLevel(int32_t nLevel);
  // Overrides a kind's required level (the fixed table has none below 1; tests and data).
  void SetLevel(int32_t nKind, int32_t nLevel) {
    if (nKind >= 0 && nKind < kKinds) m_aKind[nKind].s_nLevel = nLevel;
  }

  // The own player's emoticon started: the flag is set and stays for kShownTicks ticks.
  void StartOwnShown() { m_bOwnShown = 1; }
  int32_t GetShownFlag() const { return m_bOwnShown; }
  // One tick of the own-shown timer (start of every manager update).
  void StepOwnShown();

 private:
  SKind m_aKind[kKinds];
  int32_t m_anAvailable[kKinds];
  std::map<std::string, int32_t> m_mKeyword;
  int32_t m_bOwnShown;
  int32_t m_nOwnShownTimer;
};

// Where an emoticon sits over its owner, by the owner's creature line: the offsets added
// to (owner - camera); false for a line outside 0..7 (the place stays unchanged).
bool EmoticonOffset(int32_t nLine, int32_t& nDx, int32_t& nDy);

#endif
