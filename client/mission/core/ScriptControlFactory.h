// Seam of the script windows to the controls: a creator hands the directive's values to
// the factory, which builds the control with its parent, runs its loading step and gives
// it back, or none when the loading step failed. CScriptControlFactory makes the real
// controls on a toolkit (the client's, or the tests' double); tests of the loader also use
// a recording factory. Main thread.
#ifndef Q7_MISSION_SCRIPTCONTROLFACTORY_H
#define Q7_MISSION_SCRIPTCONTROLFACTORY_H

#include <cstdint>

#include "ScriptText.h"

class CScriptWindow;

enum EScriptControl {
  eControlImageBox,
  eControlButton,
  eControlAniButton,
  eControlCaption,
  eControlTextBox,
  eControlScroll
};

// A control directive's values after the name, in their order: words first (image name;
// folder and files; caption text; text box word; scroll target, folder and files), then
// numbers (positions, kinds, levels, colours, sizes).
struct SScriptControlArgs {
  static constexpr int kMaxWords = 6;
  static constexpr int kMaxNumbers = 13;
  int32_t s_eKind;
  int32_t s_nWords;
  int32_t s_nNumbers;
  char s_aszWord[kMaxWords][kScriptWordSize];
  int32_t s_anNumber[kMaxNumbers];
};

class IScriptControlFactory {
 public:
  virtual ~IScriptControlFactory() {}
  // A new control named pName under pParent (not yet appended), or none.
  virtual CScriptWindow* MakeControl(CScriptWindow* pParent, const char* pName,
                                     const SScriptControlArgs& args) = 0;
};

class IScriptToolkit;

// The six controls on a toolkit (not owned; none: only image boxes and text controls
// without text are made, buttons and scrolls fail their loading step).
class CScriptControlFactory : public IScriptControlFactory {
 public:
  explicit CScriptControlFactory(IScriptToolkit* pToolkit) : m_pToolkit(pToolkit) {}
  CScriptWindow* MakeControl(CScriptWindow* pParent, const char* pName, const SScriptControlArgs& args) override;

 private:
  IScriptToolkit* m_pToolkit;
};

#endif
