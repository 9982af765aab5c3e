#pragma once
// The texts of a graph's legend line, and the file names of the pupil's
// pictures and pages.

#include <string>

#include "program/Kinds.h"
#include "program/Model.h"
#include "program/View.h"

namespace zu {

// "ｙ＝", the right-hand side with the coefficients filled in, the exponent.
LegendLine LegendFor(const KindDescriptor& kind, const GraphRow& row, const Form1Vars& f);

// `c` where it stands out `enough` from `background` (by the contrast of
// their relative luminances; 3:1 by default, as large text needs); else the
// lightest darker shade of it (red, green and blue scaled alike) that stands
// out 4.5:1, so that the smoothed edges of small glyphs read too.
Color ReadableShade(Color c, Color background, double enough = 3);

// "グラフ_名前.ext" from the pupil's name, with nothing in it that a file
// name cannot hold; "グラフ.ext" without a name.
std::string SuggestedName(const std::string& name, const std::string& extension);

}  // namespace zu
