/*
 * Builds the fixed table of graph kinds, from button and dialog to legend form and formula terms.
 * Describe writes one entry, AllKinds calls it for each code in turn, and Kinds keeps the result
 * for the rest of the run. DescriptorOf uses the code as an index without a range check, so the
 * codes have to run from 0 without gaps.
 */
#include "program/Kinds.h"

namespace zu {
namespace {

constexpr Color kPale = 0xFFFF80;
constexpr Color kYellow = 0xFFFF00;
// Font sizes in points. At 96 dots per inch a point is 4/3 of a pixel, so these come to 27, 24 and
// 16 pixels.
constexpr double kBig = 20.25;
constexpr double kMid = 18;
constexpr double kSmall = 12;

// The box for coefficient a, 28 pixels high like those written out below for b, c and d.
DialogBox A(int x, int y, int w) { return {0, {x, y, w, 28}}; }

// Each kind's descriptor, by a switch that names every kind and has no
// default: a kind without one does not build (switch warnings are errors).
KindDescriptor Describe(GraphKind kind) {
    switch (kind) {
    case GraphKind::Proportional:
        return {GraphKind::Proportional, "Command3", "中１Ａ", {8, 24, 51, 41},
            {"Form2", "中１Ａ", {279, 136},
            {{"Label1", "正比例　ｙ＝ａｘ", {56, 8}, kBig, kPale},
            {"Label2", "ａの値を入力しなさい", {16, 56}, kSmall, kPale}},
            {A(208, 48, 57)}, {136, 104}, {208, 104}, {"Text1", "Command1", "Command2"}, std::nullopt, 1},
            LegendForm::Leading, "", {{0, 1}}};
    // The formula is a fraction made of three labels and a bar between ａ and ｘ, so hintsFrom is 3
    // and the hints start at Label4.
    case GraphKind::InverseProportional:
        return {GraphKind::InverseProportional, "Command4", "中１Ｂ", {64, 24, 51, 41},
            {"Form3", "中１Ｂ", {279, 136},
            {{"Label1", "反比例　ｙ＝", {32, 16}, kBig, kPale},
            {"Label2", "ａ", {192, 0}, kBig, kYellow},
            {"Label3", "ｘ", {192, 24}, kBig, kYellow},
            {"Label4", "ａの値を入力しなさい", {24, 56}, kSmall, kYellow},
            {"Label5", "大きすぎるとグラフが表示されない", {32, 80}, 0, kYellow}},
            {A(216, 48, 49)}, {136, 104}, {208, 104}, {"Text1", "Command2", "Command1"}, Rect{184, 29, 33, 3}, 3},
            LegendForm::Inverse, "", {{0, -1}}};
    case GraphKind::Linear:
        return {GraphKind::Linear, "Command5", "中２", {16, 72, 89, 33},
            {"Form4", "中２", {278, 136},
            {{"Label1", "一次関数　ｙ＝ａｘ＋ｂ", {24, 8}, kBig, kPale},
            {"Label2", "ａ、ｂの値を入力しなさい", {16, 56}, kSmall, kPale},
            {"Label5", "ａの絶対値は１００まで", {40, 80}, 0, kYellow}},
            {A(184, 48, 41), {1, {232, 48, 41, 28}}}, {136, 104}, {208, 104},
            {"Command2", "Command1", "Text1", "Text2"}, std::nullopt, 1},
            LegendForm::LeadingAndConstant, "", {{0, 1}, {1, 0}}};
    // The raised 2 is a label of its own, set 4 pixels after the formula's label, so it must
    // directly follow that one in the list.
    case GraphKind::SquareLaw:
        return {GraphKind::SquareLaw, "Command6", "中３", {16, 112, 89, 33},
            {"Form5", "中３", {279, 135},
            {{"Label1", "２乗に比例　ｙ＝ａｘ", {32, 8}, kBig, kPale},
            {"Label2", "2", {248, 8}, kSmall, kYellow, 4},
            {"Label3", "ａの値を入力しなさい", {16, 56}, kSmall, kPale}},
            {A(208, 48, 57)}, {136, 104}, {208, 104}, {"Command2", "Command1", "Text1"}, std::nullopt, 2},
            LegendForm::Leading, "2", {{0, 2}}};
    // Label4 starts a second line and so has no gap; the four labels after it are chained by
    // theirs, where 0 means touching, unlike no gap at all. Six labels write the formula, hence
    // hintsFrom 6. The terms run from a with power 3 to d with power 0: 2, −1, 0 and 5 give y =
    // 2x³ − x² + 5.
    case GraphKind::GeneralCubic:
        return {GraphKind::GeneralCubic, "Command7", "発展Ｃ", {64, 192, 41, 33},
            {"Form6", "発展Ｃ", {281, 135},
            {{"Label1", "３次関数", {8, 0}, kBig, kPale},
            {"Label4", "　ｙ＝ａｘ", {8, 24}, kMid, kPale},
            {"Label2", "3", {88, 24}, kSmall, kYellow, 2},
            {"Label5", "+bx", {98, 24}, kMid, kPale, 2},
            {"Label7", "2", {136, 24}, kSmall, kPale, 3},
            {"Label6", "+cx+d", {144, 24}, kMid, kPale, 0},
            {"Label3", "ａ,b,c,dの値を入力しなさい", {24, 64}, kSmall, kPale}},
            {A(232, 8, 41), {1, {232, 40, 41, 28}}, {2, {232, 72, 41, 28}}, {3, {232, 104, 41, 28}}},
            {80, 104}, {152, 104}, {"Command2", "Command1", "Text1", "Text2", "Text3", "Text4"}, std::nullopt, 6},
            LegendForm::NotShown, "", {{0, 3}, {1, 2}, {2, 1}, {3, 0}}};
    case GraphKind::CubeLaw:
        return {GraphKind::CubeLaw, "Command13", "発展Ａ", {40, 152, 43, 33},
            {"Form8", "発展Ａ", {279, 135},
            {{"Label1", "３乗に比例　ｙ＝ａｘ", {32, 8}, kBig, kPale},
            {"Label2", "3", {248, 8}, kSmall, kYellow, 4},
            {"Label3", "ａの値を入力しなさい", {24, 56}, kSmall, kPale}},
            {A(216, 48, 57)}, {144, 104}, {216, 104}, {"Text1", "Command1", "Command2"}, std::nullopt, 2},
            LegendForm::Leading, "3", {{0, 3}}};
    case GraphKind::FourthPowerLaw:
        return {GraphKind::FourthPowerLaw, "Command14", "発展Ｂ", {16, 192, 43, 33},
            {"Form9", "発展B", {282, 135},
            {{"Label1", "４乗に比例　ｙ＝ａｘ", {32, 8}, kBig, kPale},
            {"Label2", "4", {248, 8}, kSmall, kYellow, 4},
            {"Label3", "ａの値を入力しなさい", {24, 56}, kSmall, kPale}},
            {A(216, 48, 57)}, {144, 104}, {216, 104}, {"Text1", "Command1", "Command2"}, std::nullopt, 2},
            LegendForm::Leading, "4", {{0, 4}}};
    }
    // Only a value outside the named kinds gets here.
    return {};
}

std::array<KindDescriptor, kKindCount> AllKinds() {
    std::array<KindDescriptor, kKindCount> all{};
    for (int k = 0; k < kKindCount; ++k) all[static_cast<size_t>(k)] = Describe(static_cast<GraphKind>(k));
    return all;
}

}  // namespace

// Built on the first call, and only once even if threads race for it. The entries never move
// afterwards, which lets a CoefficientDialog hold a reference to one.
const std::array<KindDescriptor, kKindCount>& Kinds() {
    static const std::array<KindDescriptor, kKindCount> kinds = AllKinds();
    return kinds;
}

const KindDescriptor& DescriptorOf(GraphKind kind) { return Kinds()[static_cast<size_t>(kind)]; }

}  // namespace zu
