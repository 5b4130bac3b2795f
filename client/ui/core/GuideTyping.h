// CGuideTyping: how the guide mascot types a message, line by line: six byte counters, the
// current line, the slow form's toggle (a double-byte start takes two bytes at once) and
// the alternation of messages 5 and 6. Also the pose rule and the text places. Owned by
// the mascot; main thread. SetMessage, then one Slow or Fast step per drawn frame.
// Platform-free.
#ifndef Q7_UI_CORE_GUIDETYPING_H
#define Q7_UI_CORE_GUIDETYPING_H

#include <cstdint>

#include "GuideTexts.h"

// The mascot's poses.
enum EGuidePose { eGuidePoseA = 50, eGuidePoseB = 51, eGuidePoseC1 = 52, eGuidePoseC2 = 53 };

class CGuideTyping {
 public:
  static constexpr int32_t kLines = 6;

  CGuideTyping();

  // Message n of the table (no text outside 0..37); typing reset.
  void SetMessage(int32_t n);
  int32_t GetMessage() const { return m_nMessage; }
  // Counters, current line and toggle back to 0.
  void Reset();

  // One step of the slow form (DrawMessage): with the 5 and 6 alternation.
  void StepSlow();
  // One step of the fast form (DrawAt): without the alternation.
  void StepFast();

  // The record being typed (null for none); lines and count as in the table.
  const SGuideText* GetText() const { return m_pText; }
  int32_t GetLineCount() const { return m_pText ? m_pText->s_nCount : 0; }
  // Bytes shown of line i (0 outside).
  int32_t GetTyped(int32_t i) const { return i >= 0 && i < kLines ? m_anTyped[i] : 0; }
  int32_t GetCurrentLine() const { return m_nLine; }
  bool IsComplete() const { return m_nLine >= GetLineCount(); }

  // Length of line i of the record (at most its field), 0 outside.
  int32_t LineLength(int32_t i) const;
  // Top offset of the text block of n lines in the 90-pixel balloon: (90 - 15 n) / 2.
  static int32_t TextTop(int32_t nLines) { return (90 - 15 * nLines) / 2; }

 private:
  void Advance(int32_t nBytes);

  const SGuideText* m_pText;
  int32_t m_nMessage;
  int32_t m_nLine;
  int32_t m_anTyped[kLines];
  int32_t m_bToggle;
};

// The pose that follows nPose once its animation wrapped to its first frame (C1 -> B,
// C2 -> A; A and B loop), and nPose itself while it did not.
int32_t GuideNextPose(int32_t nPose, bool bWrapped);
// True for the poses 50..53.
inline bool IsGuidePose(int32_t nPose) { return nPose >= eGuidePoseA && nPose <= eGuidePoseC2; }
// Left edge of an item name line of n bytes centred on the 72-pixel field at x.
inline int32_t GuideNameLeft(int32_t x, int32_t nBytes) { return x + (72 - 6 * nBytes) / 2 - 11; }
// Left edge of an item text's title of m bytes in the panel at x.
inline int32_t GuideTitleLeft(int32_t x, int32_t nBytes) { return x - 45 + (144 - 6 * nBytes) / 2 + 60; }

#endif
