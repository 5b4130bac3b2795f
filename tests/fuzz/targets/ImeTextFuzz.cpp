// Fuzz target of the text fields' handling of what an IME hands over: the input is a
// candidate list block for the chat input, and also (first two bytes: caret and limit,
// the rest split in half) a control text and a composition merged by the edit box, and a
// stream of typed bytes and composition updates. Asserts: no sanitizer report; answers
// stay inside their buffers; a text that is cut ends between two characters; the caret
// stays on a character boundary inside the text and the text under its limit.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "DbcsText.h"
#include "EditBoxCore.h"
#include "ImeInputCore.h"

namespace {

const int32_t kCodePage = 949;

void CheckCandidates(const uint8_t* pData, size_t nSize) {
  CImeInputCore in(kCodePage);
  in.SetCandidates(pData, static_cast<uint32_t>(nSize));
  in.PageCandidates(CImeInputCore::kPage);
  const int32_t n = DbcsText::Length(in.GetCandidateText(), CImeInputCore::kCandBytes);
  if (n >= CImeInputCore::kCandBytes || in.GetFirstCandidate() > in.GetCandidateCount()) std::abort();
}

void CheckMerge(const uint8_t* pData, size_t nSize) {
  if (nSize < 2) return;
  const int32_t nCaret = pData[0], nLimit = pData[1];
  const char* pRest = reinterpret_cast<const char*>(pData + 2);
  const int32_t nRest = static_cast<int32_t>(nSize - 2), nText = nRest / 2;
  for (int32_t nLanguage : {0, 1}) {
    CEditBoxCore core;
    core.Reset();
    core.SetActive(1);
    core.SetLanguage(nLanguage);
    core.SetLimit(nLimit);
    core.StartComposition();
    const uint32_t clauses[2] = {0, 2};
    const SEditComposition comp = {pRest + nText, nRest - nText, clauses, 2};
    char out[CEditBoxCore::kBytes + 16];
    memset(out, 0x5A, sizeof(out));
    core.BuildText(pRest, nText, nCaret, core.MergesComposition() ? &comp : nullptr, out, CEditBoxCore::kBytes,
                   kCodePage);
    const int32_t n = DbcsText::Length(out, CEditBoxCore::kBytes);
    if (n >= CEditBoxCore::kBytes || out[CEditBoxCore::kBytes] != 0x5A) std::abort();
    if (core.GetCompStart() > core.GetCompEnd() || core.GetCompEnd() >= CEditBoxCore::kBytes) std::abort();
    if (core.IsComposing()) continue;
    // Not merged: a prefix of the text, under the limit, cut between two characters.
    if (n > nLimit || memcmp(out, pRest, static_cast<size_t>(n)) != 0) std::abort();
    if (!memchr(pRest, 0, static_cast<size_t>(nText)) && DbcsText::Floor(pRest, nText, n, kCodePage) != n) std::abort();
  }
}

void CheckTyping(const uint8_t* pData, size_t nSize) {
  CImeInputCore in(kCodePage);
  in.SetLimit(nSize ? pData[0] % 40 : 0);
  for (size_t i = 1; i < nSize; ++i) {
    const uint8_t b = pData[i];
    switch (b % 8) {
      case 0: in.Left(); break;
      case 1: in.Right(); break;
      case 2: in.Delete(); break;
      case 3: if (in.CanCompose()) in.CompositionUpdate(reinterpret_cast<const char*>(pData + i), static_cast<int32_t>(nSize - i > 3 ? 3 : nSize - i)); break;
      case 4: in.CompositionResult(reinterpret_cast<const char*>(pData + i), static_cast<int32_t>(nSize - i > 5 ? 5 : nSize - i)); break;
      default: in.Char(b); break;
    }
    if (in.GetLength() > in.GetLimit() || in.GetCaret() < 0 || in.GetCaret() > in.GetLength()) std::abort();
    if (!in.IsComposing() && DbcsText::Floor(in.GetRaw(), in.GetLength(), in.GetCaret(), kCodePage) != in.GetCaret())
      std::abort();
  }
  char out[CImeInputCore::kTextBytes];
  in.GetText(out, sizeof(out));
  if (DbcsText::Length(out, sizeof(out)) > in.GetLimit()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
  CheckCandidates(pData, nSize);
  CheckMerge(pData, nSize);
  CheckTyping(pData, nSize);
  return 0;
}
