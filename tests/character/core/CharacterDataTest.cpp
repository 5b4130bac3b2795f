// The character data table: a file laid out by hand from the format's byte offsets, the
// writer's files round trip, every failure has its own result and box and loses nothing,
// long payloads are cut, short ones leave zeros, and the records a character picks.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "CharacterData.h"
#include "CharacterDataWriter.h"

namespace {

using namespace CharacterRecord;

const char kPath[] = "character_fixture_cdata.dat";

bool WriteBytes(const std::vector<uint8_t>& v) {
  FILE* p = std::fopen(kPath, "wb");
  if (p == 0) return false;
  const bool bOk = std::fwrite(v.data(), 1, v.size(), p) == v.size();
  return std::fclose(p) == 0 && bOk;
}

// Stores v at byte offset nAt of the file as the producer does: each byte less the
// unpacking byte.
void PutStored(std::vector<uint8_t>* pFile, size_t nAt, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*pFile)[nAt + i] = static_cast<uint8_t>((v >> (8 * i)) - kUnpackAdd);
}

// A writer whose every value differs: value i of kind k is k * 900 + i, negative on odd
// kinds (every one inside the speeds' bound, so the table keeps them all).
CCharacterDataWriter DistinctWriter() {
  CCharacterDataWriter w;
  for (uint32_t k = 0; k < kKindCount; ++k)
    for (uint32_t i = 0; i < kValueCount; ++i)
      SetValue(&w.Table().s_aRecord[k], i, (k % 2 ? -1 : 1) * static_cast<int32_t>(k * 900 + i));
  return w;
}

class CharacterDataFile : public ::testing::Test {
 protected:
  void TearDown() override { std::remove(kPath); }
  CCharacterData m_Data;
};

TEST_F(CharacterDataFile, HandLaidFileLoadsAtItsOffsets) {
  // 8-byte header, then the payload: marker at 8, record k at 12 + 368k, form block s at
  // 96 + 68s within the record.
  std::vector<uint8_t> v(8 + 4052);
  for (size_t i = 8; i < v.size(); ++i) v[i] = static_cast<uint8_t>(0 - kUnpackAdd);
  v[0] = 0xD4, v[1] = 0xC3, v[2] = 0xB2, v[3] = 0xA1;
  v[4] = 0xD4, v[5] = 0x0F, v[6] = 0, v[7] = 0;  // 4052
  PutStored(&v, 8, 1);
  PutStored(&v, 12, 1234);                                  // kind 0 s_MaxHp
  PutStored(&v, 12 + 3 * 368 + 20, 0x01020304);             // kind 3 s_TimingMax
  PutStored(&v, 12 + 7 * 368 + 88, 9);                      // kind 7 s_HitPause
  PutStored(&v, 12 + 5 * 368 + 96 + 0 * 68 + 44, 80);       // kind 5 base form s_AngleMax
  PutStored(&v, 12 + 10 * 368 + 96 + 3 * 68 + 64, 0xFFFFFFFBu);  // kind 10 stage 3 s_ShotParam, -5
  ASSERT_TRUE(WriteBytes(v));

  ASSERT_EQ(1, m_Data.Load(kPath));
  EXPECT_EQ(CCharacterData::eLoadOk, m_Data.GetLoadResult());
  EXPECT_EQ(0xA1B2C3D4u, m_Data.GetHeaderWord());
  EXPECT_EQ(4052, m_Data.GetPayloadLength());
  EXPECT_EQ(1u, m_Data.GetMarker());
  EXPECT_EQ(1234, m_Data.GetRecord(0)->s_MaxHp);
  EXPECT_EQ(0x01020304, m_Data.GetRecord(3)->s_TimingMax);
  EXPECT_EQ(9, m_Data.GetRecord(7)->s_HitPause);
  EXPECT_EQ(80, m_Data.GetForm(5, 0)->s_AngleMax);
  EXPECT_EQ(-5, m_Data.GetForm(10, 3)->s_ShotParam);
  EXPECT_EQ(0, m_Data.GetRecord(3)->s_MaxHp);

  // The writer lays the same values out to the same bytes.
  CCharacterDataWriter w;
  w.SetHeaderWord(0xA1B2C3D4u);
  w.Table().s_aRecord[0].s_MaxHp = 1234;
  w.Table().s_aRecord[3].s_TimingMax = 0x01020304;
  w.Table().s_aRecord[7].s_HitPause = 9;
  w.Table().s_aRecord[5].s_aForm[0].s_AngleMax = 80;
  w.Table().s_aRecord[10].s_aForm[3].s_ShotParam = -5;
  EXPECT_EQ(v, w.Build());
}

TEST_F(CharacterDataFile, WrittenTableLoadsValueForValue) {
  CCharacterDataWriter w = DistinctWriter();
  w.SetHeaderWord(77);
  ASSERT_TRUE(w.Write(kPath));
  ASSERT_EQ(1, m_Data.Load(kPath));
  EXPECT_EQ(77u, m_Data.GetHeaderWord());
  for (uint32_t k = 0; k < kKindCount; ++k)
    for (uint32_t i = 0; i < kValueCount; ++i)
      ASSERT_EQ(GetValue(w.Table().s_aRecord[k], i), GetValue(*m_Data.GetRecord(k), i)) << k << " " << i;
  // The named fields sit where the value indexes say.
  EXPECT_EQ(-(9 * 900 + 22), m_Data.GetRecord(9)->s_HitPause);
  EXPECT_EQ(2 * 900 + FormValueIndex(2, 12), static_cast<uint32_t>(m_Data.GetForm(2, 2)->s_SpeedScale));

  // Loading again gives the same table; another file replaces it.
  ASSERT_EQ(1, m_Data.Load(kPath));
  EXPECT_EQ(0, std::memcmp(&w.Table(), m_Data.GetTable(), sizeof(SCharacterTable)));
  CCharacterDataWriter demo;
  demo.SetDemo();
  ASSERT_TRUE(demo.Write(kPath));
  ASSERT_EQ(1, m_Data.Load(kPath));
  EXPECT_EQ(0, std::memcmp(&demo.Table(), m_Data.GetTable(), sizeof(SCharacterTable)));
}

// A damaged table: the motion speeds (walking, jump power, gravity, drift, knock slide) are
// kept within the handlers' speed bound where the table is read; every other value as
// stored, however large.
TEST_F(CharacterDataFile, MotionSpeedsAreKeptWithinTheirBound) {
  CCharacterDataWriter w;
  SCharacterData& r = w.Table().s_aRecord[2];
  r.s_WalkSpeed = 0x01020304;
  r.s_JumpPower = INT32_MAX;
  r.s_Gravity = INT32_MIN;
  r.s_JumpDrift = -kSpeedLimit - 1;
  r.s_KnockSpeed = kSpeedLimit;
  r.s_MaxHp = INT32_MIN;
  r.s_aForm[1].s_ShotGravity = INT32_MIN;
  ASSERT_TRUE(w.Write(kPath));
  ASSERT_EQ(1, m_Data.Load(kPath));
  const SCharacterData& got = *m_Data.GetRecord(2);
  EXPECT_EQ(kSpeedLimit, got.s_WalkSpeed);
  EXPECT_EQ(kSpeedLimit, got.s_JumpPower);
  EXPECT_EQ(-kSpeedLimit, got.s_Gravity);
  EXPECT_EQ(-kSpeedLimit, got.s_JumpDrift);
  EXPECT_EQ(kSpeedLimit, got.s_KnockSpeed);
  EXPECT_EQ(INT32_MIN, got.s_MaxHp);
  EXPECT_EQ(INT32_MIN, got.s_aForm[1].s_ShotGravity);
}

struct SFailCase {
  const char* s_pName;
  int32_t s_nLength;      // announced payload length
  int32_t s_nCut;         // bytes dropped from the end of the file (-1: no file at all)
  uint32_t s_nMarker;
  CCharacterData::ELoadResult s_eResult;
  bool s_bReinstallBox;
};

const SFailCase kFailCases[] = {
    {"no file", 4052, -1, 1, CCharacterData::eLoadNoFile, false},
    {"empty file", 4052, 4060, 1, CCharacterData::eLoadShortFile, false},
    {"header cut", 4052, 4053, 1, CCharacterData::eLoadShortFile, false},
    {"payload one byte short", 4052, 1, 1, CCharacterData::eLoadShortFile, false},
    {"half payload of a long one", 5000, 3000, 1, CCharacterData::eLoadShortFile, false},
    {"length 3", 3, 0, 1, CCharacterData::eLoadBadLength, true},
    {"negative length", -1, 0, 1, CCharacterData::eLoadBadLength, true},
    {"marker 0", 4052, 0, 0, CCharacterData::eLoadBadMarker, true},
    {"marker 2", 4052, 0, 2, CCharacterData::eLoadBadMarker, true},
    {"marker 0x101", 4052, 0, 0x101, CCharacterData::eLoadBadMarker, true},
    {"marker 0xFFFFFFFF", 4052, 0, 0xFFFFFFFFu, CCharacterData::eLoadBadMarker, true},
};

TEST_F(CharacterDataFile, FailuresAreToldApartAndKeepTheTable) {
  CCharacterDataWriter good = DistinctWriter();
  good.SetHeaderWord(5);
  for (const SFailCase& c : kFailCases) {
    SCOPED_TRACE(c.s_pName);
    ASSERT_TRUE(good.Write(kPath));
    ASSERT_EQ(1, m_Data.Load(kPath));

    CCharacterDataWriter bad;
    bad.SetDemo();
    bad.SetHeaderWord(6);
    bad.SetMarker(c.s_nMarker);
    bad.SetPayloadLength(c.s_nLength);
    std::vector<uint8_t> v = bad.Build();
    if (c.s_nCut < 0) {
      std::remove(kPath);
    } else {
      v.resize(v.size() - static_cast<size_t>(c.s_nCut));
      ASSERT_TRUE(WriteBytes(v));
    }
    EXPECT_EQ(0, m_Data.Load(kPath));
    EXPECT_EQ(c.s_eResult, m_Data.GetLoadResult());
    if (c.s_nCut >= 0) {
      // From memory the same.
      EXPECT_EQ(0, m_Data.LoadBytes(v.data(), v.size()));
      EXPECT_EQ(c.s_eResult, m_Data.GetLoadResult());
    }

    const char* pText = 0;
    const char* pCaption = 0;
    ASSERT_EQ(1, CCharacterData::GetFailureBox(c.s_eResult, &pText, &pCaption));
    if (c.s_bReinstallBox) {
      // "파일에 문제가 발생했습니다.\n프로그램을 다시 설치 하시기 바랍니다." / "프로그램이 종료됩니다." in CP949
      EXPECT_EQ(0, std::strncmp(pText, "\xC6\xC4\xC0\xCF\xBF\xA1 ", 7));
      EXPECT_NE(nullptr, std::strchr(pText, '\n'));
      EXPECT_STREQ("\xC7\xC1\xB7\xCE\xB1\xD7\xB7\xA5\xC0\xCC \xC1\xBE\xB7\xE1\xB5\xCB\xB4\xCF\xB4\xD9.", pCaption);
    } else {
      EXPECT_STREQ("read error ( cdata.dat )", pText);
      EXPECT_STREQ("room", pCaption);
    }
    // Nothing of the bad file was taken.
    EXPECT_EQ(5u, m_Data.GetHeaderWord());
    EXPECT_EQ(4052, m_Data.GetPayloadLength());
    EXPECT_EQ(0, std::memcmp(&good.Table(), m_Data.GetTable(), sizeof(SCharacterTable)));
  }
  EXPECT_EQ(0, CCharacterData::GetFailureBox(CCharacterData::eLoadOk, nullptr, nullptr));
  EXPECT_EQ(0, m_Data.Load(nullptr));
  EXPECT_EQ(CCharacterData::eLoadNoFile, m_Data.GetLoadResult());
}

TEST_F(CharacterDataFile, LongPayloadIsCutAt4052) {
  for (int32_t nLength : {4053, 5000, 0x7FFFFFFF}) {
    SCOPED_TRACE(nLength);
    CCharacterDataWriter w = DistinctWriter();
    // The bytes past 4052 would read as marker 0 and large values if they were taken.
    w.SetPayloadLength(nLength == 0x7FFFFFFF ? 4100 : nLength, 0x00);
    std::vector<uint8_t> v = w.Build();
    v[4] = static_cast<uint8_t>(nLength), v[5] = static_cast<uint8_t>(nLength >> 8);
    v[6] = static_cast<uint8_t>(nLength >> 16), v[7] = static_cast<uint8_t>(nLength >> 24);
    ASSERT_TRUE(WriteBytes(v));
    ASSERT_EQ(1, m_Data.Load(kPath));
    EXPECT_EQ(nLength, m_Data.GetPayloadLength());
    EXPECT_EQ(0, std::memcmp(&w.Table(), m_Data.GetTable(), sizeof(SCharacterTable)));
  }
}

TEST_F(CharacterDataFile, ShortPayloadLeavesTheRestZero) {
  CCharacterDataWriter w = DistinctWriter();
  w.SetPayloadLength(2000);
  ASSERT_TRUE(w.Write(kPath));
  ASSERT_EQ(1, m_Data.Load(kPath));
  EXPECT_EQ(2000, m_Data.GetPayloadLength());
  for (uint32_t k = 0; k < kKindCount; ++k)
    for (uint32_t i = 0; i < kValueCount; ++i) {
      const int32_t nWant = ValueOffset(k, i) + 4 <= 2000 ? GetValue(w.Table().s_aRecord[k], i) : 0;
      ASSERT_EQ(nWant, GetValue(*m_Data.GetRecord(k), i)) << k << " " << i;
    }
}

TEST(CharacterData, OutsideKindsAndFormsAreNull) {
  CCharacterData data;
  EXPECT_EQ(CCharacterData::eLoadNoFile, data.GetLoadResult());
  EXPECT_EQ(0u, data.GetMarker());
  EXPECT_NE(nullptr, data.GetRecord(10));
  EXPECT_EQ(nullptr, data.GetRecord(11));
  EXPECT_NE(nullptr, data.GetForm(10, 3));
  EXPECT_EQ(nullptr, data.GetForm(10, 4));
  EXPECT_EQ(nullptr, data.GetForm(11, 0));
  EXPECT_EQ(&data.GetTable()->s_aRecord[4].s_aForm[2], data.GetForm(4, 2));
}

TEST(CharacterData, CharacterPicksItsRecord) {
  SCharacterTable table;
  struct {
    uint32_t s_nKind;
    bool s_bBlack;
    int s_nRecord;  // -1: none
  } aCases[] = {{0, false, 0}, {0, true, 8}, {1, true, 9}, {2, true, 10}, {2, false, 2}, {3, true, 3},
                {7, true, 7}, {7, false, 7}, {8, false, -1}, {8, true, -1}, {0xFFFFFFFFu, true, -1}};
  for (const auto& c : aCases) {
    SCOPED_TRACE(c.s_nKind);
    const SCharacterData* p = PickRecord(&table, c.s_nKind, c.s_bBlack);
    if (c.s_nRecord < 0) EXPECT_EQ(nullptr, p);
    else EXPECT_EQ(&table.s_aRecord[c.s_nRecord], p);
  }
  EXPECT_EQ(nullptr, PickRecord(nullptr, 0, false));
}

TEST(CharacterData, FieldListsFillEverySlotOnce) {
  std::set<std::string> general, form;
  for (uint32_t i = 0; i < kGeneralCount; ++i) {
    ASSERT_NE(nullptr, GetGeneralName(i)) << i;
    general.insert(GetGeneralName(i));
  }
  for (uint32_t f = 0; f < kFormValueCount; ++f) {
    ASSERT_NE(nullptr, GetFormValueName(f)) << f;
    form.insert(GetFormValueName(f));
  }
  EXPECT_EQ(kGeneralCount, general.size());
  EXPECT_EQ(kFormValueCount, form.size());
  EXPECT_EQ(nullptr, GetGeneralName(kGeneralCount));
  EXPECT_EQ(nullptr, GetFormValueName(kFormValueCount));
  EXPECT_STREQ("s_MaxHp", GetGeneralName(0));
  EXPECT_STREQ("s_HitPause", GetGeneralName(22));
  EXPECT_STREQ("s_ShotParam", GetFormValueName(16));

  // Each value index reaches its own field.
  SCharacterData rec;
  std::memset(&rec, 0, sizeof(rec));
  for (uint32_t i = 0; i < kValueCount; ++i) SetValue(&rec, i, static_cast<int32_t>(i + 1));
  int32_t a[kValueCount];
  std::memcpy(a, &rec, sizeof(a));
  for (uint32_t i = 0; i < kValueCount; ++i) EXPECT_EQ(static_cast<int32_t>(i + 1), a[i]) << i;
  EXPECT_EQ(0, GetValue(rec, kValueCount));
  SetValue(&rec, kValueCount, 5);
  SetValue(nullptr, 0, 5);
}

}  // namespace
