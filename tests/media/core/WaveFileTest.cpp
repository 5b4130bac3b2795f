/*
 * Builds small wave files in memory, damages some of them, and checks what ParseWave makes of the
 * bytes. The WaveWriter tests pin the byte offsets of the generated files, and the later tables
 * rely on those offsets when they overwrite a field or cut the file. Good files must yield the
 * format block and the place of the data; bad ones must yield a fitting result and, in a second
 * table, the step that failed. A last test feeds in pseudo-random damage and checks the bounds of
 * whatever still parses.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

#include "MediaFixtures.h"
#include "WaveFile.h"

namespace {

// Little-endian, and without a bounds check: b must hold four bytes from n on.
uint32_t Le32(const CBytes& b, size_t n) {
  return uint32_t(b[n]) | (uint32_t(b[n + 1]) << 8) | (uint32_t(b[n + 2]) << 16) | (uint32_t(b[n + 3]) << 24);
}
uint16_t Le16(const CBytes& b, size_t n) { return uint16_t(b[n] | (b[n + 1] << 8)); }

// For tests that need only the result; those that check the failing step call ParseWave themselves
// with a third argument.
EWaveResult Parse(const CBytes& b, SWaveLayout* pLayout) {
  CMemoryWaveSource source(b.data(), b.size());
  return ParseWave(source, pLayout);
}

// Damages a byte range of a good file.
void Poke(CBytes& b, size_t nAt, const char* pBytes, size_t n) { std::memcpy(&b[nAt], pBytes, n); }

}  // namespace

TEST(WaveWriter, PcmFileHasTheHandCountedLayout) {
  CBytes b = MakePcmWave(1, 22050, 8, CBytes(10, 0x80));
  ASSERT_EQ(54u, b.size());  // 44-byte header, 10 samples
  EXPECT_EQ(0, std::memcmp(&b[0], "RIFF", 4));
  // The RIFF size leaves out its own 8-byte head: 54 - 8 = 46.
  EXPECT_EQ(46u, Le32(b, 4));
  EXPECT_EQ(0, std::memcmp(&b[8], "WAVEfmt ", 8));
  EXPECT_EQ(16u, Le32(b, 16));
  EXPECT_EQ(1u, Le16(b, 20));        // PCM
  EXPECT_EQ(1u, Le16(b, 22));        // channels
  EXPECT_EQ(22050u, Le32(b, 24));    // samples per second
  EXPECT_EQ(22050u, Le32(b, 28));    // bytes per second
  EXPECT_EQ(1u, Le16(b, 32));        // block align
  EXPECT_EQ(8u, Le16(b, 34));        // bits
  EXPECT_EQ(0, std::memcmp(&b[36], "data", 4));
  EXPECT_EQ(10u, Le32(b, 40));
  EXPECT_EQ(0x80, b[44]);
}

TEST(WaveWriter, ExtensibleFileHasTheHandCountedLayout) {
  CBytes b = MakeExtensibleWave(2, 22050, 16, CBytes(8, 0));
  // 12 bytes of form header, 8 + 40 for fmt, 8 for the data head and 8 of data make 76.
  ASSERT_EQ(76u, b.size());
  EXPECT_EQ(40u, Le32(b, 16));
  EXPECT_EQ(0xFFFEu, Le16(b, 20));
  EXPECT_EQ(4u, Le16(b, 32));
  EXPECT_EQ(22u, Le16(b, 36));       // extra bytes
  EXPECT_EQ(16u, Le16(b, 38));       // valid bits
  EXPECT_EQ(1u, Le32(b, 44));        // subformat PCM, first field of the GUID
  EXPECT_EQ(0, std::memcmp(&b[60], "data", 4));
  EXPECT_EQ(8u, Le32(b, 64));
}

TEST(ParseWave, PcmGivesTheFormatAndTheData) {
  CBytes b = MakePcmWave(1, 22050, 8, CBytes(10, 0x80));
  SWaveLayout layout;
  ASSERT_EQ(eWaveOk, Parse(b, &layout));
  // The file's fmt chunk has 16 bytes, but the layout carries 18: the two added bytes are the
  // extra count, zero for PCM.
  ASSERT_EQ(18u, layout.s_vFormat.size());
  EXPECT_EQ(0, std::memcmp(layout.s_vFormat.data(), &b[20], 16));
  EXPECT_EQ(0, layout.s_vFormat[16] | layout.s_vFormat[17]);
  EXPECT_EQ(44u, layout.s_nDataOffset);
  EXPECT_EQ(10u, layout.s_nDataSize);
}

TEST(ParseWave, ExtensibleKeepsItsExtraBytes) {
  CBytes b = MakeExtensibleWave(2, 22050, 16, CBytes(8, 0));
  SWaveLayout layout;
  ASSERT_EQ(eWaveOk, Parse(b, &layout));
  ASSERT_EQ(40u, layout.s_vFormat.size());
  EXPECT_EQ(0, std::memcmp(layout.s_vFormat.data(), &b[20], 40));
  EXPECT_EQ(68u, layout.s_nDataOffset);
}

TEST(ParseWave, DataBeforeFmtIsFound) {
  // data chunk first, then fmt: the search for data starts again behind the form type.
  CBytes pcm = MakePcmWave(1, 8000, 8, CBytes(4, 1));
  CBytes b(pcm.begin(), pcm.begin() + 12);
  // The 12 bytes of the data chunk now sit at offset 12, so its contents start at 12 + 8 = 20. The
  // 24 bytes of fmt follow, and the total length stays the same.
  b.insert(b.end(), pcm.begin() + 36, pcm.end());
  b.insert(b.end(), pcm.begin() + 12, pcm.begin() + 36);
  SWaveLayout layout;
  ASSERT_EQ(eWaveOk, Parse(b, &layout));
  EXPECT_EQ(20u, layout.s_nDataOffset);
}

struct SBadWave {
  const char* s_pName;
  size_t s_nAt;          // where the damage goes
  const char* s_pBytes;
  // Given apart from the text because the bytes contain zeros, where strlen would stop.
  size_t s_nBytes;
  size_t s_nCut;         // file cut to this length (0: whole)
  EWaveResult s_eResult;
};

class ParseBadWave : public ::testing::TestWithParam<SBadWave> {};

TEST_P(ParseBadWave, FailsWithItsReason) {
  const SBadWave& row = GetParam();
  CBytes b = MakeExtensibleWave(1, 8000, 16, CBytes(16, 0));
  if (row.s_nBytes != 0) Poke(b, row.s_nAt, row.s_pBytes, row.s_nBytes);
  if (row.s_nCut != 0) b.resize(row.s_nCut);
  SWaveLayout layout;
  // A marker value: a failed parse must leave the data size as it was.
  layout.s_nDataSize = 0xABCD;
  EXPECT_EQ(row.s_eResult, Parse(b, &layout)) << row.s_pName;
  EXPECT_EQ(0xABCDu, layout.s_nDataSize);
}

// The undamaged file has 84 bytes, with 16 of data from offset 68. A data size of 0x11 is one too
// many, and 0xFFFFFFFF added to 68 in 32 bits would wrap to 67 and seem to fit. Cutting at 30
// leaves only 10 bytes of fmt, which starts at 20.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseBadWave,
    ::testing::Values(
        SBadWave{"not RIFF", 0, "RIFX", 4, 0, eWaveNotRiffWave},
        SBadWave{"not WAVE", 8, "AVI ", 4, 0, eWaveNotRiffWave},
        SBadWave{"too short for a header", 0, "", 0, 10, eWaveNotRiffWave},
        SBadWave{"no fmt", 12, "junk", 4, 0, eWaveNoFmt},
        SBadWave{"fmt of 12 bytes", 16, "\x0C\x00\x00\x00", 4, 0, eWaveShortFmt},
        SBadWave{"fmt cut inside", 0, "", 0, 30, eWaveShortFmt},
        SBadWave{"extra count beyond the chunk", 36, "\x30\x00", 2, 0, eWaveShortFmt},
        SBadWave{"no data", 60, "junk", 4, 0, eWaveNoData},
        SBadWave{"data beyond the file", 64, "\x11\x00\x00\x00", 4, 0, eWaveDataBeyondFile},
        SBadWave{"huge data size", 64, "\xFF\xFF\xFF\xFF", 4, 0, eWaveDataBeyondFile},
        SBadWave{"huge fmt size hides the data", 16, "\xF0\xFF\xFF\xFF", 4, 0, eWaveNoData}));

struct SWaveStepRow {
  const char* s_pName;
  bool s_bExtensible;
  size_t s_nAt;
  const char* s_pBytes;
  size_t s_nBytes;
  size_t s_nCut;  // file cut to this length (0: whole)
  EWaveStep s_eStep;
};

class ParseWaveStep : public ::testing::TestWithParam<SWaveStepRow> {};

TEST_P(ParseWaveStep, NamesTheStepThatFailed) {
  const SWaveStepRow& row = GetParam();
  CBytes b = row.s_bExtensible ? MakeExtensibleWave(1, 8000, 16, CBytes(16, 0)) : MakePcmWave(1, 8000, 8, CBytes(16, 0));
  if (row.s_nBytes != 0) Poke(b, row.s_nAt, row.s_pBytes, row.s_nBytes);
  if (row.s_nCut != 0) b.resize(row.s_nCut);
  SWaveLayout layout;
  // Starts at a value that is no step, so the test also shows that the step is set on success.
  EWaveStep eStep = eWaveStepCount;
  CMemoryWaveSource source(b.data(), b.size());
  const EWaveResult eResult = ParseWave(source, &layout, &eStep);
  EXPECT_EQ(row.s_eStep, eStep) << row.s_pName << ": " << WaveStepName(eStep);
  EXPECT_EQ(row.s_eStep == eWaveStepDone, eResult == eWaveOk) << row.s_pName;
}

// A fmt size of 16 is fine for PCM, but with the extensible tag still in place the extra count is
// missing. The step is the same for a missing data chunk and an overlong one; only the result
// tells them apart.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseWaveStep,
    ::testing::Values(
        SWaveStepRow{"pcm", false, 0, "", 0, 0, eWaveStepDone},
        SWaveStepRow{"extensible", true, 0, "", 0, 0, eWaveStepDone},
        SWaveStepRow{"not WAVE", false, 8, "AVI ", 4, 0, eWaveStepNotRiff},
        SWaveStepRow{"no fmt", false, 12, "junk", 4, 0, eWaveStepNoFmt},
        SWaveStepRow{"fmt of 12 bytes", false, 16, "\x0C\x00\x00\x00", 4, 0, eWaveStepReadFormat},
        SWaveStepRow{"fmt cut inside", false, 0, "", 0, 30, eWaveStepReadFormat},
        SWaveStepRow{"no extra count", true, 16, "\x10\x00\x00\x00", 4, 0, eWaveStepReadExtraCount},
        SWaveStepRow{"extra count beyond the chunk", true, 36, "\x30\x00", 2, 0, eWaveStepReadExtra},
        SWaveStepRow{"fmt past the form", true, 16, "\xF0\xFF\xFF\xFF", 4, 0, eWaveStepAscend},
        SWaveStepRow{"no data", false, 36, "junk", 4, 0, eWaveStepNoData},
        SWaveStepRow{"data beyond the file", false, 40, "\x11\x00\x00\x00", 4, 0, eWaveStepNoData}),
    [](const ::testing::TestParamInfo<SWaveStepRow>& i) {
      std::string s;
      // Test names may hold only letters, digits and underscores, so "not WAVE" becomes
      // "not_WAVE". The cast is needed because isalnum is undefined for negative values.
      for (const char* p = i.param.s_pName; *p; ++p) s += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return s;
    });

TEST(WaveStep, EveryFailingStepHasATextAndANameOfItsOwn) {
  std::set<std::string> texts, names;
  // Relies on the steps being numbered from 0 without gaps, with eWaveStepCount last.
  for (int i = 0; i < eWaveStepCount; ++i) {
    const EWaveStep e = EWaveStep(i);
    EXPECT_TRUE(names.insert(WaveStepName(e)).second) << i;
    if (e == eWaveStepDone) {
      EXPECT_STREQ("", WaveStepText(e));
    } else if (e == eWaveStepUnlock) {
      EXPECT_EQ(nullptr, WaveStepText(e));  // the unlock's code picks its text
    } else {
      // Must stop the test on null, since the next line reads the first character.
      ASSERT_NE(nullptr, WaveStepText(e)) << WaveStepName(e);
      EXPECT_NE('\0', WaveStepText(e)[0]) << WaveStepName(e);
      EXPECT_TRUE(texts.insert(WaveStepText(e)).second) << WaveStepName(e);
    }
  }
  EXPECT_STREQ("File Read Failure3!", WaveStepText(eWaveStepReadExtra));
  EXPECT_STREQ("Failure6!", WaveStepText(eWaveStepSetInfo));
  // The count itself is no step: it has no text, and its name is a fixed word.
  EXPECT_EQ(nullptr, WaveStepText(eWaveStepCount));
  EXPECT_STREQ("unknown", WaveStepName(eWaveStepCount));
}

TEST(ParseWave, DamagedFilesNeverReachBeyondTheFile) {
  // Deterministic damage: a few bytes of a good file changed, or the file cut.
  const CBytes good = MakeExtensibleWave(1, 8000, 16, CBytes(32, 7));
  uint32_t nSeed = 12345;
  auto next = [&nSeed]() {
    nSeed = nSeed * 1103515245u + 12345u;
    return nSeed >> 8;
  };
  for (int i = 0; i < 3000; ++i) {
    CBytes b = good;
    for (int k = 0; k < 3; ++k) b[next() % b.size()] = uint8_t(next());
    // Every fourth file is also cut, to between 0 and 99 of its 100 bytes, so an empty file can
    // occur.
    if (i % 4 == 0) b.resize(next() % b.size());
    SWaveLayout layout;
    CMemoryWaveSource source(b.data(), b.size());
    // Failing is a fine outcome for a damaged file; only a success makes claims that can be
    // checked.
    if (ParseWave(source, &layout) != eWaveOk) continue;
    // Added in 64 bits, since a 32-bit sum could wrap and hide a range beyond the end.
    ASSERT_LE(uint64_t(layout.s_nDataOffset) + layout.s_nDataSize, b.size()) << i;
    ASSERT_GE(layout.s_vFormat.size(), size_t(kWaveFormatHead)) << i;
  }
}
