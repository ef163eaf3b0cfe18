// The background-map library's map of the main frame: the module hands it to the
// background-map utility library's entries. What it draws is the library's own.
#pragma once

class CDrawMap {
 public:
  virtual ~CDrawMap() = default;
};
