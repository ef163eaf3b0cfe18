// The background-map utility library, reached by name ("DrawMapUtil.dll"). Each entry
// keeps its call (entry name and arguments as numbers, pointers by address) so that
// callers can be checked; the point and elevation entries give the heights of a fixed
// surface, the dialog entries the answer a test set.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "geometry/PT.h"

#define DRAWMAPUTIL_LIBRARY "DrawMapUtil.dll"

class POLY;

namespace svy {

struct DrawMapUtilCall {
  std::string entry;
  std::vector<uintptr_t> args;
  std::vector<PT> region;  // the region polygon the entry was given, when it takes one
};

struct DrawMapUtilState {
  std::vector<DrawMapUtilCall> calls;
  int answer = 1;         // of every entry that answers
  int showGsiPolicy = 0;  // kept by DrawMapSetShowGsiPolicy
};
DrawMapUtilState& DrawMapUtil();

// The surface the stand-in's heights come from.
double DrawMapUtilSurface(double x, double y);

}  // namespace svy
