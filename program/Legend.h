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

// "グラフ_名前.ext" from the pupil's name, with nothing in it that a file
// name cannot hold; "グラフ.ext" without a name.
std::string SuggestedName(const std::string& name, const std::string& extension);

}  // namespace zu
