// The layout loader: directives act on the innermost open block; statements and any
// other word between directives are passed over.
#include <cstring>
#include <new>

#include "MissionRoomCore.h"
#include "ScriptControlFactory.h"
#include "ScriptData.h"
#include "ScriptReader.h"
#include "ScriptWindow.h"

namespace {

// An #ARRAY directive with more indexes than this makes no variables; the limit also sizes the
// arrays in Array().
constexpr int32_t kArrayMaxIndexes = 9;
// Bounds the product of the sizes, so 64 by 64 (4096 elements) passes and 64 by 65 (4160) is
// refused.
constexpr int64_t kArrayMaxElements = 4096;

// Reads the layout once, front to back, keeping the open blocks on a stack. Each handler takes its
// directive's words from the shared reader first and looks at the current window afterwards, so
// the reader stands in the same place whether or not the directive takes effect.
class CLayoutLoader {
 public:
  CLayoutLoader(CScriptReader& rd, CScriptWindow* pRoot, const SMissionServices& services)
      : m_rd(rd), m_Services(services), m_nTop(0), m_nIgnored(0) {
    // Slot 0 holds the root; #END never pops it. The other slots stay unset until Open writes
    // them, and m_nTop never points past the last one written.
    m_apStack[0] = pRoot;
  }
  void Run();

 private:
  // The window directives act on; none inside an ignored block.
  CScriptWindow* Current() const { return m_nIgnored ? 0 : m_apStack[m_nTop]; }
  void Word(char* pOut, int nSize = kScriptWordSize) {
    // When no token is left the word becomes empty, so callers always hold a terminated string.
    if (!m_rd.ReadToken(pOut, nSize)) pOut[0] = 0;
  }
  int32_t Int() {
    // Starts at 0, so a read that stores nothing yields 0.
    int32_t n = 0;
    m_rd.ReadInt(&n);
    return n;
  }
  // Opens the block of a control (none: an ignored block).
  void Open(CScriptWindow* pWnd);
  void TextData();
  void Array();
  void Image(bool bPlay);
  void Control(int32_t eKind, const char* pDirective);

  CScriptReader& m_rd;
  const SMissionServices& m_Services;
  // The root plus kMaxBlocks nested blocks; Open keeps m_nTop from passing the last slot.
  CScriptWindow* m_apStack[1 + CMissionRoomCore::kMaxBlocks];
  int m_nTop;
  // Depth of open blocks inside an ignored one, itself included; while it is not 0, m_nTop stands
  // still.
  int64_t m_nIgnored;
};

void CLayoutLoader::Open(CScriptWindow* pWnd) {
  // A block that can't be opened is counted instead of pushed, and so is every block nested in it,
  // so that each #END still meets its own opening. A failed window holding one button counts to 2,
  // and its two #END lines bring the count back to 0.
  if (!pWnd || m_nIgnored || m_nTop >= CMissionRoomCore::kMaxBlocks) {
    ++m_nIgnored;
    return;
  }
  m_apStack[++m_nTop] = pWnd;
}

// Collects quoted strings as lines until a directive, a 0 byte or another unquoted byte ends the
// list. The text is read through even when the entry could not be allocated or the block is
// ignored.
void CLayoutLoader::TextData() {
  char szName[kScriptNameSize];
  Word(szName, kScriptNameSize);
  CScriptTextData* pData = new (std::nothrow) CScriptTextData(szName);
  bool bKeep = true;
  for (;;) {
    const int32_t nAt = m_rd.Seek(0, 1);
    // The unsigned cast lets the comparison with 0xFF hold where plain char is signed.
    const unsigned char c = static_cast<unsigned char>(m_rd.ReadChar());
    if (c == 0) break;
    // This byte discards the whole entry, whereas a 0 byte between lines keeps what was gathered
    // so far.
    if (c == 0xFF) {
      bKeep = false;
      break;
    }
    if (IsScriptBlank(c)) continue;
    if (c == '#') {
      // Steps back onto the '#', so that Run reads the next directive whole.
      m_rd.Seek(nAt, 0);
      break;
    }
    if (c != '"') break;  // any other byte ends the directive and is dropped
    char szLine[kScriptWordSize];
    CScriptCut cut(szLine, kScriptWordSize);
    bool bClosed = false;
    for (;;) {
      const unsigned char d = static_cast<unsigned char>(m_rd.ReadChar());
      if (d == 0) break;
      if (d == 0xFF) {
        bKeep = false;
        break;
      }
      if (d == '"') {
        bClosed = true;
        break;
      }
      cut.Put(static_cast<char>(d));
    }
    if (!bKeep) break;
    // A line cut off before its closing quote drops the entry together with its earlier lines.
    if (!bClosed) {
      bKeep = false;
      break;
    }
    if (pData) pData->AddLine(szLine, cut.Length());
  }
  CScriptWindow* pWnd = Current();
  // The store takes the entry over; in the other cases it is still owned here and must be deleted.
  if (pData && bKeep && pWnd) pWnd->GetScriptData()->AddTextData(pData);
  else delete pData;
}

// Makes one variable per element, named by the array name and its indexes. For "#ARRAY 2 A 2 3 x
// y" these are A_0_0 = x and A_0_1 = y, then A_0_2, A_1_0, A_1_1 and A_1_2, all y, because the
// last value read fills the rest.
void CLayoutLoader::Array() {
  const int32_t nCount = Int();
  // Larger than a variable's name, so that an overlong name is seen and refused below instead of
  // being cut to fit.
  char szName[kScriptWordSize];
  Word(szName);
  if (nCount < 0 || nCount > kArrayMaxIndexes) return;
  int32_t anSize[kArrayMaxIndexes];
  bool bOk = true;
  // In 64 bits the product can't overflow: it is at most 4096 before each multiplication by a
  // 32-bit size.
  int64_t nElements = 1;
  size_t nNameLen = std::strlen(szName);
  for (int32_t i = 0; i < nCount; ++i) {
    anSize[i] = Int();
    // The first size below 1 still makes its index 0 (one element at least is made).
    if (i == 0 && anSize[i] < 1) anSize[i] = 1;
    if (anSize[i] < 1) bOk = false;
    // After a bad size the loop goes on only to read the remaining sizes.
    if (!bOk) continue;
    nElements *= anSize[i];
    if (nElements > kArrayMaxElements) bOk = false;
    char szDigits[12];
    // The highest index gives the longest element name: sizes 10 and 3 add the four bytes of
    // "_9_2". Checking that length once covers every element.
    ScriptFromInt(anSize[i] - 1, szDigits);
    nNameLen += 1 + std::strlen(szDigits);
  }
  if (!bOk || nNameLen > kScriptNameSize - 1) return;
  CScriptWindow* pWnd = Current();
  int32_t anIndex[kArrayMaxIndexes] = {0};
  char szValue[kScriptWordSize] = {0};
  bool bReading = true;
  // With no indexes nElements is still 1, and a single variable gets the bare name.
  for (int64_t n = 0; n < nElements; ++n) {
    if (bReading) {
      const int32_t nAt = m_rd.Seek(0, 1);
      char szWord[kScriptWordSize];
      if (!m_rd.ReadToken(szWord)) {
        bReading = false;
      } else if (szWord[0] == '#') {
        // The '#' belongs to the next directive, so it is given back and reading stops for good;
        // szValue keeps the last value, or stays empty if there was none.
        m_rd.Seek(nAt, 0);
        bReading = false;
      } else {
        std::memcpy(szValue, szWord, sizeof(szValue));
      }
    }
    char szElement[kScriptNameSize];
    CScriptCut cut(szElement, kScriptNameSize);
    cut.Put(szName, static_cast<int>(std::strlen(szName)));
    for (int32_t i = 0; i < nCount; ++i) {
      char szDigits[12];
      ScriptFromInt(anIndex[i], szDigits);
      cut.Put('_');
      cut.Put(szDigits, static_cast<int>(std::strlen(szDigits)));
    }
    // A failed allocation passes null, which AddVar refuses.
    if (pWnd) pWnd->GetScriptData()->AddVar(new (std::nothrow) CScriptVar(szElement, szValue));
    for (int32_t i = nCount - 1; i >= 0; --i) {  // the last index runs fastest
      if (++anIndex[i] < anSize[i]) break;
      anIndex[i] = 0;
    }
  }
}

void CLayoutLoader::Image(bool bPlay) {
  char szName[kScriptNameSize], szFolder[kScriptWordSize], szFile[kScriptWordSize];
  Word(szName, kScriptNameSize);
  Word(szFolder);
  Word(szFile);
  CScriptWindow* pWnd = Current();
  if (!pWnd) return;
  CScriptImage* pImage = new (std::nothrow) CScriptImage(szName);
  if (!pImage) return;
  // Until AddImage takes it, the image belongs to this method, hence the delete when loading
  // fails.
  if (!pImage->Load(m_Services.s_pMedia, szFolder, szFile, bPlay)) {
    delete pImage;
    return;
  }
  pWnd->GetScriptData()->AddImage(pImage);
}

// Values of each control directive after its name, in order: 'w' a word, 'n' a number,
// 'c' three numbers r g b that make one colour.
const char* ControlShape(int32_t eKind) {
  switch (eKind) {
    case eControlImageBox: return "wnnn";      // image x y level
    case eControlButton: return "wwnnn";       // folder file x y kind
    case eControlAniButton: return "wwwwwnnn"; // folder file1..4 x y kind
    case eControlCaption: return "nnwc";       // x y text colour
    case eControlTextBox: return "nnnnnwc";    // x y lines number lineheight word colour
    default: return "wnnnnnnwwnnwnnwnnw";      // the scroll's 18 values
  }
}

// Gathers the values by the kind's shape, words and numbers in separate lists, then makes the
// control and opens its block. A control that could not be made opens an ignored block, so its
// nested directives have no effect.
void CLayoutLoader::Control(int32_t eKind, const char* pDirective) {
  char szName[kScriptNameSize];
  Word(szName, kScriptNameSize);
  SScriptControlArgs args;
  std::memset(&args, 0, sizeof(args));
  args.s_eKind = eKind;
  const bool bAlpha = std::strcmp(pDirective, "#IMAGEBOXALPHA") == 0;
  const char* pShape = ControlShape(eKind);
  for (const char* p = pShape; *p; ++p) {
    if (*p == 'w') {
      Word(args.s_aszWord[args.s_nWords++]);
    } else if (*p == 'c') {
      // Three separate statements fix the reading order, which a single expression would leave
      // open. Only the low byte of each number counts: 255 128 0 gives 0x0080FF, with red lowest.
      const uint32_t r = static_cast<uint32_t>(Int()) & 0xFF;
      const uint32_t g = static_cast<uint32_t>(Int()) & 0xFF;
      const uint32_t b = static_cast<uint32_t>(Int()) & 0xFF;
      args.s_anNumber[args.s_nNumbers++] = static_cast<int32_t>(r | g << 8 | b << 16);
    } else if (eKind == eControlImageBox && args.s_nNumbers == 2 && !bAlpha) {
      args.s_anNumber[args.s_nNumbers++] = 100;  // #IMAGEBOX draws opaque
    } else {
      args.s_anNumber[args.s_nNumbers++] = Int();
    }
  }
  CScriptWindow* pWnd = Current();
  CScriptWindow* pMade = 0;
  // The depth is tested before making anything, since Open would ignore the block of a control
  // already made.
  if (pWnd && m_Services.s_pFactory && m_nTop < CMissionRoomCore::kMaxBlocks) {
    if (eKind == eControlImageBox)
      pMade = pWnd->CreateImageBox(*m_Services.s_pFactory, szName, args.s_aszWord[0], args.s_anNumber[0],
                                   args.s_anNumber[1], 0, args.s_anNumber[2]);
    else
      pMade = pWnd->CreateControl(*m_Services.s_pFactory, szName, args);
  }
  Open(pMade);
}

void CLayoutLoader::Run() {
  char szWord[kScriptWordSize];
  while (m_rd.ReadToken(szWord)) {
    if (szWord[0] != '#') continue;
    const char* w = szWord;
    // Taken before the directive runs, so for an opening directive this is the parent.
    CScriptWindow* pCur = Current();
    if (std::strcmp(w, "#TEXTDATA") == 0) {
      TextData();
    } else if (std::strcmp(w, "#VAR") == 0) {
      char szName[kScriptNameSize], szValue[kScriptWordSize];
      Word(szName, kScriptNameSize);
      Word(szValue);
      if (pCur) pCur->GetScriptData()->AddVar(new (std::nothrow) CScriptVar(szName, szValue));
    } else if (std::strcmp(w, "#ARRAY") == 0) {
      Array();
    } else if (std::strcmp(w, "#IMAGE") == 0) {
      Image(true);
    } else if (std::strcmp(w, "#IMAGE_NP") == 0) {
      Image(false);
    } else if (std::strcmp(w, "#PROC") == 0) {
      char szName[kScriptNameSize];
      Word(szName, kScriptNameSize);
      if (!pCur) continue;
      // The procedure's reader starts just after the name, on the layout's own text. The main
      // reader doesn't jump over the body; Run passes its statements by as ordinary words.
      CScriptReader* pReader = new (std::nothrow) CScriptReader(m_rd.GetText(), m_rd.GetLength(), m_rd.Seek(0, 1));
      if (!pReader) continue;
      pCur->GetScriptData()->AddProc(new (std::nothrow) CScriptProc(szName, pReader));
    } else if (std::strcmp(w, "#WINDOW") == 0) {
      char szName[kScriptNameSize];
      Word(szName, kScriptNameSize);
      const int32_t x = Int();
      const int32_t y = Int();
      CScriptWindow* pWnd = 0;
      if (pCur && m_nTop < CMissionRoomCore::kMaxBlocks) {
        pWnd = new (std::nothrow) CScriptWindow(pCur, szName, x, y);
        // Once AddChild has failed the pointer is dropped, and the window's block becomes an
        // ignored one.
        if (pWnd && !pCur->AddChild(pWnd)) pWnd = 0;
      }
      Open(pWnd);
    } else if (std::strcmp(w, "#IMAGEBOX") == 0 || std::strcmp(w, "#IMAGEBOXALPHA") == 0) {
      Control(eControlImageBox, w);
    } else if (std::strcmp(w, "#BUTTON") == 0) {
      Control(eControlButton, w);
    } else if (std::strcmp(w, "#ANIBUTTON") == 0) {
      Control(eControlAniButton, w);
    } else if (std::strcmp(w, "#CAPTION") == 0) {
      Control(eControlCaption, w);
    } else if (std::strcmp(w, "#TEXTBOX") == 0) {
      Control(eControlTextBox, w);
    } else if (std::strcmp(w, "#SCROLL") == 0) {
      Control(eControlScroll, w);
    } else if (std::strcmp(w, "#END") == 0) {
      // Ignored blocks are always the innermost, so they close before anything leaves the stack.
      if (m_nIgnored) --m_nIgnored;
      else if (m_nTop > 0) --m_nTop;  // a stray #END is ignored
    } else if (std::strcmp(w, "#SETWINDOW") == 0) {
      char szWhat[kScriptNameSize];
      Word(szWhat, kScriptNameSize);
      if (!pCur) continue;
      if (std::strcmp(szWhat, "SHOW") == 0) pCur->Show();
      else if (std::strcmp(szWhat, "HIDE") == 0) pCur->Hide();
      else if (std::strcmp(szWhat, "ACTIVE") == 0) pCur->Activate();
      else if (std::strcmp(szWhat, "INACTIVE") == 0) pCur->Deactivate();
    } else if (std::strcmp(w, "#SETDELAY") == 0) {
      char szName[kScriptWordSize];
      Word(szName);
      const int32_t n = Int();
      if (pCur) pCur->SetShowDelayByName(szName, n);
    } else if (std::strcmp(w, "#SETPROC") == 0) {
      char szName[kScriptWordSize];
      Word(szName);
      if (pCur) pCur->SetProcedure(szName);
    } else if (std::strcmp(w, "#SETDATA") == 0) {
      const int32_t i = Int();
      char szText[kScriptWordSize];
      Word(szText);
      if (pCur) pCur->SetDataText(i, szText);
    }
    // #DEBUG and any other word: nothing.
  }
}

}  // namespace

void CMissionRoomCore::Build() {
  // Without a root or a layout nothing is built. Reading starts where the layout reader stands;
  // nothing here rewinds it.
  if (!m_pRoot || !m_pLayout) return;
  CLayoutLoader loader(*m_pLayout, m_pRoot, m_Services);
  loader.Run();
}
