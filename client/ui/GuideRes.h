// CGuideRes: the guide mascot's sprite files (poses A, B, C1, C2 and the speech balloon in
// "data\etc_dms\", the item panel in "data\ceffect\item\") and references to its three text
// tables. Owns the six files; owned by the mascot. Main thread: Load, read, Release.
#ifndef Q7_UI_GUIDERES_H
#define Q7_UI_GUIDERES_H

#include "DmsFile.h"
#include "GuideTexts.h"

class CGuideRes {
 public:
  enum EFile { eFileA = 0, eFileB, eFileC1, eFileC2, eFileBalloon, eFilePanel, eFileCount };

  CGuideRes();
  virtual ~CGuideRes();

  // Takes the tables and loads the six files in order; 0 at the first failure (the files
  // loaded so far are freed).
  int Load();
  // Frees the files; idempotent.
  void Release();

  CDmsFile* GetFile(int32_t n) { return n >= 0 && n < eFileCount ? &m_aFile[n] : 0; }
  // The pose file of 50..53, or null.
  CDmsFile* GetPoseFile(int32_t nPose) { return GetFile(nPose - 50 >= 0 && nPose - 50 <= eFileC2 ? nPose - 50 : -1); }
  static const char* FileName(int32_t n);
  static const char* FileFolder(int32_t n);

  const SGuideText* m_pMessages;
  const SGuideName* m_pItemNames;
  const SGuideText* m_pItemTexts;

 private:
  CDmsFile m_aFile[eFileCount];

  CGuideRes(const CGuideRes&) = delete;
  CGuideRes& operator=(const CGuideRes&) = delete;
};

#endif
