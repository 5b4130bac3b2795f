// The error lists: every number has one name, one text and one kind, an operation's own
// small results are found under that operation only, and unknown numbers have none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ErrorList.h"

namespace {

// Checks two row lists and the lookups over them. ErrName, ErrText and ErrKind go by number alone,
// while ResultName, ResultText and ResultKind also take the operation, because small numbers such
// as 2 mean different things under different operations. A name or text lookup that finds no row
// answers null. Fixed tables pin chosen answers, and the macros KESTAL_ERRORS and KESTAL_RESULTS
// are expanded to visit each row, so a row added to a list is checked without a change here.
struct SErrCase {
  uint32_t nErr;
  const char* pName;
};

TEST(ErrorList, NamesOfLibraryResults) {
  const SErrCase aCases[] = {
      {0, "eErrOk"},          {87, "eErrInvalidParameter"}, {120, "eErrNotImplemented"},
      {258, "eErrTimeout"},   {901, "eErrArg1"},            {906, "eErrArg6"},
      {1150, "eErrVersion"},  {10047, "eErrAfNoSupport"},   {10054, "eErrConnReset"},
  };
  for (const SErrCase& c : aCases) {
    ASSERT_NE(Kestal::ErrName(c.nErr), nullptr) << c.nErr;
    EXPECT_STREQ(Kestal::ErrName(c.nErr), c.pName);
    EXPECT_NE(Kestal::ErrText(c.nErr), nullptr) << c.nErr;
  }
}

TEST(ErrorList, UnknownNumbersHaveNoName) {
  // 900 and 907 lie just outside the run 901 to 906, and 1 and 5 are numbers this list leaves to
  // operations or to the system.
  for (uint32_t n : {1u, 5u, 900u, 907u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Kestal::ErrName(n), nullptr) << n;
    EXPECT_EQ(Kestal::ErrText(n), nullptr) << n;
  }
}

TEST(ErrorList, EveryNameAndNumberUnique) {
  std::set<uint32_t> setNumbers;
  std::set<std::string> setNames;
  size_t nRows = 0;
// The list macro applies this to each row, which counts the row, collects its number and its name
// as text, and compares the enumerator with the listed value.
#define Q7_ERR_CHECK(name, value, kind, text) \
  ++nRows;                                    \
  setNumbers.insert(value);                   \
  setNames.insert(#name);                     \
  EXPECT_EQ(static_cast<uint32_t>(Kestal::name), static_cast<uint32_t>(value));
  KESTAL_ERRORS(Q7_ERR_CHECK)
#undef Q7_ERR_CHECK
  EXPECT_EQ(setNumbers.size(), nRows);
  // A set drops repeats, so its size equals the row count only when no two rows share an entry.
  EXPECT_EQ(setNames.size(), nRows);
}

TEST(ErrorList, KindsKeepInputApartFromTheEnvironment) {
  const struct {
    uint32_t nErr;
    Kestal::EFailKind eKind;
  } aCases[] = {
      {0, Kestal::eFailNone},     {901, Kestal::eFailInput}, {906, Kestal::eFailInput},
      {87, Kestal::eFailInput},   {120, Kestal::eFailInput}, {122, Kestal::eFailInput},
      {258, Kestal::eFailEnv},    {8, Kestal::eFailEnv},     {10054, Kestal::eFailEnv},
      {10048, Kestal::eFailEnv},  // a system code passed through: the system refused
  };
  for (const auto& c : aCases) EXPECT_EQ(Kestal::ErrKind(c.nErr), c.eKind) << c.nErr;
}

struct SResultCase {
  const char* pOp;
  uint32_t nErr;
  const char* pName;  // null: the operation has no such result
};

// The operation must match a whole name. Rows keep their operations in one text parted by spaces,
// so "CCabinet::Open CCabinet" guards against a plain substring search that would match across two
// names. One row may serve several operations, as eBufNoMemory does for both Open calls.
TEST(ErrorList, ResultsAreFoundUnderTheirOperationOnly) {
  const SResultCase aCases[] = {
      {"CDirectory::Make", 1, "eDirMakeParent"},
      {"CDirectory::Make", 2, "eDirMakeLast"},
      {"CDirectory::Move", 2, "eDirMoveNotListed"},
      {"CDirectory::Remove", 2, "eDirRemoveNotListed"},
      {"CThread::Start", 1, "eThreadNotMade"},
      {"CWsaBuf::Open", 1, "eBufNoMemory"},
      {"CWsaBufPacket::Open", 1, "eBufNoMemory"},
      {"CIocpEx::Pop", 3, "eIocpNothing"},
      {"CCabinet::IsCabinet", 2, "eCabNotACabinet"},
      {"CCabinet::Extract", 11, "eCabUserAbort"},
      {"CCabinet::Open", 5, "eCabAllocFail"},
      {"CDirectory::Make", 3, nullptr},
      {"CDirectory::Mak", 1, nullptr},     // a part of a name is not the name
      {"Directory::Make", 1, nullptr},
      {"CDirectory", 1, nullptr},
      {"CCabinet::Open CCabinet", 2, nullptr},
      {"CWsaBuf::Remove", 1, nullptr},
      {"WSASocket", 1, nullptr},
      {"", 1, nullptr},
      {nullptr, 1, nullptr},
  };
  for (const SResultCase& c : aCases) {
    const char* pName = Kestal::ResultName(c.pOp, c.nErr);
    if (!c.pName) {
      EXPECT_EQ(pName, nullptr) << (c.pOp ? c.pOp : "(null)") << " " << c.nErr;
      EXPECT_EQ(Kestal::ResultText(c.pOp, c.nErr), nullptr);
      continue;
    }
    ASSERT_NE(pName, nullptr) << c.pOp << " " << c.nErr;
    EXPECT_STREQ(pName, c.pName);
    EXPECT_NE(Kestal::ResultText(c.pOp, c.nErr), nullptr);
  }
  // An operation's own kind first, else the number's.
  EXPECT_EQ(Kestal::ResultKind("CCabinet::IsCabinet", 2), Kestal::eFailInput);
  EXPECT_EQ(Kestal::ResultKind("CDirectory::Make", 2), Kestal::eFailEnv);
  // CDirectory::Make has no result 901, so the kind comes from the common list, where 901 is an
  // input error.
  EXPECT_EQ(Kestal::ResultKind("CDirectory::Make", 901), Kestal::eFailInput);
  EXPECT_EQ(Kestal::ResultKind(nullptr, 258), Kestal::eFailEnv);
}

TEST(ErrorList, EveryResultRowIsOneNameOneMeaningPerOperation) {
  std::set<std::string> setNames, setPairs;
  size_t nRows = 0;
  // Checks one row, then walks its operations. For "A::X B::Y" the first pass takes the text up to
  // the space and the second takes the rest, where find gives npos and the loop ends.
  auto Row = [&](const char* pName, uint32_t nValue, const char* pOps, Kestal::EFailKind eKind,
                 const char* pText) {
    ++nRows;
    EXPECT_TRUE(pText && *pText) << pName;
    EXPECT_NE(eKind, Kestal::eFailNone) << pName;  // every result is a failure
    setNames.insert(pName);
    std::string strOps(pOps);
    // A failed ASSERT leaves only this lambda, so the remaining rows are still checked.
    ASSERT_FALSE(strOps.empty()) << pName;
    size_t nAt = 0;
    for (;;) {
      size_t nEnd = strOps.find(' ', nAt);
      std::string strOp = strOps.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
      // "CClass::Method", the form failure lines name a call by.
      EXPECT_EQ(strOp[0], 'C') << strOp;
      EXPECT_NE(strOp.find("::"), std::string::npos) << strOp;
      // The key joins operation and number, such as "CDirectory::Make#2"; insert reports false if
      // an earlier row already gave that operation the same number.
      EXPECT_TRUE(setPairs.insert(strOp + "#" + std::to_string(nValue)).second) << strOp << " " << nValue;
      EXPECT_STREQ(Kestal::ResultName(strOp.c_str(), nValue), pName);
      if (nEnd == std::string::npos) break;
      // Steps over one space only, so a doubled or trailing space gives an empty name, which fails
      // the checks above.
      nAt = nEnd + 1;
    }
  };
// The row's kind is a bare word pasted onto eFail, so Env becomes Kestal::eFailEnv.
#define Q7_RESULT_CHECK(name, value, ops, kind, text) \
  Row(#name, value, ops, Kestal::eFail##kind, text);   \
  EXPECT_EQ(static_cast<uint32_t>(Kestal::name), static_cast<uint32_t>(value));
  KESTAL_RESULTS(Q7_RESULT_CHECK)
#undef Q7_RESULT_CHECK
  EXPECT_EQ(setNames.size(), nRows);
}

}  // namespace
