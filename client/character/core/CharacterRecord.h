// The records of the character data table cdata.dat, shared by the table's reader and its
// writer: 11 records of 92 little-endian signed 32-bit values (24 general values, then four
// 17-value form blocks), after a marker word. Each field list is the one list the struct,
// the decoder and the encoder come from. Plain values; any thread.
#ifndef Q7_CHARACTER_CORE_CHARACTERRECORD_H
#define Q7_CHARACTER_CORE_CHARACTERRECORD_H

#include <cstddef>
#include <cstdint>

// General values of a record: name, index.
#define Q7_CHARACTER_GENERAL_VALUES(X) \
  X(s_MaxHp, 0)                        \
  X(s_Defence, 1)                      \
  X(s_MoveMax, 2)                      \
  X(s_WalkSpeed, 3)                    \
  X(s_TimingMin, 4)                    \
  X(s_TimingMax, 5)                    \
  X(s_StepCost, 6)                     \
  X(s_JumpPower, 7)                    \
  X(s_Gravity, 8)                      \
  X(s_JumpCost, 9)                     \
  X(s_JumpDrift, 10)                   \
  X(s_Bounce, 11)                      \
  X(s_KnockSpeed, 12)                  \
  X(s_CrashScale, 13)                  \
  X(s_CrashSpeed, 14)                  \
  X(s_DAttackDamage, 15)               \
  X(s_DAttackScale, 16)                \
  X(s_EpPerTurn, 17)                   \
  X(s_DelayBase, 18)                   \
  X(s_DelayDAttack, 19)                \
  X(s_DelayAction, 20)                 \
  X(s_DelayTired, 21)                  \
  X(s_HitPause, 22)                    \
  X(s_Reserved23, 23)

// Values of a form block: name, index within the block.
#define Q7_CHARACTER_FORM_VALUES(X) \
  X(s_IAttackDamage, 0)             \
  X(s_ShotDamage1, 1)               \
  X(s_ShotDamage2, 2)               \
  X(s_ShotDamage3, 3)               \
  X(s_WindShare, 4)                 \
  X(s_Falloff, 5)                   \
  X(s_StructScale, 6)               \
  X(s_StructReach, 7)               \
  X(s_DamageScale, 8)               \
  X(s_Reserved9, 9)                 \
  X(s_AngleMin, 10)                 \
  X(s_AngleMax, 11)                 \
  X(s_SpeedScale, 12)               \
  X(s_ShotGravity, 13)              \
  X(s_GaugeSpeed, 14)               \
  X(s_DelayIAttack, 15)             \
  X(s_ShotParam, 16)

namespace CharacterRecord {

const uint32_t kGeneralCount = 24;
const uint32_t kFormValueCount = 17;
const uint32_t kFormCount = 4;     // 0 the base form, 1..3 the evolution stages
const uint32_t kValueCount = kGeneralCount + kFormCount * kFormValueCount;  // 92
const uint32_t kRecordBytes = kValueCount * 4;                               // 368
const uint32_t kKindCount = 11;    // 0..7 the creature lines, 8..10 black forms of 0..2
const uint32_t kLineCount = 8;
const uint32_t kBlackFormFirst = 8;
const uint32_t kBlackFormLines = 3;
const uint32_t kPayloadBytes = 4 + kKindCount * kRecordBytes;                // 4052
const uint32_t kHeaderBytes = 8;   // header word, payload length
const uint32_t kValidMarker = 1;
// Added to every stored payload byte (modulo 256) to restore it; the writer subtracts it.
const uint8_t kUnpackAdd = 0x6B;

// Byte offset of record k's value i within the payload.
inline uint32_t ValueOffset(uint32_t nKind, uint32_t nValue) { return 4 + nKind * kRecordBytes + 4 * nValue; }
// Index within a record of value f of form block s.
inline uint32_t FormValueIndex(uint32_t nForm, uint32_t f) { return kGeneralCount + nForm * kFormValueCount + f; }

}  // namespace CharacterRecord

struct SCharacterForm {
#define Q7_FIELD(name, index) int32_t name;
  Q7_CHARACTER_FORM_VALUES(Q7_FIELD)
#undef Q7_FIELD
};

struct SCharacterData {
#define Q7_FIELD(name, index) int32_t name;
  Q7_CHARACTER_GENERAL_VALUES(Q7_FIELD)
#undef Q7_FIELD
  SCharacterForm s_aForm[CharacterRecord::kFormCount];
};

// The unpacked payload: the marker, then the records of the 11 kinds.
struct SCharacterTable {
  uint32_t s_Marker;
  SCharacterData s_aRecord[CharacterRecord::kKindCount];
};

static_assert(sizeof(SCharacterForm) == CharacterRecord::kFormValueCount * 4, "form block of 17 values");
static_assert(sizeof(SCharacterData) == CharacterRecord::kRecordBytes, "record of 92 values");
static_assert(sizeof(SCharacterTable) == CharacterRecord::kPayloadBytes, "payload of 4052 bytes");

namespace CharacterRecord {

// The motion speeds of a record (walking, jump power, gravity, jump drift, knock slide) are
// kept within this where the table is read: the bound the frame handlers keep every speed
// in, so that no product or negation of one overflows.
const int32_t kSpeedLimit = 10000;
inline int32_t ClampSpeed(int32_t v) { return v > kSpeedLimit ? kSpeedLimit : (v < -kSpeedLimit ? -kSpeedLimit : v); }
// Value i as the table keeps it: a motion speed within -kSpeedLimit..kSpeedLimit, any other
// value as stored.
int32_t ClampValue(uint32_t nValue, int32_t v);

// Value i (0..91) of a record, by the field lists; 0 outside.
int32_t GetValue(const SCharacterData& rec, uint32_t nValue);
// Sets value i (0..91); ignored outside.
void SetValue(SCharacterData* pRec, uint32_t nValue, int32_t v);
// Field names: general value i (0..23) and form value f (0..16); null outside.
const char* GetGeneralName(uint32_t nValue);
const char* GetFormValueName(uint32_t f);

// Little-endian 32-bit words of the file.
uint32_t ReadLe32(const uint8_t* p);
void WriteLe32(uint32_t u, uint8_t* p);
// The table from the 4052 unpacked payload bytes (values through ClampValue), and back.
void DecodeTable(const uint8_t* pPayload, SCharacterTable* pTable);
void EncodeTable(const SCharacterTable& table, uint8_t* pPayload);

}  // namespace CharacterRecord

#endif
