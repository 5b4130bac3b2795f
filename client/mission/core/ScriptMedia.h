// Seam of the script images to the sprite engine: a loaded animation and the loader that
// makes one. The client puts its sprite animation behind it; tests use a recording double.
// Main thread. An animation is deleted by its owner (the script image) after Release.
#ifndef Q7_MISSION_SCRIPTMEDIA_H
#define Q7_MISSION_SCRIPTMEDIA_H

#include <cstdint>

class IScriptAni {
 public:
  virtual ~IScriptAni() {}
  virtual void Release() = 0;
  virtual void SetFrame(int32_t nFrame) = 0;
  virtual void Advance() = 0;
  virtual void Draw(int32_t nX, int32_t nY) = 0;
  virtual void DrawBlend(int32_t nX, int32_t nY, int32_t nMode, int32_t nLevel) = 0;
  virtual void DrawFlip(int32_t nX, int32_t nY, bool bMirror) = 0;
  virtual void DrawFlipBlend(int32_t nX, int32_t nY, bool bMirror, int32_t nMode, int32_t nLevel) = 0;
};

class IScriptMedia {
 public:
  virtual ~IScriptMedia() {}
  // The animation of "kor\" + folder + file, owned by the caller, or none when the file
  // does not load (the loader reports the file itself).
  virtual IScriptAni* LoadAni(const char* pFolder, const char* pFile) = 0;
};

#endif
