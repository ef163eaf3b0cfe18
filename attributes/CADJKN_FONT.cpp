/*
 * Holds the font values of a text condition and archives them in a fixed layout. A field added to
 * the struct must also go into Init, the assignment, the comparison and both branches of
 * Serialize.
 */
#include "attributes/CADJKN_FONT.h"

#include "attributes/ZskArchive.h"

CADJKN_FONT::CADJKN_FONT() { Init(); }

void CADJKN_FONT::Init() {
  FontByte = 0;
  FontValue1 = 1.5;
  FontWord = 0;
  FontValue2 = 1.2;
  FontValue3 = 1.0;
}

CADJKN_FONT& CADJKN_FONT::operator=(const CADJKN_FONT& other) {
  FontByte = other.FontByte;
  FontValue1 = other.FontValue1;
  FontWord = other.FontWord;
  FontValue2 = other.FontValue2;
  FontValue3 = other.FontValue3;
  return *this;
}

BOOL CADJKN_FONT::operator==(const CADJKN_FONT& o) const {
  return FontByte == o.FontByte && FontValue1 == o.FontValue1 && FontWord == o.FontWord && FontValue2 == o.FontValue2 &&
         FontValue3 == o.FontValue3;
}

// A reserved double sits between FontWord and FontValue2: written 0.0, read and dropped.
void CADJKN_FONT::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << FontByte;
    ar << FontValue1;
    ar << FontWord;
    ar << 0.0;
    ar << FontValue2;
    ar << FontValue3;
  } else {
    ar >> FontByte;
    ar >> FontValue1;
    ar >> FontWord;
    // The read must stay although its value is dropped: the reserved double fills bytes 13 to 20,
    // and without it FontValue2 would load from there instead of from byte 21.
    zsk::Load<double>(ar);
    ar >> FontValue2;
    ar >> FontValue3;
  }
}
