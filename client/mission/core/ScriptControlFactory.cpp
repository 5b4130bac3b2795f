/*
 * Turns a directive's gathered values into the matching control. MakeControl picks the kind,
 * checks that enough words and numbers came, and passes them on by position. Buttons and scrolls
 * need a second, loading step that can fail; image boxes and text controls are finished by their
 * constructor. The result is not attached to the parent here.
 */
#include "ScriptControlFactory.h"

#include <new>

#include "ScriptButton.h"
#include "ScriptImageBox.h"
#include "ScriptScroll.h"
#include "ScriptTextControls.h"

namespace {

// The values a kind needs (words, numbers); a shorter list is a caller's fault.
bool HasValues(const SScriptControlArgs& a, int32_t nWords, int32_t nNumbers) {
  return a.s_nWords >= nWords && a.s_nNumbers >= nNumbers;
}

}  // namespace

CScriptWindow* CScriptControlFactory::MakeControl(CScriptWindow* pParent, const char* pName,
                                                  const SScriptControlArgs& a) {
  // Pointers into the caller's argument buffers, not copies.
  const char* w[SScriptControlArgs::kMaxWords];
  for (int i = 0; i < SScriptControlArgs::kMaxWords; ++i) w[i] = a.s_aszWord[i];
  const int32_t* n = a.s_anNumber;
  switch (a.s_eKind) {
    case eControlImageBox:
      if (!HasValues(a, 1, 4)) return 0;
      // The constructor ignores the third number; the fourth is the level.
      return new (std::nothrow) CScriptImageBox(pParent, pName, w[0], n[0], n[1], n[2], n[3]);
    case eControlButton: {
      if (!HasValues(a, 2, 3)) return 0;
      CScriptButton* p = new (std::nothrow) CScriptButton(pParent, pName, n[0], n[1], n[2]);
      // A null from the allocation skips the loading step and is returned as none. A control whose
      // loading fails is deleted here, as nobody else holds it yet.
      if (p && !p->Create(m_pToolkit, w[0], w[1])) {
        delete p;
        return 0;
      }
      return p;
    }
    case eControlAniButton: {
      if (!HasValues(a, 5, 3)) return 0;
      CScriptAniButton* p = new (std::nothrow) CScriptAniButton(pParent, pName, n[0], n[1], n[2]);
      if (p && !p->Create(m_pToolkit, w[0], w[1], w[2], w[3], w[4])) {
        delete p;
        return 0;
      }
      return p;
    }
    case eControlCaption:
      if (!HasValues(a, 1, 3)) return 0;
      // The colour travels as a signed number; the cast restores its bits.
      return new (std::nothrow) CScriptCaption(pParent, pName, n[0], n[1], w[0], static_cast<uint32_t>(n[2]),
                                               m_pToolkit);
    case eControlTextBox:
      if (!HasValues(a, 1, 6)) return 0;
      return new (std::nothrow) CScriptTextBox(pParent, pName, n[0], n[1], n[2], n[3], n[4], w[0],
                                               static_cast<uint32_t>(n[5]), m_pToolkit);
    case eControlScroll: {
      // The first word, the target, goes to the constructor and the other five to Load.
      if (!HasValues(a, 6, 12)) return 0;
      // Words: target folder up down bar thumb; numbers: x y bar w h thumb w h up down bar.
      CScriptScroll* p = new (std::nothrow)
          CScriptScroll(pParent, pName, w[0], n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8], n[9], n[10], n[11]);
      if (p && !p->Load(m_pToolkit, w[1], w[2], w[3], w[4], w[5])) {
        delete p;
        return 0;
      }
      return p;
    }
    default:
      return 0;
  }
}
