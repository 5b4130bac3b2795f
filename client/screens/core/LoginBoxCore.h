// CLoginBoxCore: the rules of the login box's two fields: which one has the focus, what
// a press on the box hits, the texts (at most 12 bytes, whole characters), the masked
// password, the save-ID tick with its press latch and the saved ID's bounded form. The
// password buffers are zeroed with a wipe the compiler keeps. Pure; main thread.
#ifndef Q7_SCREENS_LOGINBOXCORE_H
#define Q7_SCREENS_LOGINBOXCORE_H

#include <cstdint>

enum ELoginField { eFieldNone = -1, eFieldId = 0, eFieldPassword = 1 };

namespace LoginFields {
const int32_t kLimit = 12;        // bytes of either field (the edit box's limit)
const uint32_t kSavedRead = 1000; // the most a saved ID is read with
// The field a press at (x, y) lands in.
ELoginField FieldAt(int32_t x, int32_t y);
// The check box, edges included.
bool InCheckBox(int32_t x, int32_t y);
// Up to kLimit bytes of pText (nLen bytes, maybe unterminated) ending on a character
// boundary, then a zero; pOut holds kLimit + 1 bytes. Returns the bytes kept.
int32_t Cut(const char* pText, int32_t nLen, char* pOut);
}  // namespace LoginFields

class CLoginBoxCore {
 public:
  CLoginBoxCore();
  ~CLoginBoxCore();

  // Empty fields, focus on the ID, latch clear (the tick is kept).
  void Reset();
  // The saved settings as read: the tick, and with it the ID (nLen bytes read, maybe
  // unterminated), which moves the focus to the password.
  void LoadSaved(uint32_t bSave, const char* pId, uint32_t nLen);
  // The edit box's text into the focused field.
  void TakeText(const char* pText);
  // Moves the focus; the text the edit box gets for the new field.
  const char* Focus(ELoginField eField);
  const char* Tab() { return Focus(m_eFocus == eFieldId ? eFieldPassword : eFieldId); }
  // The primary button at (x, y): a new press inside the box flips the tick once.
  void Press(bool bDown, int32_t x, int32_t y);
  // Zeroes the password, its mask (and the ID with bAll).
  void Wipe(bool bAll);

  ELoginField GetFocus() const { return m_eFocus; }
  const char* GetId() const { return m_szId; }
  const char* GetPassword() const { return m_szPassword; }
  const char* GetMask() const { return m_szMask; }
  uint32_t IsSaveId() const { return m_bSave; }
  void SetSaveId(uint32_t b) { m_bSave = b ? 1 : 0; }

 private:
  char m_szId[LoginFields::kLimit + 1];
  char m_szPassword[LoginFields::kLimit + 1];
  char m_szMask[LoginFields::kLimit + 1];
  ELoginField m_eFocus;
  uint32_t m_bSave;
  uint32_t m_bLatch;

  CLoginBoxCore(const CLoginBoxCore&) = delete;
  CLoginBoxCore& operator=(const CLoginBoxCore&) = delete;
};

#endif
