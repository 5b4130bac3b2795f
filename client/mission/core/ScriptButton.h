// CScriptButton (#BUTTON, one sprite set) and CScriptAniButton (#ANIBUTTON, four images):
// the controls that wrap a UI button of kind 1 click, 2 press, 3 hover, 4 region or state.
// Each owns its button part (made by the toolkit in Create, deleted with the control); its
// input step posts hover, leave and click to itself. Made by the control factory: the
// constructor, then Create (not attached when it fails); main thread.
#ifndef Q7_MISSION_SCRIPTBUTTON_H
#define Q7_MISSION_SCRIPTBUTTON_H

#include "ScriptWindow.h"

class IScriptButtonPart;
class IScriptToolkit;

// The two controls' shared fields and operations.
class CScriptButtonControl : public CScriptWindow {
 public:
  // Folder and file names longer than this fail the loading step (never cut).
  static constexpr size_t kMaxFileName = 31;

  ~CScriptButtonControl() override;

  void SetFrame(int32_t nFrame) override;
  // The low byte of the value.
  void SetButton(int32_t nState) override;
  void DisableButton() override;
  void EnableButton() override;
  // The button at the screen position, then the children.
  void Draw() override;

  int32_t GetButtonKind() const { return m_nKind; }
  IScriptButtonPart* GetPart() const { return m_pButton; }

 protected:
  CScriptButtonControl(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, int32_t nKind);
  // The part of the kind from the files (one, or four with bFour); false for a kind
  // outside 1..4, a name over kMaxFileName bytes or a part that does not load.
  bool MakePart(IScriptToolkit* pToolkit, bool bFour, const char* pFolder, const char* const apFile[4]);
  // Mouse when active (hover, leave and click posts), else one animation step.
  void InputStep();

 private:
  int32_t m_nKind;
  IScriptButtonPart* m_pButton;
};

class CScriptButton : public CScriptButtonControl {
 public:
  CScriptButton(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, int32_t nKind);
  bool Create(IScriptToolkit* pToolkit, const char* pFolder, const char* pFile);
  // Asleep: the sleep counts down and nothing else; awake: input, then messages.
  void Process() override;
};

class CScriptAniButton : public CScriptButtonControl {
 public:
  CScriptAniButton(CScriptWindow* pParent, const char* pName, int32_t nX, int32_t nY, int32_t nKind);
  bool Create(IScriptToolkit* pToolkit, const char* pFolder, const char* pFile1, const char* pFile2,
              const char* pFile3, const char* pFile4);
  // Input when awake, then the messages every frame, asleep or not.
  void Process() override;
};

#endif
