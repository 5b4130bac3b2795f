// CLoadQueue: sprite sets and animations queued by a loading screen and loaded a few per
// frame, the last pushed first, in slices of about 20 ms (measured after each load, so at
// least one load runs per call). Owns its records, not the objects they load. One per
// application, main thread: SetTarget, Push.., Pump once a frame until it returns 1 or 2.
#ifndef Q7_MEDIA_SPRITE_LOADQUEUE_H
#define Q7_MEDIA_SPRITE_LOADQUEUE_H

#include <cstdint>

#include "LoadSlice.h"

class CDmsFile;
class CDxSound;
class CSpeedEngineManager;
class CSpriteAni;

class CLoadQueue {
 public:
  struct SEntry {
    CDmsFile* s_pFile;
    CSpriteAni* s_pAni;
    char s_szName[30];
    char s_szFolder[50];
    SEntry* s_pNext;
  };

  // Results of Pump.
  enum EPump {
    ePumpSliceDone = 0,  // the slice was used up, or the queue emptied during it
    ePumpIdle = 1,       // nothing was queued
    ePumpFailed = 2,     // a load failed; its record stays first and is tried again
  };

  CLoadQueue();
  ~CLoadQueue();

  int SetTarget(CSpeedEngineManager* pEngine, CDxSound* pSound);
  // 1, or 0 for a null object or a name (29) or folder (49 characters) too long to keep.
  int PushDms(CDmsFile* pFile, const char* pName, const char* pFolder);
  int PushAni(CSpriteAni* pAni, const char* pName, const char* pFolder);
  // Drops every job that loads pObject (a CDmsFile or CSpriteAni about to be freed), each
  // counted as done; the number dropped.
  int Cancel(const void* pObject);
  // Loads from the front within one slice; an EPump value.
  int Pump();
  int32_t GetCount() const { return m_nPushed; }
  // Jobs waiting to be read.
  int32_t GetWaiting() const { return m_nPushed - m_nDone; }
  // Tests only: after nAccepted more jobs every push is refused as if its record could not
  // be allocated; a negative count accepts again.
  void InjectPushLimit(int32_t nAccepted) { m_nPushLimit = nAccepted; }
  int32_t GetDone() const { return m_nDone; }

 private:
  int Push(CDmsFile* pFile, CSpriteAni* pAni, const char* pName, const char* pFolder);

  CSpeedEngineManager* m_pEngine;
  CDxSound* m_pSound;
  SEntry m_Head;
  int32_t m_nPushed;
  int32_t m_nDone;
  CLoadSlice m_Slice;
  int32_t m_nPushLimit;  // pushes still accepted; negative: no limit

  CLoadQueue(const CLoadQueue&) = delete;
  CLoadQueue& operator=(const CLoadQueue&) = delete;
};

#endif
