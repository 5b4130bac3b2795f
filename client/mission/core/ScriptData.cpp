/*
 * Implements a window's named entries and the lists that own them. All four lists share Append,
 * which takes ownership even when it fails, and FindIn, which searches in order of adding. An
 * image entry passes advancing and drawing on to its animation and does nothing without one.
 * Deleting the store deletes its entries, and with them their lines, animations and readers.
 */
#include "ScriptData.h"

#include <cstring>
#include <new>

#include "ScriptMedia.h"
#include "ScriptReader.h"

namespace {

template <class T>
bool Append(std::vector<T*>& v, T* p) {
  // Null is refused, so callers can pass the result of a nothrow new directly.
  if (!p) return false;
  try {
    v.push_back(p);
  } catch (const std::bad_alloc&) {
    // The caller has given the entry up, so it is deleted here when the list can't grow.
    delete p;
    return false;
  }
  return true;
}

template <class T>
T* FindIn(const std::vector<T*>& v, const char* pName) {
  if (!pName) return 0;
  for (T* p : v)
    if (std::strcmp(p->GetName(), pName) == 0) return p;
  return 0;
}

}  // namespace

CScriptTextData::CScriptTextData(const char* pName) : m_nCount(0) {
  ScriptCopy(m_szName, kScriptNameSize, pName);
}

CScriptTextData::~CScriptTextData() {
  for (char* p : m_Lines) delete[] p;
}

void CScriptTextData::AddLine(const char* pText, int32_t n) {
  char* pLine = new (std::nothrow) char[kScriptWordSize];
  if (!pLine) return;
  CScriptCut cut(pLine, kScriptWordSize);
  // Null text or a length below 1 puts nothing in, yet the line still takes a number.
  if (pText && n > 0) cut.Put(pText, n);
  try {
    m_Lines.push_back(pLine);
  } catch (const std::bad_alloc&) {
    delete[] pLine;
    return;
  }
  // Counted only after the push, so m_nCount always matches the list and GetLine can rely on it.
  ++m_nCount;
}

const char* CScriptTextData::GetLine(int32_t n) const {
  // With three lines, 1 to 3 map to slots 0 to 2; 0 and 4 give none.
  return n >= 1 && n <= m_nCount ? m_Lines[static_cast<size_t>(n - 1)] : 0;
}

CScriptVar::CScriptVar(const char* pName, const char* pValue) {
  ScriptCopy(m_szName, kScriptNameSize, pName);
  // The value gets a name-sized buffer, smaller than the loader's words, so long values are cut.
  ScriptCopy(m_szValue, kScriptNameSize, pValue);
}

void CScriptVar::SetValue(const char* pText) { ScriptCopy(m_szValue, kScriptNameSize, pText); }

CScriptImage::CScriptImage(const char* pName) : m_pAni(0), m_bPlay(1) {
  ScriptCopy(m_szName, kScriptNameSize, pName);
}

CScriptImage::~CScriptImage() {
  if (m_pAni) {
    m_pAni->Release();
    delete m_pAni;
  }
}

bool CScriptImage::Load(IScriptMedia* pMedia, const char* pFolder, const char* pFile, bool bPlay) {
  // The play flag changes even if the load then fails.
  m_bPlay = bPlay ? 1 : 0;
  if (!pMedia) return false;
  IScriptAni* pAni = pMedia->LoadAni(pFolder, pFile);
  if (!pAni) return false;
  // The old animation goes only once the new one has loaded, so a failed load leaves the entry
  // drawable.
  if (m_pAni) {
    m_pAni->Release();
    delete m_pAni;
  }
  m_pAni = pAni;
  return true;
}

void CScriptImage::Advance() {
  if (m_bPlay && m_pAni) m_pAni->Advance();
}

void CScriptImage::Draw(int32_t nX, int32_t nY, int32_t nLevel) {
  if (!m_pAni) return;
  // Level 100 takes the plain draw; any other value, 0 included, goes through the blend.
  if (nLevel == 100) m_pAni->Draw(nX, nY);
  else m_pAni->DrawBlend(nX, nY, 1, nLevel);
}

void CScriptImage::DrawFrame(int32_t nX, int32_t nY, int32_t nLevel, int32_t nFrame) {
  if (!m_pAni) return;
  // -1 keeps the current frame. A frame set here stays in the animation, so it also affects other
  // users of this image.
  if (nFrame != -1) m_pAni->SetFrame(nFrame);
  Draw(nX, nY, nLevel);
}

void CScriptImage::DrawFlip(int32_t nX, int32_t nY, int32_t nLevel, int32_t nFrame, bool bMirror) {
  if (!m_pAni) return;
  if (nFrame != -1) m_pAni->SetFrame(nFrame);
  if (nLevel == 100) m_pAni->DrawFlip(nX, nY, bMirror);
  else m_pAni->DrawFlipBlend(nX, nY, bMirror, 1, nLevel);
}

CScriptProc::CScriptProc(const char* pName, CScriptReader* pReader) : m_pReader(pReader) {
  ScriptCopy(m_szName, kScriptNameSize, pName);
}

CScriptProc::~CScriptProc() {
  if (m_pReader) {
    // Release must come first, while the reader still exists.
    m_pReader->Release();
    delete m_pReader;
  }
}

CScriptData::CScriptData() {}

CScriptData::~CScriptData() {
  for (CScriptTextData* p : m_TextData) delete p;
  for (CScriptVar* p : m_Vars) delete p;
  for (CScriptImage* p : m_Images) delete p;
  for (CScriptProc* p : m_Procs) delete p;
}

bool CScriptData::AddTextData(CScriptTextData* p) { return Append(m_TextData, p); }
bool CScriptData::AddVar(CScriptVar* p) { return Append(m_Vars, p); }
bool CScriptData::AddImage(CScriptImage* p) { return Append(m_Images, p); }
bool CScriptData::AddProc(CScriptProc* p) { return Append(m_Procs, p); }
CScriptTextData* CScriptData::FindTextData(const char* pName) const { return FindIn(m_TextData, pName); }
CScriptVar* CScriptData::FindVar(const char* pName) const { return FindIn(m_Vars, pName); }
CScriptImage* CScriptData::FindImage(const char* pName) const { return FindIn(m_Images, pName); }
CScriptProc* CScriptData::FindProc(const char* pName) const { return FindIn(m_Procs, pName); }

void CScriptData::AdvanceImages() {
  // Images loaded without the play flag stand still here, as Advance tests it.
  for (CScriptImage* p : m_Images) p->Advance();
}
