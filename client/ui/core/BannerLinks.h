// CBannerLinks: the banner's link table from "kor\banner\banner.dat": one link per screen
// kind (0..7) by its key, read from the file's "#" lines (a section key, then up to 10
// words with single blanks between). Owned by the banner; main thread. Read (or ParseLine per line), then
// GetLink. Platform-free; the reader of outside bytes has a fuzz target.
#ifndef Q7_UI_CORE_BANNERLINKS_H
#define Q7_UI_CORE_BANNERLINKS_H

#include <cstdint>

#include "FixedSettingsData.h"

class CBannerLinks {
 public:
  static constexpr int32_t kKinds = 8;
  static constexpr int32_t kWords = 10;
  static constexpr uint32_t kWordSize = 256;  // 255 bytes and the terminator
  static const char* const kFileName;     // "kor\banner\banner.dat", below the data root

  CBannerLinks();

  // Every link empty.
  void Clear();
  // Reads every line of the file; 1, or 0 when it cannot be opened (links left empty).
  int Read(const char* pPath);
  // One line "# section key link ...": when the first word after the section is a kind's
  // key (any case), the second becomes that kind's link (a later line replaces it). Other
  // lines change no link. True when the line set a link.
  bool ParseLine(const char* pLine);

  // The link of a kind ("" when the file had none), or null outside 0..7.
  const char* GetLink(int32_t nKind) const { return nKind >= 0 && nKind < kKinds ? m_aszLink[nKind] : 0; }
  // The key of a kind ("banner_server" ...), or null outside 0..7.
  static const char* Key(int32_t nKind);
  // The kind of a key, any case; -1 for none.
  static int32_t KindOf(const char* pKey);

  // The last line that counted: its section key and words.
  const FixedSettings::SLine& GetLastLine() const { return m_Line; }

 private:
  FixedSettings::SLine m_Line;
  char m_aszLink[kKinds][kWordSize];
};

// True for a web address the banner may open: "http://" or "https://" (any case) followed
// by at least one byte, and no blank, control byte or quote anywhere.
bool IsWebLink(const char* pLink);

#endif
