// The statement interpreter: one run of a window's procedure for one message taken.
#include <cstring>

#include "MissionRoomCore.h"
#include "ScriptData.h"
#include "ScriptReader.h"
#include "ScriptRef.h"
#include "ScriptWindow.h"

namespace {

// One run's state: the reader, the IF depth and the open loops.
struct SRun {
  // Supplies the store for GET_MESSAGE and the room for the game statements; other names and paths
  // resolve from s_pWnd.
  CScriptWindow* s_pRoot;
  CScriptWindow* s_pWnd;
  CScriptReader* s_pReader;
  // Depth and loops are working copies. Only SLEEP writes them back, so a run that ends unsaved
  // leaves the window's stored state as it was.
  int32_t s_nDepth;
  int32_t s_nLoops;
  CScriptWindow::SLoop s_aLoop[CScriptWindow::kMaxLoops];
};

// Operand readers. A missing word reads as the empty text.
void Word(SRun& r, char* pOut, int nSize = kScriptWordSize) {
  if (!r.s_pReader->ReadToken(pOut, nSize)) pOut[0] = 0;
}
// pOut must hold kScriptWordSize bytes, as the expanded text may use the full word size.
void Text(SRun& r, char* pOut) {
  char szWord[kScriptWordSize];
  Word(r, szWord);
  ExpandScriptIndices(r.s_pWnd, szWord, pOut);
}
// Words read only as numbers hold 79 bytes, like names.
int32_t Number(SRun& r) {
  // Expands indices but looks up no variable, so a bare variable name is converted as text; Value
  // is the reader that does the lookup.
  char szWord[kScriptNameSize];
  Word(r, szWord, kScriptNameSize);
  char szText[kScriptWordSize];
  ExpandScriptIndices(r.s_pWnd, szWord, szText);
  return ScriptToInt(szText);
}
// Reads a plain integer with no index expansion, and gives 0 when the reader stores nothing.
int32_t Count(SRun& r) {
  int32_t n = 0;
  r.s_pReader->ReadInt(&n);
  return n;
}
// A value: a variable's value, else its own text after the last dot, as a number.
int32_t Value(SRun& r) {
  char szText[kScriptWordSize];
  Text(r, szText);
  char szName[kScriptWordSize];
  // A variable found by the name wins over the literal. With no such variable, "12" is converted
  // as it stands and "A.7" is cut to "7".
  CScriptWindow* pOwner = ResolveScriptName(r.s_pWnd, szText, szName);
  const CScriptVar* pVar = pOwner ? pOwner->GetScriptData()->FindVar(szName) : 0;
  if (pVar) return ScriptToInt(pVar->GetValue());
  const char* pDot = std::strrchr(szText, '.');
  return ScriptToInt(pDot ? pDot + 1 : szText);
}
CScriptVar* Variable(SRun& r) {
  char szText[kScriptWordSize];
  Text(r, szText);
  // Null when no variable has this name; each statement decides whether that is ignored or ends
  // the run.
  return FindScriptVar(r.s_pWnd, szText);
}
CScriptWindow* Path(SRun& r) {
  char szText[kScriptWordSize];
  Text(r, szText);
  return r.s_pWnd->Find(szText);
}
// Like Path but takes the word as written, without index expansion; SETPOS and SEND_MESSAGE_CHILD
// use it.
CScriptWindow* PathWord(SRun& r) {
  char szWord[kScriptWordSize];
  Word(r, szWord);
  return r.s_pWnd->Find(szWord);
}
void StoreInt(CScriptVar* pVar, int32_t n) {
  if (!pVar) return;
  // Twelve bytes fit the longest value, "-2147483648", with its terminator.
  char sz[12];
  ScriptFromInt(n, sz);
  pVar->SetValue(sz);
}

// Equality compares text while the ordering operators compare integers, so "01" and "1" are not
// equal under "==". An unknown operator counts as true, and the IF branch then runs.
bool Compare(const char* pLeft, const char* pOp, const char* pRight) {
  if (std::strcmp(pOp, "==") == 0) return std::strcmp(pLeft, pRight) == 0;
  if (std::strcmp(pOp, "!=") == 0) return std::strcmp(pLeft, pRight) != 0;
  const int32_t a = ScriptToInt(pLeft);
  const int32_t b = ScriptToInt(pRight);
  if (std::strcmp(pOp, ">=") == 0) return a >= b;
  if (std::strcmp(pOp, "<=") == 0) return a <= b;
  if (std::strcmp(pOp, ">") == 0) return a > b;
  if (std::strcmp(pOp, "<") == 0) return a < b;
  return true;
}

// eEndTrue and eEndFalse make Execute return that value without saving its place; eGoOn reads the
// next statement.
enum EStep { eGoOn, eEndTrue, eEndFalse };

// The arithmetic statements: a missing variable or a zero divisor ends the run unsaved.
EStep Arith(SRun& r, char cOp) {
  // The target comes first and is not itself an operand: "ADD V 3 4" stores 7 in V, and adding to
  // V takes "ADD V V 1".
  CScriptVar* pVar = Variable(r);
  const int32_t a = Value(r);
  const int32_t b = Value(r);
  if (!pVar) return eEndTrue;
  int32_t n = 0;
  switch (cOp) {
    case '+': n = ScriptAdd(a, b); break;
    case '-': n = ScriptSub(a, b); break;
    case '*': n = ScriptMul(a, b); break;
    case '/':
      if (b == 0) return eEndTrue;
      n = ScriptDiv(a, b);
      break;
    default:
      if (b == 0) return eEndTrue;
      n = ScriptMod(a, b);
      break;
  }
  StoreInt(pVar, n);
  return eGoOn;
}

// Declared early because Execute calls it before the handlers it relies on are defined.
EStep Step(SRun& r, const char* pWord);

}  // namespace

// Called once per statement word, so operands and skipped branches cost nothing. The window's own
// limit is tested first, so a window that has used it up takes no more from the room's frame
// budget.
bool CScriptWindow::RunBudgetSpent() {
  CMissionRoomCore* pRoom = GetOwner();
  if (m_nStepWords >= (pRoom ? pRoom->GetWordBudget() : kWordsPerStep)) {
    if (!m_bBudgetLogged) {
      m_bBudgetLogged = 1;
      if (pRoom) pRoom->ReportBound("CScriptWindow::Execute", eMissionWordBudget);
    }
    return true;
  }
  // The window's own budget sits inside the room's budget for the whole frame.
  if (pRoom && !pRoom->TakeFrameWord()) return true;
  ++m_nStepWords;
  return false;
}

// Runs from the saved position until a statement ends the run. A true return through the end of
// the text or eEndTrue saves nothing, so the next message starts from the same position again; "#"
// and RET rewind to the start, and SLEEP stores the place to resume.
bool CScriptWindow::Execute(CScriptWindow* pRoot, CScriptWindow* pWnd) {
  CScriptReader* pReader = pWnd->m_pProc;
  if (!pReader) return true;
  SRun r;
  r.s_pRoot = pRoot;
  r.s_pWnd = pWnd;
  r.s_pReader = pReader;
  r.s_nDepth = pWnd->m_nIfDepth;
  r.s_nLoops = pWnd->m_nLoops;
  std::memcpy(r.s_aLoop, pWnd->m_aLoop, sizeof(r.s_aLoop));
  // Mode 0 goes to an absolute position, while Seek(0, 1) elsewhere moves nothing and returns the
  // current one.
  pReader->Seek(pWnd->m_nProcPos, 0);
  char szWord[kScriptWordSize];
  for (;;) {
    if (!pReader->ReadToken(szWord)) return true;
    if (pWnd->RunBudgetSpent()) {
      // Ends like RET: the procedure starts over with a later message.
      pWnd->m_nProcPos = pReader->GetStart();
      pWnd->m_nIfDepth = 0;
      pWnd->m_nLoops = 0;
      return false;
    }
    // Only a word that begins with the slashes starts a comment; the word itself has already been
    // charged to the budget.
    if (szWord[0] == '/' && szWord[1] == '/') {
      pReader->SkipLine();
      continue;
    }
    // A word starting with '#' closes the procedure: it rewinds like RET but returns true.
    if (szWord[0] == '#') {
      pWnd->m_nProcPos = pReader->GetStart();
      pWnd->m_nIfDepth = 0;
      pWnd->m_nLoops = 0;
      return true;
    }
    if (std::strcmp(szWord, "SLEEP") == 0) {
      // The count is read before the position is taken, so the run resumes at the word after it
      // and does not sleep again on the same statement.
      pWnd->m_nSleep = Count(r);
      pWnd->m_nProcPos = pReader->Seek(0, 1);
      pWnd->m_nIfDepth = r.s_nDepth;
      pWnd->m_nLoops = r.s_nLoops;
      // Open loops are saved too, so that a CONTINUE or ENDLOOP after the wake-up still finds
      // where to jump.
      std::memcpy(pWnd->m_aLoop, r.s_aLoop, sizeof(r.s_aLoop));
      return false;
    }
    if (std::strcmp(szWord, "RET") == 0) {
      pWnd->m_nProcPos = pReader->GetStart();
      pWnd->m_nIfDepth = 0;
      pWnd->m_nLoops = 0;
      return false;
    }
    const EStep e = Step(r, szWord);
    if (e == eEndTrue) return true;
    if (e == eEndFalse) return false;
  }
}

namespace {

EStep FlowStep(SRun& r, const char* w, bool* pDone) {
  *pDone = true;
  CScriptReader* pRd = r.s_pReader;
  if (std::strcmp(w, "IF") == 0) {
    char szLeft[kScriptWordSize], szOp[kScriptNameSize], szRight[kScriptWordSize];
    Text(r, szLeft);
    Word(r, szOp, kScriptNameSize);
    Text(r, szRight);
    if (r.s_nDepth < 2147483647) ++r.s_nDepth;  // saved across SLEEPs: never wraps
    // The depth is raised before the skip, so the skip gets this IF's own level: 2 for an IF
    // directly inside another.
    if (!Compare(szLeft, szOp, szRight)) pRd->SkipIfBranch(r.s_nDepth);
  } else if (std::strcmp(w, "ELSE") == 0) {
    // Running into ELSE means that the true branch has just finished, so the other branch is
    // skipped and the level closed here. Without an open IF the word is ignored.
    if (r.s_nDepth > 0) {
      pRd->SkipToEndIf(r.s_nDepth);
      --r.s_nDepth;
    }
  } else if (std::strcmp(w, "ENDIF") == 0) {
    // The test keeps a stray ENDIF from taking the depth below zero.
    if (r.s_nDepth > 0) --r.s_nDepth;
  } else if (std::strcmp(w, "LOOP") == 0) {
    // An 11th open loop is outside what a procedure may do: the run ends unsaved.
    if (r.s_nLoops >= CScriptWindow::kMaxLoops) return eEndTrue;
    // The position just after the word LOOP. Jumping back there does not run LOOP again, so the
    // number of open loops stays the same on every pass.
    r.s_aLoop[r.s_nLoops].s_nPos = pRd->Seek(0, 1);
    r.s_aLoop[r.s_nLoops].s_nIfDepth = r.s_nDepth;
    ++r.s_nLoops;
  } else if (std::strcmp(w, "CONTINUE") == 0 || std::strcmp(w, "ENDLOOP") == 0) {
    // ENDLOOP tests no condition: the loop repeats until BREAK or the end of the run, with the
    // word budget as the bound. The IF depth goes back to that of the LOOP, since CONTINUE may
    // leave nested IFs: from depth 3 to 1 if the loop was opened at 1.
    if (r.s_nLoops > 0) {
      pRd->Seek(r.s_aLoop[r.s_nLoops - 1].s_nPos, 0);
      r.s_nDepth = r.s_aLoop[r.s_nLoops - 1].s_nIfDepth;
    }
  } else if (std::strcmp(w, "BREAK") == 0) {
    if (r.s_nLoops > 0) {
      // After the decrement the count is the index of the loop being closed, which still holds the
      // depth to restore.
      --r.s_nLoops;
      r.s_nDepth = r.s_aLoop[r.s_nLoops].s_nIfDepth;
      pRd->SkipLoop();
    }
  } else {
    *pDone = false;
  }
  return eGoOn;
}

EStep WindowStep(SRun& r, const char* w, bool* pDone) {
  *pDone = true;
  if (std::strcmp(w, "GET_MESSAGE") == 0) {
    char szName[kScriptWordSize];
    Word(r, szName);
    // The message is taken even when the variable does not exist. The name is used as written and
    // looked up in the root's store only.
    const char* pMsg = r.s_pWnd->TakeMessageName();
    if (CScriptVar* pVar = r.s_pRoot->GetScriptData()->FindVar(szName)) pVar->SetValue(pMsg);
  } else if (std::strcmp(w, "FLUSH_MESSAGE") == 0) {
  } else if (std::strcmp(w, "SEND_MESSAGE_CHILD") == 0) {
    CScriptWindow* p = PathWord(r);
    char szName[kScriptNameSize];
    Word(r, szName, kScriptNameSize);
    // All operands are read before the window is tested; words left unread would be taken for the
    // next statements.
    const int32_t a = Number(r);
    const int32_t b = Number(r);
    if (p) p->PostToChildren(GetScriptMessageId(szName), a, b);
  } else if (std::strcmp(w, "GET_DATA") == 0) {
    const int32_t i = Count(r);
    CScriptVar* pVar = Variable(r);
    // An index outside the slots leaves the variable unchanged, while a valid but unset slot
    // stores an empty text.
    if (pVar && i >= 0 && i < CScriptWindow::kDataTexts) {
      const char* pText = r.s_pWnd->GetDataText(i);
      pVar->SetValue(pText ? pText : "");
    }
  } else if (std::strcmp(w, "SHOW") == 0) {
    if (CScriptWindow* p = Path(r)) p->PostMessage(p, SM_SET_SHOW, 0, 0);
  } else if (std::strcmp(w, "HIDE") == 0) {
    if (CScriptWindow* p = Path(r)) p->PostMessage(p, SM_SET_HIDE, 0, 0);
  } else if (std::strcmp(w, "ACTIVE") == 0) {
    if (CScriptWindow* p = Path(r)) p->PostMessage(p, SM_SET_ACTIVE, 0, 0);
  } else if (std::strcmp(w, "INACTIVE") == 0) {
    if (CScriptWindow* p = Path(r)) p->PostMessage(p, SM_SET_INACTIVE, 0, 0);
  } else if (std::strcmp(w, "TOGGLEWINDOW") == 0) {
    if (CScriptWindow* p = Path(r)) {
      // The flag is read once, so both posts agree: a visible window is hidden and deactivated, a
      // hidden one shown and activated.
      const bool bVisible = (p->GetFlags() & CScriptWindow::eFlagVisible) != 0;
      p->PostMessage(p, bVisible ? SM_SET_HIDE : SM_SET_SHOW, 0, 0);
      p->PostMessage(p, bVisible ? SM_SET_INACTIVE : SM_SET_ACTIVE, 0, 0);
    }
  } else if (std::strcmp(w, "SETPOS") == 0) {
    CScriptWindow* p = PathWord(r);
    const int32_t x = Number(r);
    const int32_t y = Number(r);
    // Takes effect at once, unlike SHOW and HIDE, which wait in the target's queue.
    if (p) p->SetPos(x, y);
  } else if (std::strcmp(w, "SETORDER") == 0) {
    CScriptWindow* p = Path(r);
    const int32_t n = Number(r);
    if (p) p->SetLayer(n);
  } else if (std::strcmp(w, "MOVEWINDOW") == 0) {
    CScriptWindow* p = Path(r);
    const int32_t x = Number(r);
    const int32_t y = Number(r);
    // The last two operands must be plain integers, as Count expands no indices; x and y may use
    // them.
    const int32_t nIgnored = Count(r);
    const int32_t nTicks = Count(r);
    if (p) p->MoveWindow(x, y, nIgnored, nTicks);
  } else {
    *pDone = false;
  }
  return eGoOn;
}

EStep VarStep(SRun& r, const char* w, bool* pDone) {
  *pDone = true;
  if (std::strcmp(w, "SETVAR") == 0) {
    CScriptVar* pVar = Variable(r);
    char szText[kScriptWordSize];
    Text(r, szText);
    // The second operand is stored as text and not looked up: "SETVAR A B" puts "B" into A, not
    // B's value. A missing target is ignored here, whereas INC and the arithmetic statements end
    // the run.
    if (pVar) pVar->SetValue(szText);
    return eGoOn;
  }
  if (std::strcmp(w, "ADD") == 0) return Arith(r, '+');
  if (std::strcmp(w, "SUB") == 0) return Arith(r, '-');
  if (std::strcmp(w, "MUL") == 0) return Arith(r, '*');
  if (std::strcmp(w, "DIV") == 0) return Arith(r, '/');
  if (std::strcmp(w, "MOD") == 0) return Arith(r, '%');
  if (std::strcmp(w, "INC") == 0 || std::strcmp(w, "DEC") == 0) {
    CScriptVar* pVar = Variable(r);
    if (!pVar) return eEndTrue;
    const int32_t n = ScriptToInt(pVar->GetValue());
    // The keyword is already known to be INC or DEC, so its first letter is enough to tell them
    // apart.
    StoreInt(pVar, w[0] == 'I' ? ScriptAdd(n, 1) : ScriptSub(n, 1));
    return eGoOn;
  }
  *pDone = false;
  return eGoOn;
}

EStep ControlStep(SRun& r, const char* w, bool* pDone) {
  *pDone = true;
  if (std::strcmp(w, "SETFRAME") == 0) {
    CScriptWindow* p = Path(r);
    const int32_t n = Number(r);
    if (p) p->SetFrame(n);
  } else if (std::strcmp(w, "SETDIR") == 0) {
    CScriptWindow* p = Path(r);
    const int32_t n = Number(r);
    if (p) p->SetMirror(n);
  } else if (std::strcmp(w, "SETIMAGE") == 0) {
    CScriptWindow* p = Path(r);
    char szText[kScriptWordSize];
    Text(r, szText);
    if (p) p->SetImage(szText);
  } else if (std::strcmp(w, "SET_TEXT") == 0 || std::strcmp(w, "SET_TEXT_RESOURCE") == 0) {
    // "SET_TEXT" has eight characters, so index 8 is its terminator; in the longer keyword it is
    // the underscore.
    const bool bResource = w[8] == '_';
    CScriptWindow* p = Path(r);
    char szText[kScriptWordSize];
    Text(r, szText);
    char szName[kScriptWordSize];
    CScriptWindow* pOwner = ResolveScriptName(r.s_pWnd, szText, szName);
    CScriptTextData* pData = pOwner ? pOwner->GetScriptData()->FindTextData(szName) : 0;
    if (!p) return eGoOn;
    if (bResource) {
      // The resource form hands over the whole text data, and leaves the control unchanged when
      // the name finds none.
      if (pData) p->SetTextData(pData);
    } else {
      const char* pLine = pData ? pData->GetLine(1) : 0;
      p->SetText(pData ? (pLine ? pLine : "") : szText);
    }
  } else if (std::strcmp(w, "SETTEXTCOLOR") == 0) {
    CScriptWindow* p = Path(r);
    // One statement per colour part fixes the reading order, which a single expression would leave
    // open. Each part keeps its low byte, so 256 becomes 0, and 255, 128, 0 pack to 0x0080FF with
    // red lowest.
    const uint32_t nR = static_cast<uint32_t>(Number(r)) & 0xFF;
    const uint32_t nG = static_cast<uint32_t>(Number(r)) & 0xFF;
    const uint32_t nB = static_cast<uint32_t>(Number(r)) & 0xFF;
    if (p) p->SetTextColor(nR | nG << 8 | nB << 16);
  } else if (std::strcmp(w, "SETBUTTON") == 0) {
    CScriptWindow* p = Path(r);
    char szText[kScriptWordSize];
    Text(r, szText);
    // The whole text is looked up in the running window's own store; a dot path to another
    // window's variable is not followed here.
    const CScriptVar* pVar = r.s_pWnd->GetScriptData()->FindVar(szText);
    if (p) p->SetButton(ScriptToInt(pVar ? pVar->GetValue() : szText));
  } else if (std::strcmp(w, "DISABLEBUTTON") == 0) {
    if (CScriptWindow* p = Path(r)) p->DisableButton();
  } else if (std::strcmp(w, "ENABLEBUTTON") == 0) {
    if (CScriptWindow* p = Path(r)) p->EnableButton();
  } else if (std::strcmp(w, "SET_SCROLL") == 0) {
    if (CScriptWindow* p = Path(r)) p->ResetBar();
  } else {
    *pDone = false;
  }
  return eGoOn;
}

EStep GameStep(SRun& r, const char* w, bool* pDone) {
  *pDone = true;
  // The room may be null when the root has no owner. The statements still read their operands
  // then, but change no variable that would get a room value.
  CMissionRoomCore* pRoom = r.s_pRoot->GetOwner();
  if (std::strcmp(w, "GET_MONEY") == 0) {
    CScriptVar* pVar = Variable(r);
    if (pVar && pRoom) StoreInt(pVar, pRoom->GetMoney());
  } else if (std::strcmp(w, "SUB_MONEY") == 0) {
    const int32_t n = Number(r);
    if (pRoom) pRoom->SubMoney(n);
  } else if (std::strcmp(w, "GET_LEVEL") == 0) {
    const int32_t nLine = Number(r);
    CScriptVar* pVar = Variable(r);
    if (pVar && pRoom) StoreInt(pVar, pRoom->GetLevel(nLine));
  } else if (std::strcmp(w, "GET_TRY_AMOUNT") == 0) {
    const int32_t i = Number(r);
    CScriptVar* pVar = Variable(r);
    if (pVar && pRoom) StoreInt(pVar, pRoom->GetTryAmount(i));
  } else if (std::strcmp(w, "SET_TRY_AMOUNT") == 0) {
    const int32_t i = Number(r);
    const int32_t v = Number(r);
    if (pRoom) pRoom->SetTryAmount(i, v);
  } else if (std::strcmp(w, "GET_COMPLETE") == 0 || std::strcmp(w, "GET_PLAYABLE") == 0) {
    // Index 4 is the first letter after "GET_": 'C' for GET_COMPLETE, 'P' for GET_PLAYABLE.
    const bool bComplete = w[4] == 'C';
    CScriptVar* pA = Variable(r);
    CScriptVar* pB = Variable(r);
    if (pRoom) {
      // Either variable may be missing; StoreInt ignores null, so the other one is still set.
      StoreInt(pA, bComplete ? pRoom->GetComplete0() : pRoom->GetPlayable0());
      StoreInt(pB, bComplete ? pRoom->GetComplete1() : pRoom->GetPlayable1());
    }
  } else if (std::strcmp(w, "GET_STIPUL") == 0) {
    char szText[kScriptWordSize];
    // The operand is read only to move past it; the stored result is the same constant whatever it
    // says.
    Text(r, szText);
    if (CScriptVar* pVar = Variable(r)) pVar->SetValue("101");
  } else if (std::strcmp(w, "GET_CHARACTER") == 0) {
    CScriptVar* pVar = Variable(r);
    if (pVar && pRoom) StoreInt(pVar, pRoom->GetCharacter());
  } else if (std::strcmp(w, "SETCHARACTER") == 0) {
    const int32_t n = Number(r);
    if (pRoom) pRoom->SetCharacter(n);
  } else if (std::strcmp(w, "START") == 0) {
    const int32_t a = Number(r);
    const int32_t b = Number(r);
    if (pRoom) pRoom->Start(a, b);
  } else if (std::strcmp(w, "CARD_ROOM") == 0) {
    if (pRoom) pRoom->CardRoom();
  } else if (std::strcmp(w, "EXIT_ROOM") == 0) {
    if (pRoom) pRoom->ExitRoom();
  } else if (std::strcmp(w, "DEBUG") == 0) {
  } else {
    *pDone = false;
  }
  return eGoOn;
}

EStep Step(SRun& r, const char* pWord) {
  // The groups are tried in turn until one claims the word. A handler that does not know it must
  // clear bDone and read nothing, or the next group would start in the middle of the operands.
  bool bDone = false;
  EStep e = FlowStep(r, pWord, &bDone);
  if (!bDone) e = WindowStep(r, pWord, &bDone);
  if (!bDone) e = VarStep(r, pWord, &bDone);
  if (!bDone) e = ControlStep(r, pWord, &bDone);
  if (!bDone) e = GameStep(r, pWord, &bDone);
  return e;  // a word that is no keyword is skipped
}

}  // namespace
