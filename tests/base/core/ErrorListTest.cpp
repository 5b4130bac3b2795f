// The error list: every number has one name and one text, and unknown numbers have none.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ErrorList.h"

namespace {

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
  for (uint32_t n : {1u, 5u, 900u, 907u, 0xFFFFFFFFu}) {
    EXPECT_EQ(Kestal::ErrName(n), nullptr) << n;
    EXPECT_EQ(Kestal::ErrText(n), nullptr) << n;
  }
}

TEST(ErrorList, EveryNameAndNumberUnique) {
  std::set<uint32_t> setNumbers;
  std::set<std::string> setNames;
  size_t nRows = 0;
#define Q7_ERR_CHECK(name, value, text)  \
  ++nRows;                               \
  setNumbers.insert(value);              \
  setNames.insert(#name);                \
  EXPECT_EQ(static_cast<uint32_t>(Kestal::name), static_cast<uint32_t>(value));
  KESTAL_ERRORS(Q7_ERR_CHECK)
#undef Q7_ERR_CHECK
  EXPECT_EQ(setNumbers.size(), nRows);
  EXPECT_EQ(setNames.size(), nRows);
}

}  // namespace
