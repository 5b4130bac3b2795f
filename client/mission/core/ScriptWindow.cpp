/*
 * Builds and tears down a tree of script windows, resolves dotted paths in it and turns by-name
 * requests into direct changes or queued messages. Find is the hub: the by-name operations and
 * SetProcedure all start from the window it yields. Showing or activating by name only posts to
 * the target; Show, Hide, Activate and Deactivate change the flag and pass the request on to the
 * children as messages, so it travels down the tree one level at a time. The creators pack their
 * values into one argument record and end in CreateControl, where the factory makes the window and
 * AddChild takes ownership.
 */
#include "ScriptWindow.h"

#include <cstring>
#include <new>

#include "ScriptControlFactory.h"
#include "ScriptData.h"
#include "ScriptReader.h"

// Takes the root and the starting flags from the parent; without a parent the window is its own
// root with flags 0. The parent's child list is not touched here, so the window belongs to the
// tree only after AddChild.
CScriptWindow::CScriptWindow(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY)
    : m_pRoot(pParent ? pParent->m_pRoot : this), m_pParent(pParent), m_ptPos{nX, nY},
      m_nFlags(pParent ? pParent->m_nFlags : 0), m_nLayer(0), m_nShowDelay(0), m_nShownTicks(0),
      m_bHover(0), m_bMoving(0), m_ptMoveFrom{0, 0}, m_ptMoveTo{0, 0}, m_dMoveSpeed(0), m_dVelX(0),
      m_dVelY(0), m_dAccX(0), m_dAccY(0), m_nMoveTicks(0), m_nMoveTick(0), m_pProc(0), m_nProcPos(0),
      m_nSleep(0), m_nIfDepth(0), m_pData(new CScriptData), m_CurMsg{0, 0, 0, 0, 0}, m_pOwner(0),
      m_nLoops(0), m_nStepWords(0), m_bBudgetLogged(0), m_nDropped(0), m_nKind(-1) {
  ScriptCopy(m_szName, kScriptNameSize, pName);
  m_szProc[0] = 0;
  // The slots must be null before first use, because SetDataText and the destructor call delete[]
  // on whatever they hold.
  for (int i = 0; i < kDataTexts; ++i) m_pszData[i] = 0;
  std::memset(m_aLoop, 0, sizeof(m_aLoop));
  // Queued rather than handled here, so a procedure set after construction can still meet this
  // message.
  PostMessage(this, SM_CREATE, 0, 0);
}

// Deletes the whole subtree, since each child does the same in turn. m_pProc is left alone: its
// reader is borrowed from a procedure in some window's data store.
CScriptWindow::~CScriptWindow() {
  m_Messages.clear();
  for (int i = 0; i < kDataTexts; ++i) delete[] m_pszData[i];
  for (CScriptWindow* p : m_Children) delete p;
  m_Children.clear();
  delete m_pData;
}

// The empty bodies let the interpreter call a control operation on whatever window a path yields,
// without asking for its kind first.
void CScriptWindow::SetTextColor(uint32_t) {}
void CScriptWindow::SetFrame(int32_t) {}
void CScriptWindow::SetButton(int32_t) {}
void CScriptWindow::DisableButton() {}
void CScriptWindow::EnableButton() {}
void CScriptWindow::SetMirror(int32_t) {}
void CScriptWindow::SetImage(const char*) {}
void CScriptWindow::SetText(const char*) {}
void CScriptWindow::SetTextData(CScriptTextData*) {}
void CScriptWindow::ResetBar() {}

// Ownership passes with the call: after a failed append the window is already deleted, so the
// caller must not use the pointer again.
bool CScriptWindow::AddChild(CScriptWindow* pWnd) {
  if (!pWnd) return false;
  try {
    m_Children.push_back(pWnd);
  } catch (const std::bad_alloc&) {
    delete pWnd;
    return false;
  }
  return true;
}

// Looks at direct children only. The entry leaves the list before the delete, so the list does not
// hold a dead pointer while the destructor runs.
bool CScriptWindow::RemoveChild(CScriptWindow* pWnd) {
  for (size_t n = 0; n < m_Children.size(); ++n) {
    if (m_Children[n] == pWnd) {
      m_Children.erase(m_Children.begin() + static_cast<std::ptrdiff_t>(n));
      delete pWnd;
      return true;
    }
  }
  return false;
}

void CScriptWindow::SetPos(int32_t nX, int32_t nY) {
  m_ptPos.s_nX = nX;
  m_ptPos.s_nY = nY;
}

// Sums the positions up to, but not including, the root, whose own position does not count. A
// window at (10, 20) in a child of the root at (100, 50) gives (110, 70).
CScriptWindow::SPoint CScriptWindow::GetScreenPos() const {
  SPoint pt{0, 0};
  for (const CScriptWindow* p = this; p && p->m_pParent; p = p->m_pParent) {
    pt.s_nX = ScriptAdd(pt.s_nX, p->m_ptPos.s_nX);
    pt.s_nY = ScriptAdd(pt.s_nY, p->m_ptPos.s_nY);
  }
  return pt;
}

// Without a leading dot the search starts at the root; "." is this window, "..A" a child A of the
// parent. An empty or null path gives the root.
CScriptWindow* CScriptWindow::Find(const char* pPath) {
  if (!pPath) pPath = "";
  // Paths hold at most 255 bytes; the rest is not looked at.
  const char* pEnd = pPath + ::strnlen(pPath, kScriptWordSize - 1);
  CScriptWindow* pWnd = this;
  const char* p = pPath;
  if (p == pEnd || *p != '.') {
    pWnd = m_pRoot;  // absolute: as if "." stood in front, on the root
  } else {
    ++p;  // the first dot is the searching window
    while (p < pEnd && *p == '.') {
      pWnd = pWnd->m_pParent;
      if (!pWnd) return 0;
      ++p;
    }
  }
  // p is on the first component of the rest, which names a child of pWnd.
  for (;;) {
    const char* pDot = static_cast<const char*>(std::memchr(p, '.', static_cast<size_t>(pEnd - p)));
    const char* pCompEnd = pDot ? pDot : pEnd;
    const size_t nLen = static_cast<size_t>(pCompEnd - p);
    // Nothing follows the last dot, so "A." gives A and ".." gives the parent.
    if (nLen == 0) return pWnd;
    CScriptWindow* pChild = 0;
    // The comparison is exact, and among children of the same name the first one added wins.
    for (CScriptWindow* c : pWnd->m_Children) {
      if (std::strlen(c->m_szName) == nLen && std::memcmp(c->m_szName, p, nLen) == 0) {
        pChild = c;
        break;
      }
    }
    // An unmatched name ends the search at the window reached. So "A.run" yields A when A has no
    // child "run", which lets SetProcedure use the last part as a procedure name.
    if (!pChild) return pWnd;
    if (!pDot) return pChild;
    // The rest begins with its dot on the child: further dots climb from there.
    pWnd = pChild;
    p = pDot + 1;
    // In "A..B" the second dot climbs from A to its parent, so B is looked up beside A.
    while (p < pEnd && *p == '.') {
      pWnd = pWnd->m_pParent;
      if (!pWnd) return 0;
      ++p;
    }
  }
}

int32_t CScriptWindow::GetFlagsByName(const char* pPath) {
  CScriptWindow* p = Find(pPath);
  return p ? static_cast<int32_t>(p->m_nFlags) : -1;
}

// Replaces the whole flag word at once and tells no children, unlike Show or Activate.
bool CScriptWindow::SetFlagsByName(const char* pPath, uint32_t nFlags) {
  CScriptWindow* p = Find(pPath);
  if (!p) return false;
  p->m_nFlags = nFlags;
  return true;
}

// True means that the path led to a window; whether the queue took the message is not reported.
bool CScriptWindow::PostMessageByName(const char* pPath, int32_t nId, int32_t nP1, int32_t nP2) {
  CScriptWindow* p = Find(pPath);
  if (!p) return false;
  p->PostMessage(p, nId, nP1, nP2);
  return true;
}

bool CScriptWindow::ShowByName(const char* pPath) { return PostMessageByName(pPath, SM_SET_SHOW, 0, 0); }
bool CScriptWindow::HideByName(const char* pPath) { return PostMessageByName(pPath, SM_SET_HIDE, 0, 0); }
bool CScriptWindow::ActivateByName(const char* pPath) { return PostMessageByName(pPath, SM_SET_ACTIVE, 0, 0); }
bool CScriptWindow::DeactivateByName(const char* pPath) {
  return PostMessageByName(pPath, SM_SET_INACTIVE, 0, 0);
}

bool CScriptWindow::MoveWindowByName(const char* pPath, int32_t nX, int32_t nY, int32_t nIgnored,
                                     int32_t nTicks) {
  CScriptWindow* p = Find(pPath);
  if (!p) return false;
  p->MoveWindow(nX, nY, nIgnored, nTicks);
  return true;
}

bool CScriptWindow::SetShowDelayByName(const char* pPath, int32_t nSteps) {
  CScriptWindow* p = Find(pPath);
  if (!p) return false;
  p->m_nShowDelay = nSteps;
  return true;
}

void CScriptWindow::Show() {
  m_nFlags |= eFlagVisible;
  PostToChildren(SM_SET_SHOW, 0, 0);
}
void CScriptWindow::Hide() {
  // Clears this one bit and keeps the others: flags 3 become 1, hidden but still active.
  m_nFlags &= ~static_cast<uint32_t>(eFlagVisible);
  PostToChildren(SM_SET_HIDE, 0, 0);
}
void CScriptWindow::Activate() {
  m_nFlags |= eFlagActive;
  PostToChildren(SM_SET_ACTIVE, 0, 0);
}
void CScriptWindow::Deactivate() {
  m_nFlags &= ~static_cast<uint32_t>(eFlagActive);
  PostToChildren(SM_SET_INACTIVE, 0, 0);
}

void CScriptWindow::SetDataText(int32_t i, const char* pText) {
  if (i < 0 || i >= kDataTexts || !pText) return;
  const size_t n = std::strlen(pText);
  // The copy is made before the old text is freed, so the old text survives a failed allocation
  // and pText may even be the stored text itself.
  char* pCopy = new (std::nothrow) char[n + 1];
  if (!pCopy) return;
  std::memcpy(pCopy, pText, n + 1);
  delete[] m_pszData[i];
  m_pszData[i] = pCopy;
}

const char* CScriptWindow::GetDataText(int32_t i) const {
  return i >= 0 && i < kDataTexts ? m_pszData[i] : 0;
}

// Clears the run state first, so a name that leads nowhere leaves the window without a procedure,
// and Execute then returns at once. For "A.run", Find stops at A and the text after the last dot,
// "run", is looked up in A's store.
void CScriptWindow::SetProcedure(const char* pName) {
  ScriptCopy(m_szProc, kScriptNameSize, pName);
  m_pProc = 0;
  m_nProcPos = 0;
  m_nIfDepth = 0;
  m_nLoops = 0;
  const char* pDot = std::strrchr(pName ? pName : "", '.');
  CScriptWindow* pOwner = Find(pName);
  if (!pOwner) return;
  char szProc[kScriptNameSize];
  ScriptCopy(szProc, kScriptNameSize, pDot ? pDot + 1 : pName);
  CScriptProc* pProc = pOwner->m_pData->FindProc(szProc);
  if (!pProc || !pProc->GetReader()) return;
  m_pProc = pProc->GetReader();
  m_nProcPos = m_pProc->GetStart();
}

CScriptWindow* CScriptWindow::CreateImageBox(IScriptControlFactory& f, const char* pName,
                                             const char* pImage, int32_t nX, int32_t nY,
                                             int32_t nFlag, int32_t nLevel) {
  SScriptControlArgs args;
  std::memset(&args, 0, sizeof(args));
  args.s_eKind = eControlImageBox;
  args.s_nWords = 1;
  ScriptCopy(args.s_aszWord[0], kScriptNameSize, pImage);
  args.s_nNumbers = 4;
  args.s_anNumber[0] = nX;
  args.s_anNumber[1] = nY;
  args.s_anNumber[2] = nFlag;
  args.s_anNumber[3] = nLevel;
  return CreateControl(f, pName, args);
}

namespace {

// Values of a creator, collected in the directive's order.
class CArgs {
 public:
  explicit CArgs(int32_t eKind) {
    std::memset(&m_Args, 0, sizeof(m_Args));
    m_Args.s_eKind = eKind;
  }
  CArgs& W(const char* p) {
    // Words past the record's limit are dropped without notice; N does the same for numbers.
    if (m_Args.s_nWords < SScriptControlArgs::kMaxWords) ScriptCopy(m_Args.s_aszWord[m_Args.s_nWords++], kScriptWordSize, p);
    return *this;
  }
  CArgs& N(int32_t n) {
    if (m_Args.s_nNumbers < SScriptControlArgs::kMaxNumbers) m_Args.s_anNumber[m_Args.s_nNumbers++] = n;
    return *this;
  }
  const SScriptControlArgs& Get() const { return m_Args; }

 private:
  SScriptControlArgs m_Args;
};

}  // namespace

CScriptWindow* CScriptWindow::CreateButton(IScriptControlFactory& f, const char* pName, const char* pFolder,
                                           const char* pFile, int32_t nX, int32_t nY, int32_t nKind) {
  // The temporary CArgs lives until the full call ends, so the reference from Get() stays valid
  // inside CreateControl.
  return CreateControl(f, pName, CArgs(eControlButton).W(pFolder).W(pFile).N(nX).N(nY).N(nKind).Get());
}

CScriptWindow* CScriptWindow::CreateAniButton(IScriptControlFactory& f, const char* pName, const char* pFolder,
                                              const char* const apFile[4], int32_t nX, int32_t nY, int32_t nKind) {
  CArgs args(eControlAniButton);
  args.W(pFolder);
  for (int i = 0; i < 4; ++i) args.W(apFile[i]);
  return CreateControl(f, pName, args.N(nX).N(nY).N(nKind).Get());
}

CScriptWindow* CScriptWindow::CreateCaption(IScriptControlFactory& f, const char* pName, int32_t nX, int32_t nY,
                                            const char* pText, uint32_t nColour) {
  // Words and numbers fill separate arrays, so only the order within each sort matters.
  return CreateControl(f, pName, CArgs(eControlCaption).N(nX).N(nY).W(pText).N(static_cast<int32_t>(nColour)).Get());
}

CScriptWindow* CScriptWindow::CreateTextBox(IScriptControlFactory& f, const char* pName, int32_t nX, int32_t nY,
                                            int32_t nLines, int32_t nNumber, int32_t nLineHeight, const char* pWord,
                                            uint32_t nColour) {
  return CreateControl(f, pName, CArgs(eControlTextBox).N(nX).N(nY).N(nLines).N(nNumber).N(nLineHeight).W(pWord)
                                     .N(static_cast<int32_t>(nColour)).Get());
}

CScriptWindow* CScriptWindow::CreateScroll(IScriptControlFactory& f, const char* pName, const SScriptControlArgs& args) {
  SScriptControlArgs copy = args;
  copy.s_eKind = eControlScroll;
  return CreateControl(f, pName, copy);
}

CScriptWindow* CScriptWindow::CreateControl(IScriptControlFactory& f, const char* pName,
                                            const SScriptControlArgs& args) {
  CScriptWindow* pWnd = f.MakeControl(this, pName, args);
  // AddChild has already deleted the window if it fails, so returning null leaks nothing. On
  // success the tree owns the window and the caller only borrows it.
  if (!pWnd || !AddChild(pWnd)) return 0;
  return pWnd;
}
