/*
 * Finds a creature line's constant row by using the factory case directly as the array index, so
 * the rows must stay in enum order.
 */
#include "LineTable.h"

namespace {

const SLineInfo kLines[eLineCount] = {
    {eLineGorrox, "gorrox", 3, 17},   {eLineHalvinder, "halvinder", 7, 15}, {eLineWistra, "wistra", 6, 22},
    {eLineZeppik, "zeppik", 4, 18},   {eLineJuxlan, "juxlan", 2, 20},       {eLineLumsey, "lumsey", 5, 15},
    {eLineOzzrik, "ozzrik", 0, 20},   {eLineFennox, "fennox", 1, 15},
};

}  // namespace

const SLineInfo* LineTable::Find(int32_t nCase) {
  return nCase >= 0 && nCase < eLineCount ? &kLines[nCase] : nullptr;
}
