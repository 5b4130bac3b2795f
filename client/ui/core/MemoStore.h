// CMemoStore: the messenger's received memos, 50 slots in arrival order with the sender of
// each, the first slot not yet shown and the slot shown in read mode. A memo never
// overwrites one that is stored: when every slot is taken, the memos already read (before
// the one shown) make room; with nothing read it is refused. Main thread only (the inbox
// carries memos over from the network thread). Texts are CP949, cut on whole characters.
#ifndef Q7_UI_CORE_MEMOSTORE_H
#define Q7_UI_CORE_MEMOSTORE_H

#include <cstdint>

class CMemoStore {
 public:
  static constexpr int32_t kSlots = 50;
  static constexpr int32_t kTextSize = 180;   // 179 bytes and the zero
  static constexpr int32_t kNameSize = 13;    // 12 bytes and the zero

  CMemoStore();

  // Empties every slot (the window closed).
  void Clear();
  // Stores a memo after the others; 0 when it was refused (the store is full of unread
  // memos), else 1. The text and the sender are cut to their slots.
  int Add(const char* pText, const char* pSender);
  // Marks slot nSlot shown (it and every earlier slot count as read) and makes it the one
  // shown; the slot's text, or null for a slot not stored.
  const char* Open(int32_t nSlot);

  // Memos stored and not yet shown.
  int32_t GetUnread() const { return m_nCount - m_nFirstUnread; }
  int32_t GetCount() const { return m_nCount; }
  int32_t GetFirstUnread() const { return m_nFirstUnread; }
  // Slot shown in read mode.
  int32_t GetShown() const { return m_nShown; }
  // Text and sender of a slot (empty outside the stored ones).
  const char* GetText(int32_t nSlot) const;
  const char* GetSender(int32_t nSlot) const;

 private:
  // Drops the slots before the one shown (all read) to make room; false when none is.
  bool MakeRoom();

  char m_aszText[kSlots][kTextSize];
  char m_aszSender[kSlots][kNameSize];
  int32_t m_nCount;
  int32_t m_nFirstUnread;
  int32_t m_nShown;
};

// The read mode's lines of a memo text: a "\r\n" ends a line and is dropped; a line ends
// after 30 bytes (a double-byte character may be cut there); at most six lines are filled,
// each terminated in its 31 bytes; the rest is not shown. Returns the lines filled.
int32_t SplitMemoLines(const char* pText, char (*pLines)[31], int32_t nLines);

#endif
