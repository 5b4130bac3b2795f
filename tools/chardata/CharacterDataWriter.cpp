/*
 * Turns a table of character records into the bytes of a data file and saves them. SetDemo or the
 * caller fills the table, Build encodes it behind an eight-byte header, and Write stores what
 * Build returns. The announced length is held apart from the table, so changing it cuts or pads
 * the output and leaves the records as they are.
 */
#include "CharacterDataWriter.h"

#include <cstdio>
#include <cstring>

using namespace CharacterRecord;

CCharacterDataWriter::CCharacterDataWriter()
    : m_nHeaderWord(0), m_nLength(static_cast<int32_t>(kPayloadBytes)), m_nFill(0xEE) {
  std::memset(&m_Table, 0, sizeof(m_Table));
  m_Table.s_Marker = kValidMarker;
}

void CCharacterDataWriter::SetDemo() {
  for (uint32_t k = 0; k < kKindCount; ++k) {
    // Kinds 8..10 are the black forms of lines 0..2: their values, a step stronger.
    const int32_t nLine = static_cast<int32_t>(k < kLineCount ? k : k - kBlackFormFirst);
    const int32_t nBoost = k < kLineCount ? 0 : 1;
    SCharacterData& r = m_Table.s_aRecord[k];
    r.s_MaxHp = 1000 + 50 * nLine + 200 * nBoost;
    r.s_Defence = 10 + nLine + 5 * nBoost;
    r.s_MoveMax = 1000;
    r.s_WalkSpeed = 14 + nLine % 3;
    r.s_TimingMin = 10;
    r.s_TimingMax = 60;
    r.s_StepCost = 5;
    r.s_JumpPower = 60;
    r.s_Gravity = 6;
    r.s_JumpCost = 100;
    r.s_JumpDrift = 2;
    r.s_Bounce = 40;
    r.s_KnockSpeed = 3;
    r.s_CrashScale = 10;
    r.s_CrashSpeed = 10;
    r.s_DAttackDamage = 120 + 10 * nLine + 30 * nBoost;
    r.s_DAttackScale = 10000;
    r.s_EpPerTurn = 10;
    r.s_DelayBase = 500 + 10 * nLine;
    r.s_DelayDAttack = 100;
    r.s_DelayAction = 50;
    r.s_DelayTired = 100;
    r.s_HitPause = 8;
    for (uint32_t s = 0; s < kFormCount; ++s) {
      SCharacterForm& f = r.s_aForm[s];
      const int32_t nStage = static_cast<int32_t>(s);
      f.s_IAttackDamage = 200 + 50 * nStage + 20 * nBoost;
      f.s_ShotDamage1 = 100 + 20 * nStage;
      f.s_ShotDamage2 = 80 + 20 * nStage;
      f.s_ShotDamage3 = 60 + 20 * nStage;
      f.s_WindShare = 100;
      f.s_Falloff = 100;
      f.s_StructScale = 100;
      f.s_StructReach = 50;
      f.s_DamageScale = 100;
      f.s_AngleMin = 10 + nLine;
      f.s_AngleMax = 70 + nLine;
      f.s_SpeedScale = 2000;
      f.s_ShotGravity = 20;
      f.s_GaugeSpeed = 25;
      f.s_DelayIAttack = 200 + 20 * nStage;
      f.s_ShotParam = nStage;
    }
  }
}

std::vector<uint8_t> CCharacterDataWriter::Build() const {
  const uint32_t nLength = m_nLength > 0 ? static_cast<uint32_t>(m_nLength) : 0;
  std::vector<uint8_t> v(kHeaderBytes + nLength, m_nFill);
  WriteLe32(m_nHeaderWord, &v[0]);
  // A negative length is stored as it was set, though no payload follows it.
  WriteLe32(static_cast<uint32_t>(m_nLength), &v[4]);
  uint8_t aPayload[kPayloadBytes];
  EncodeTable(m_Table, aPayload);
  // Stops at the shorter of the two lengths: 2000 cuts the table, while 4100 leaves 48 fill bytes
  // after the 4052 encoded ones.
  for (uint32_t i = 0; i < nLength && i < kPayloadBytes; ++i)
    v[kHeaderBytes + i] = static_cast<uint8_t>(aPayload[i] - kUnpackAdd);
  return v;
}

bool CCharacterDataWriter::Write(const char* pPath) const {
  if (pPath == 0) return false;
  const std::vector<uint8_t> v = Build();
  FILE* pFile = std::fopen(pPath, "wb");
  if (pFile == 0) return false;
  bool bOk = std::fwrite(v.data(), 1, v.size(), pFile) == v.size();
  // fclose comes first in the expression so that it runs even after a failed write; buffered data
  // may fail only at this point.
  bOk = std::fclose(pFile) == 0 && bOk;
  return bOk;
}
