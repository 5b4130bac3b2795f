// CFixedSettings: the client's 22 fixed tuning values from "quorfix.dat" (or its text
// form). Owns the text-form reader while one is open. Created and loaded by the
// application at Init on the main thread; the application then reads values 19 to 21.
// Load (or OpenText + LoadText), read the values; Save writes the file.
#ifndef Q7_FRAME_FIXEDSETTINGS_H
#define Q7_FRAME_FIXEDSETTINGS_H

#include <cstdint>

#include "FixedSettingsData.h"

class CTextFile;

class CFixedSettings {
 public:
  CFixedSettings();
  ~CFixedSettings();

  // Reads "quorfix.dat" of the current folder; 0 after the box "quorfix.dat Read Error!"
  // or "Version Error!" (the values are then unchanged). A short file loads, its missing
  // bytes read as zero bytes.
  int Load();
  // Writes the version byte and the scrambled values to pPath; 0 for a null path or a
  // file that cannot be written.
  int Save(const char* pPath);
  // Opens the text form as the owned reader; 0 when it cannot be read.
  int OpenText(const char* pPath);
  // Applies every line of the owned reader; does nothing without one.
  void LoadText();
  // Applies one text line ("# section key value [value]").
  void ApplyLine(const char* pLine);
  // Closes and frees the text reader; safe to call twice.
  void Release();

  int32_t GetValue(uint32_t nIndex) const { return nIndex < FixedSettings::kValueCount ? m_nValues[nIndex] : 0; }
  // A link to value nIndex that stays valid as long as the settings (readers that follow a
  // value's changes keep it), or null for an index outside the table.
  const int32_t* GetValueLink(uint32_t nIndex) const { return nIndex < FixedSettings::kValueCount ? &m_nValues[nIndex] : nullptr; }
  void SetValue(uint32_t nIndex, int32_t nValue) {
    if (nIndex < FixedSettings::kValueCount) m_nValues[nIndex] = nValue;
  }
  int32_t GetSceneChangeTime() const { return m_nValues[FixedSettings::kSceneChangeTime]; }
  int32_t GetBannerOpenTime() const { return m_nValues[FixedSettings::kBannerOpenTime]; }
  int32_t GetBannerCloseTime() const { return m_nValues[FixedSettings::kBannerCloseTime]; }

 private:
  CTextFile* m_pTextFile;
  FixedSettings::SLine m_Line;  // section and words of the last text line
  int32_t m_nValues[FixedSettings::kValueCount];

  CFixedSettings(const CFixedSettings&) = delete;
  CFixedSettings& operator=(const CFixedSettings&) = delete;
};

#endif
