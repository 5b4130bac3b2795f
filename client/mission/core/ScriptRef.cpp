/*
 * Turns script text into windows, variables and values. ExpandScriptIndices hands each bracketed
 * term to EvalScriptTerm, which looks names up through FindScriptVar and ResolveScriptName. No
 * result is kept between calls, so each one reads the window tree as it is then.
 */
#include "ScriptRef.h"

#include <cstring>

#include "ScriptData.h"
#include "ScriptText.h"
#include "ScriptWindow.h"

CScriptWindow* ResolveScriptName(CScriptWindow* pWnd, const char* pName, char* pOut) {
  if (!pName) pName = "";
  const char* pDot = std::strrchr(pName, '.');
  ScriptCopy(pOut, kScriptNameSize, pDot ? pDot + 1 : pName);
  return pWnd ? pWnd->Find(pName) : 0;
}

CScriptVar* FindScriptVar(CScriptWindow* pWnd, const char* pName) {
  char szName[kScriptWordSize];
  CScriptWindow* pOwner = ResolveScriptName(pWnd, pName, szName);
  return pOwner ? pOwner->GetScriptData()->FindVar(szName) : 0;
}

void EvalScriptTerm(CScriptWindow* pWnd, const char* pText, char* pOut) {
  if (!pText) pText = "";
  // Only the first sign splits the term, and the right side is read as a number, not looked up:
  // with n = 4, "n+2+3" gives 6.
  const char* pSign = std::strpbrk(pText, "+-");
  if (!pSign) {
    const CScriptVar* pVar = FindScriptVar(pWnd, pText);
    ScriptCopy(pOut, kScriptWordSize, pVar ? pVar->GetValue() : pText);
    return;
  }
  char szLeft[kScriptWordSize];
  CScriptCut cut(szLeft, kScriptWordSize);
  cut.Put(pText, static_cast<int>(pSign - pText));
  const CScriptVar* pVar = FindScriptVar(pWnd, szLeft);
  const int32_t nLeft = ScriptToInt(pVar ? pVar->GetValue() : szLeft);
  const int32_t nRight = ScriptToInt(pSign + 1);
  ScriptFromInt(*pSign == '+' ? ScriptAdd(nLeft, nRight) : ScriptSub(nLeft, nRight), pOut);
}

void ExpandScriptIndices(CScriptWindow* pWnd, const char* pText, char* pOut) {
  if (!pText) pText = "";
  // Starting the cut empties pOut, so pText must not be the same buffer.
  CScriptCut out(pOut, kScriptWordSize);
  int aOpen[kScriptWordSize];  // output offsets of the open '['
  int nOpen = 0;
  for (const char* p = pText; *p; ++p) {
    if (*p == ']' && nOpen > 0) {
      // With i = 2, "a[i+1].x" has its '[' at offset 1; the term "i+1" becomes "3" and the output
      // goes on as "a3.x".
      const int nAt = aOpen[--nOpen];
      char szTerm[kScriptWordSize];
      ScriptCopy(szTerm, kScriptWordSize, out.Text() + nAt + 1);
      char szValue[kScriptWordSize];
      EvalScriptTerm(pWnd, szTerm, szValue);
      // The term was copied out before this, as its value is written over it.
      out.Truncate(nAt);
      out.Put(szValue, static_cast<int>(std::strlen(szValue)));
      continue;
    }
    if (*p == '[') {
      const int nBefore = out.Length();
      out.Put('[');
      // A '[' that did not fit opens nothing; the rest of the text is cut anyway.
      if (out.Length() > nBefore && nOpen < kScriptWordSize) aOpen[nOpen++] = nBefore;
      continue;
    }
    out.Put(*p);
  }
}
