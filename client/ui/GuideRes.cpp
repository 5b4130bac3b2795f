/*
 * Loads the mascot's six sprite files into an array indexed by EFile and fetches the text tables
 * beside them. The files load all or none, while the table pointers are set first and stay set
 * after Release.
 */
#include "GuideRes.h"

namespace {

// Both arrays run in EFile order. The four poses must stay in front, because GetPoseFile turns
// pose 52 into index 2.
const char* const kNames[CGuideRes::eFileCount] = {"plimsy_A.dms",  "plimsy_B.dms",      "plimsy_C1.dms",
                                                   "plimsy_C2.dms", "pongsil_speak.dms", "item_explan.dms"};
const char* const kFolders[CGuideRes::eFileCount] = {"data\\etc_dms\\", "data\\etc_dms\\", "data\\etc_dms\\",
                                                     "data\\etc_dms\\", "data\\etc_dms\\", "data\\ceffect\\item\\"};

}  // namespace

CGuideRes::CGuideRes() : m_pMessages(0), m_pItemNames(0), m_pItemTexts(0) {}

CGuideRes::~CGuideRes() { Release(); }

const char* CGuideRes::FileName(int32_t n) { return n >= 0 && n < eFileCount ? kNames[n] : 0; }

const char* CGuideRes::FileFolder(int32_t n) { return n >= 0 && n < eFileCount ? kFolders[n] : 0; }

int CGuideRes::Load() {
  Release();
  m_pMessages = CGuideTexts::Messages();
  m_pItemNames = CGuideTexts::ItemNames();
  m_pItemTexts = CGuideTexts::ItemTexts();
  for (int32_t n = 0; n < eFileCount; ++n) {
    if (!m_aFile[n].Load(kNames[n], kFolders[n])) {
      Release();
      return 0;
    }
  }
  return 1;
}

void CGuideRes::Release() {
  // Whatever shows one of these files must let go of it earlier, as the mascot's Release does with
  // its sprites.
  for (CDmsFile& f : m_aFile) f.Release();
}
