// The update object's identity as the upgrader uses it: the class, its dual interface (held
// and called as IDispatch, by DISPID), its event interface, and the DISPIDs of both.
#ifndef Q7_UPGRADER_UPGRADERIDS_H
#define Q7_UPGRADER_UPGRADERIDS_H

#include <windows.h>

// {04B42DDB-AF7C-4745-B7CB-197334E66C48}
const CLSID kClsidQ7OUpdater = {0x04B42DDB, 0xAF7C, 0x4745, {0xB7, 0xCB, 0x19, 0x73, 0x34, 0xE6, 0x6C, 0x48}};
// {1DD623CC-60E1-4A12-A89B-73C608D8AEF9}
const IID kIidQ7OUpdater = {0x1DD623CC, 0x60E1, 0x4A12, {0xA8, 0x9B, 0x73, 0xC6, 0x08, 0xD8, 0xAE, 0xF9}};
// {13DE56B3-A89A-4435-AF57-E59558D2DE13}
const IID kDiidQ7OUpdaterEvents = {0x13DE56B3, 0xA89A, 0x4435, {0xAF, 0x57, 0xE5, 0x95, 0x58, 0xD2, 0xDE, 0x13}};

enum EUpdaterDispId {
  eDispAppName = 1,
  eDispStartUpdate = 2,
  eDispCommandParam = 3,
  eDispCloseAfterLaunch = 4,
  eDispAbortUpdating = 5,
  eDispUpgradeServerAddr = 6,
  eDispUpgradeServerPort = 7,
  eDispAppPath = 8,
  eDispAppExecutable = 9,
  eDispAppId = 10,
};

enum EUpdaterEventDispId { eEventMessage = 1, eEventProgress = 2, eEventEnd = 3 };

// The window messages the sink posts.
enum { WM_UPGRADER_PROGRESS = 2024, WM_UPGRADER_TEXT = 2025 };

#endif
