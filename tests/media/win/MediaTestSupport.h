// Media test helpers: the fixture files written once into a folder of the build tree,
// and a hidden window for cooperative levels and boxes.
#ifndef Q7_TESTS_MEDIA_SUPPORT_H
#define Q7_TESTS_MEDIA_SUPPORT_H

#include <windows.h>

#include <string>

#include "MediaFixtures.h"

// Folder holding pcm8.wav, ext16.wav, tune.mid and clip.avi (32x18, 4 frames) and
// wide.avi (32x24); ends with a backslash.
const std::string& FixtureDir();

// Writes the bytes as a file of the fixture folder; returns its path.
std::string WriteTestFile(const std::string& name, const CBytes& bytes);

class CHiddenWindow {
 public:
  CHiddenWindow();
  ~CHiddenWindow();
  HWND m_hWnd;
};

#endif
