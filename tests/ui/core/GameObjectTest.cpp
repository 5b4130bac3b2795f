// The drawable root: deletion through the base and the empty base steps.
#include <gtest/gtest.h>

#include <string>

#include "GameObject.h"

namespace {

struct SBaseLog : CGameObject {
  explicit SBaseLog(std::string* p) : pLog(p) {}
  ~SBaseLog() override { *pLog += "base"; }
  std::string* pLog;
};
struct SDerived : SBaseLog {
  explicit SDerived(std::string* p) : SBaseLog(p) {}
  ~SDerived() override { *pLog += "derived,"; }
};

TEST(GameObject, DeleteThroughTheBaseRunsTheDerivedDestructorFirst) {
  std::string log;
  CGameObject* p = new SDerived(&log);
  delete p;
  EXPECT_EQ("derived,base", log);
}

TEST(GameObject, BaseStepsDoNothing) {
  CGameObject o;
  o.Update();
  o.Draw();
  SUCCEED();
}

}  // namespace
