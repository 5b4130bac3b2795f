// Layout of the fixed-settings file "quorfix.dat" and of its text form: the scramble
// of the 22 values and the parser of one text line. Platform-free; shared by the
// client's CFixedSettings and the host-native writer under tools/quorfix. The caller
// owns every buffer.
#ifndef Q7_FRAME_FIXEDSETTINGSDATA_H
#define Q7_FRAME_FIXEDSETTINGSDATA_H

#include <cstddef>
#include <cstdint>

namespace FixedSettings {

const uint32_t kValueCount = 22;
const uint32_t kValueBytes = kValueCount * 4;  // 88
const uint32_t kFileSize = 1 + kValueBytes;    // version byte, then the values
const uint8_t kVersion = 1;
// Subtracted from every value byte when writing, added back when reading.
const uint8_t kScramble = 0x3D;

const uint32_t kWordSize = 256;  // a section or word: 255 bytes and the terminator
const uint32_t kMaxWords = 10;

// Values read by the client.
const uint32_t kSceneChangeTime = 19;
const uint32_t kBannerOpenTime = 20;
const uint32_t kBannerCloseTime = 21;

// Writes the 88 stored bytes of the values: little-endian, reversed, constant subtracted.
void Scramble(const int32_t* pValues, uint8_t* pOut);
// Undoes Scramble on 88 stored bytes.
void Unscramble(const uint8_t* pIn, int32_t* pValues);
// The whole file (kFileSize bytes) for the values.
void WriteFile(const int32_t* pValues, uint8_t* pOut);

// One text line split into its section and up to ten words; empty strings where none.
struct SLine {
  char s_szSection[kWordSize];
  char s_szWords[kMaxWords][kWordSize];
  uint32_t s_nWords;
};
// Splits a line "# section word word ..." (separators: space, CR, LF); returns 1 when it
// names a section, else 0 with everything empty. Section and word 0 come out lower case.
int SplitLine(const char* pLine, SLine* pOut);
// Sets the value(s) that a split line names; returns how many values it set (0 to 2).
uint32_t ApplyLine(const SLine& line, int32_t* pValues);

}  // namespace FixedSettings

#endif
