// Test helper of the gateway selector: the standard default block of a Battle.net gateway
// list ("1001", "05" and the four standard gateways, 120 bytes), written out by hand.
#ifndef Q7_TESTS_LAUNCHER_GATEWAYFIXTURE_H
#define Q7_TESTS_LAUNCHER_GATEWAYFIXTURE_H

#include <string>

inline std::string Bytes(const char* p, size_t n) { return std::string(p, n); }

inline const std::string& StandardBlock() {
  static const std::string s = Bytes(
      "1001\0" "05\0"
      "uswest.battle.net\0" "8\0" "U.S. West\0"
      "useast.battle.net\0" "6\0" "U.S. East\0"
      "asia.battle.net\0" "-9\0" "Asia\0"
      "europe.battle.net\0" "-1\0" "Europe\0",
      120);
  return s;
}

#endif
