/*
 * Converts between the unpacked payload bytes and the table structs. Values are addressed by
 * index: the field lists expand into switch cases that map an index to a member, and GetValue and
 * SetValue share that mapping, so decoding and encoding agree on the order. Decoding clamps the
 * motion speeds, while encoding writes the values as they stand.
 */
#include "CharacterRecord.h"

#include <cstddef>

namespace CharacterRecord {

namespace {

int32_t* FormField(SCharacterForm* pForm, uint32_t f) {
  switch (f) {
#define Q7_FIELD(name, index) \
  case index:                 \
    return &pForm->name;
    Q7_CHARACTER_FORM_VALUES(Q7_FIELD)
#undef Q7_FIELD
  }
  return 0;
}

int32_t* Field(SCharacterData* pRec, uint32_t nValue) {
  switch (nValue) {
#define Q7_FIELD(name, index) \
  case index:                 \
    return &pRec->name;
    Q7_CHARACTER_GENERAL_VALUES(Q7_FIELD)
#undef Q7_FIELD
  }
  // Past the general values the index splits into block and value: 45 gives n = 21, which is block
  // 1, value 4. Testing the lower bound keeps the subtraction from wrapping.
  if (nValue < kGeneralCount || nValue >= kValueCount) return 0;
  const uint32_t n = nValue - kGeneralCount;
  return FormField(&pRec->s_aForm[n / kFormValueCount], n % kFormValueCount);
}

// Works because the members before each offset are 4 bytes wide: s_WalkSpeed at byte 12 is index
// 3. It must be constexpr to serve in case labels.
constexpr uint32_t IndexAt(size_t nOffset) { return static_cast<uint32_t>(nOffset / 4); }

}  // namespace

int32_t ClampValue(uint32_t nValue, int32_t v) {
  switch (nValue) {
    case IndexAt(offsetof(SCharacterData, s_WalkSpeed)):
    case IndexAt(offsetof(SCharacterData, s_JumpPower)):
    case IndexAt(offsetof(SCharacterData, s_Gravity)):
    case IndexAt(offsetof(SCharacterData, s_JumpDrift)):
    case IndexAt(offsetof(SCharacterData, s_KnockSpeed)):
      return ClampSpeed(v);
    default:
      return v;
  }
}

uint32_t ReadLe32(const uint8_t* p) {
  // Each byte is widened to unsigned first, as a high byte of 0x80 or more shifted by 24 would not
  // fit a signed int.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

void WriteLe32(uint32_t u, uint8_t* p) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

int32_t GetValue(const SCharacterData& rec, uint32_t nValue) {
  // The const_cast lets one lookup serve reading and writing; nothing is written through p here.
  const int32_t* p = Field(const_cast<SCharacterData*>(&rec), nValue);
  return p != 0 ? *p : 0;
}

void SetValue(SCharacterData* pRec, uint32_t nValue, int32_t v) {
  if (pRec == 0) return;
  int32_t* p = Field(pRec, nValue);
  if (p != 0) *p = v;
}

const char* GetGeneralName(uint32_t nValue) {
  switch (nValue) {
#define Q7_FIELD(name, index) \
  case index:                 \
    return #name;
    Q7_CHARACTER_GENERAL_VALUES(Q7_FIELD)
#undef Q7_FIELD
  }
  return 0;
}

const char* GetFormValueName(uint32_t f) {
  switch (f) {
#define Q7_FIELD(name, index) \
  case index:                 \
    return #name;
    Q7_CHARACTER_FORM_VALUES(Q7_FIELD)
#undef Q7_FIELD
  }
  return 0;
}

// Does no length check: pPayload must hold all 4052 bytes, the last value being read at offset
// 4048.
void DecodeTable(const uint8_t* pPayload, SCharacterTable* pTable) {
  pTable->s_Marker = ReadLe32(pPayload);
  for (uint32_t k = 0; k < kKindCount; ++k)
    for (uint32_t i = 0; i < kValueCount; ++i)
      SetValue(&pTable->s_aRecord[k], i, ClampValue(i, static_cast<int32_t>(ReadLe32(pPayload + ValueOffset(k, i)))));
}

void EncodeTable(const SCharacterTable& table, uint8_t* pPayload) {
  WriteLe32(table.s_Marker, pPayload);
  for (uint32_t k = 0; k < kKindCount; ++k)
    for (uint32_t i = 0; i < kValueCount; ++i) WriteLe32(static_cast<uint32_t>(GetValue(table.s_aRecord[k], i)), pPayload + ValueOffset(k, i));
}

}  // namespace CharacterRecord
