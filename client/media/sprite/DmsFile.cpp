#include "DmsFile.h"

#include <cstdio>
#include <string>
#include <vector>

#include "AppSys.h"
#include "DxSound.h"

namespace {

HWND g_hOwner = nullptr;
int g_b565 = 1;

const char kFileError[] = "\xC6\xC4\xC0\xCF\xBF\xA1 \xB9\xAE\xC1\xA6\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9.\n"
                          "\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xBB \xB4\xD9\xBD\xC3 \xBC\xB3\xC4\xA1 \xC7\xCF\xBD\xC3\xB1\xE2 "
                          "\xB9\xD9\xB6\xF8\xB4\xCF\xB4\xD9.";

// Whole file; false when it cannot be opened or read.
bool ReadWhole(const std::string& path, std::vector<uint8_t>& v) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  v.clear();
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof(buf), f)) > 0) v.insert(v.end(), buf, buf + n);
  const bool bOk = !std::ferror(f);
  std::fclose(f);
  return bOk;
}

}  // namespace

CDmsFile::CDmsFile() : m_Data(), m_apSlots(), m_pSound(nullptr) {}

CDmsFile::~CDmsFile() { Release(); }

void CDmsFile::SetTarget(HWND hOwner, int b565) {
  g_hOwner = hOwner;
  g_b565 = b565 ? 1 : 0;
}

int CDmsFile::TargetIs565() { return g_b565; }

HWND CDmsFile::Owner() { return g_hOwner; }

int CDmsFile::Fail(const char* pText, const char* pCaption) {
  Release();
  AppMessageBox(g_hOwner, pText, pCaption, MB_OK);
  return 0;
}

int CDmsFile::Load(const char* pName, const char* pFolder) {
  Release();
  if (!pName) pName = "";
  if (!pFolder) pFolder = "";
  const std::string path = std::string("kor\\") + pFolder + pName;
  std::vector<uint8_t> v;
  if (!ReadWhole(path, v)) {
    const std::string text = std::string("File Open Error - ") + pFolder + pName;
    return Fail(text.c_str(), kFileError);
  }
  if (m_Data.Parse(v.data(), v.size(), g_b565) != eDmsOk) {
    const std::string text = std::string("File Data Error - ") + pFolder + pName;
    return Fail(text.c_str(), kFileError);
  }
  if (lstrcmpiA(m_Data.Header().s_szName, pName) != 0) return Fail(path.c_str(), "File Name Error");
  if (m_Data.RawPalette()) {
    m_apSlots[0] = new uint16_t[256];
    ConvertPalette(m_Data.RawPalette(), g_b565, m_apSlots[0]);
  }
  if (m_Data.Header().s_szSound[0]) {
    const std::string wave = std::string("kor\\") + pFolder + m_Data.Header().s_szSound;
    m_pSound = LoadWaveBuffer(wave.c_str());
  }
  return 1;
}

int CDmsFile::LoadMemory(const uint8_t* pData, size_t nSize) {
  Release();
  if (m_Data.Parse(pData, nSize, -1) != eDmsOk) return 0;
  if (m_Data.RawPalette()) {
    m_apSlots[0] = new uint16_t[256];
    ConvertPalette(m_Data.RawPalette(), g_b565, m_apSlots[0]);
  }
  return 1;
}

void CDmsFile::Release() {
  m_Data.Release();
  for (uint16_t*& p : m_apSlots) {
    delete[] p;
    p = nullptr;
  }
  if (m_pSound) m_pSound->Release();
  m_pSound = nullptr;
}

void CDmsFile::PutSlot(int i, uint16_t* pPalette) {
  if (i < 0 || i >= kPaletteSlots) return;
  if (m_apSlots[i] != pPalette) delete[] m_apSlots[i];
  m_apSlots[i] = pPalette;
}

uint16_t* CDmsFile::LoadPalette(const char* pName) {
  if (!pName) pName = "";
  std::vector<uint8_t> v;
  if (!ReadWhole(std::string("kor\\") + pName, v) || v.size() < kDmsPaletteBytes) {
    AppMessageBox(g_hOwner, pName, "Palette File Read Error", MB_OK);
    return nullptr;
  }
  uint16_t* p = new uint16_t[256];
  ConvertPalette(v.data(), g_b565, p);
  return p;
}
