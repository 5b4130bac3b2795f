// CNoticeText: the main menu's notice lines (100 lines of at most 99 bytes), kept between
// visits of the menu, and the reader of the notice reply (message 17) that replaces them.
// Holds no pointers; the menu scene owns nothing of it (one instance for the client, main
// thread). Platform-free.
#ifndef Q7_SCREENS_CORE_NOTICETEXT_H
#define Q7_SCREENS_CORE_NOTICETEXT_H

#include <cstdint>

class CNoticeText {
 public:
  static constexpr uint32_t kLines = 100;
  static constexpr uint32_t kLineSize = 100;  // 99 bytes and the terminator
  static constexpr uint32_t kTextOffset = 8;  // the text of message 17 follows the head

  // The three lines shown before any reply.
  CNoticeText();
  void SetWaiting();

  // Replaces the lines with the text of a notice reply of nLen bytes (head included): the
  // text runs from offset 8 to its first zero or the end of the message, whichever comes
  // first. 1, or 0 (lines unchanged) when the message is shorter than its head.
  int ReadReply(const uint8_t* pMsg, uint32_t nLen);
  // Replaces the lines with nLen bytes of text: CR or a zero byte ends a line (the byte
  // after a CR is skipped), the end of the text ends the last one; a line keeps its first
  // 99 bytes without half a character, the text its first 100 lines.
  void Split(const char* pText, uint32_t nLen);

  uint32_t GetCount() const { return m_nCount; }
  // Line k, or an empty text outside the count.
  const char* GetLine(uint32_t k) const { return k < m_nCount ? m_aszLine[k] : ""; }

 private:
  void Clear();

  char m_aszLine[kLines][kLineSize];
  uint32_t m_nCount;
};

#endif
