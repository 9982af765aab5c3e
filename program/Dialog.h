#pragma once
// The one behaviour of the seven coefficient dialogs, over the texts of the
// boxes the front shows. Showing one counts a provisional row; OK rewrites
// that row with the typed coefficients, and every other ending (Cancel, Esc,
// the window frame) withdraws it.

#include <optional>
#include <string>
#include <vector>

#include "program/Kinds.h"
#include "program/Model.h"

namespace zu {

class CoefficientDialog {
public:
    CoefficientDialog(const KindDescriptor& kind, Module1& m) : kind_(kind), m_(m) {}

    // Shown: the boxes' texts, from the working coefficients (box a first,
    // which takes the focus); the provisional row is written and counted.
    std::vector<std::string> Prepare();
    // A box whose text cannot be used as the box shows it (a division by 0,
    // a number beyond what the drawing holds), and why; none when every box
    // can be, or the dialog is not open.
    struct Refusal {
        int box;
        std::string why;
    };
    std::optional<Refusal> Refused(const std::vector<std::string>& texts) const;
    // OK with the boxes' texts; false when the dialog was not open.
    bool Accept(const std::vector<std::string>& texts);
    // Cancel, Esc, or closed any other way; false when it was not open.
    bool Withdraw();
    // Enter in box `box`: the box the focus goes to, or none (OK).
    std::optional<int> After(int box) const;
    // Shown and not yet ended: its provisional row counts among the graphs.
    bool IsOpen() const { return open_; }

private:
    float& Coefficient(int index);
    void WriteRow();

    const KindDescriptor& kind_;
    Module1& m_;
    bool open_ = false;  // prepared and not yet ended by OK or a withdrawal
};

}  // namespace zu
