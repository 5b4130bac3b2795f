// One script window's data store: text data, variables, images and procedures, each an
// ordered list that owns its entries (the first of a name is found). Created and deleted
// by its window; entries are never removed one by one. Main thread.
#ifndef Q7_MISSION_SCRIPTDATA_H
#define Q7_MISSION_SCRIPTDATA_H

#include <cstdint>
#include <vector>

#include "ScriptText.h"

class CScriptReader;
class IScriptAni;
class IScriptMedia;

// Named lines of text, line 1 first.
class CScriptTextData {
 public:
  explicit CScriptTextData(const char* pName);
  ~CScriptTextData();
  // Appends a copy of n bytes (cut to 255 at a character boundary).
  void AddLine(const char* pText, int32_t n);
  // Line n counted from 1, or none outside 1..count.
  const char* GetLine(int32_t n) const;
  int32_t GetCount() const { return m_nCount; }
  const char* GetName() const { return m_szName; }

 private:
  char m_szName[kScriptNameSize];
  int32_t m_nCount;
  std::vector<char*> m_Lines;
};

// A named text value (79 bytes at most).
class CScriptVar {
 public:
  CScriptVar(const char* pName, const char* pValue);
  const char* GetName() const { return m_szName; }
  const char* GetValue() const { return m_szValue; }
  void SetValue(const char* pText);

 private:
  char m_szName[kScriptNameSize];
  char m_szValue[kScriptNameSize];
};

// A named animation; owns it (released and deleted with the entry).
class CScriptImage {
 public:
  explicit CScriptImage(const char* pName);
  ~CScriptImage();
  // Loads folder + file through the media seam with the play flag; false when it fails.
  bool Load(IScriptMedia* pMedia, const char* pFolder, const char* pFile, bool bPlay);
  const char* GetName() const { return m_szName; }
  IScriptAni* GetAni() const { return m_pAni; }
  // Replaces the animation (the old one is the caller's).
  void SetAni(IScriptAni* pAni) { m_pAni = pAni; }
  bool IsPlaying() const { return m_bPlay != 0; }
  void Advance();
  void Draw(int32_t nX, int32_t nY, int32_t nLevel);
  void DrawFrame(int32_t nX, int32_t nY, int32_t nLevel, int32_t nFrame);
  void DrawFlip(int32_t nX, int32_t nY, int32_t nLevel, int32_t nFrame, bool bMirror);

 private:
  char m_szName[kScriptNameSize];
  IScriptAni* m_pAni;
  int32_t m_bPlay;
};

// A named procedure; owns its borrowing reader.
class CScriptProc {
 public:
  CScriptProc(const char* pName, CScriptReader* pReader);
  ~CScriptProc();
  const char* GetName() const { return m_szName; }
  CScriptReader* GetReader() const { return m_pReader; }

 private:
  char m_szName[kScriptNameSize];
  CScriptReader* m_pReader;
};

class CScriptData {
 public:
  CScriptData();
  ~CScriptData();
  CScriptData(const CScriptData&) = delete;
  CScriptData& operator=(const CScriptData&) = delete;

  // The store takes the entry (deletes it on a full list or without memory: false).
  bool AddTextData(CScriptTextData* p);
  bool AddVar(CScriptVar* p);
  bool AddImage(CScriptImage* p);
  bool AddProc(CScriptProc* p);
  CScriptTextData* FindTextData(const char* pName) const;
  CScriptVar* FindVar(const char* pName) const;
  CScriptImage* FindImage(const char* pName) const;
  CScriptProc* FindProc(const char* pName) const;
  int32_t GetVarCount() const { return static_cast<int32_t>(m_Vars.size()); }
  void AdvanceImages();

 private:
  std::vector<CScriptTextData*> m_TextData;
  std::vector<CScriptVar*> m_Vars;
  std::vector<CScriptImage*> m_Images;
  std::vector<CScriptProc*> m_Procs;
};

#endif
