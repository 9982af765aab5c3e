/*
 * Carries one coefficient dialog's numbers between its boxes' texts and the graph table. Prepare
 * and Accept both go through WriteRow, which copies the working coefficients into the row at
 * graphCount, so the count must stand at the dialog's own row when it runs. open_ pairs a Prepare
 * that counted a row with one Accept or Withdraw, so a second ending changes nothing.
 */
#include "program/Dialog.h"

#include "state/Exact.h"
#include "program/Texts.h"
#include "state/NumberText.h"

namespace zu {

float& CoefficientDialog::Coefficient(int index) {
    switch (index) {
    case 0: return m_.coefA;
    case 1: return m_.coefB;
    case 2: return m_.coefC;
    default: return m_.coefD;
    }
}

void CoefficientDialog::WriteRow() {
    GraphRow& row = m_.graphTable[static_cast<size_t>(m_.graphCount)];
    row.kind = kind_.kind;
    for (const DialogBox& b : kind_.dialog.boxes) {
        const float v = Coefficient(b.coefficient);
        (b.coefficient == 0 ? row.a : b.coefficient == 1 ? row.b : b.coefficient == 2 ? row.c : row.d) = v;
    }
    // Texts kept from the slot's former use must not survive; Accept puts its own in after this
    // call.
    row.typed = {};
    row.mode = m_.drawMode;
}

std::vector<std::string> CoefficientDialog::Prepare() {
    std::vector<std::string> texts;
    for (const DialogBox& b : kind_.dialog.boxes) texts.push_back(PlainNumberText(Coefficient(b.coefficient)));
    m_.dialogCancelled = true;
    // The add command opens no dialog with ten graphs; refuse to write past the table anyway.
    if (m_.graphCount >= kMaxGraphs) return texts;
    WriteRow();
    ++m_.graphCount;
    open_ = true;
    return texts;
}

std::optional<CoefficientDialog::Refusal> CoefficientDialog::Refused(const std::vector<std::string>& texts) const {
    if (!open_) return std::nullopt;
    for (size_t i = 0; i < kind_.dialog.boxes.size() && i < texts.size(); ++i) {
        const char* why = nullptr;
        switch (UnusableNumber(texts[i])) {
        case Unusable::None: continue;
        case Unusable::DividedByZero: why = text::kDividedByZero; break;
        case Unusable::TooLarge: why = text::kTooLarge; break;
        case Unusable::TooSmall: why = text::kTooSmall; break;
        }
        // The letter follows the coefficient, not the box's position; the mask keeps the index
        // within the four letters.
        const char letter = "abcd"[kind_.dialog.boxes[i].coefficient & 3];
        return Refusal{static_cast<int>(i), std::string(1, letter) + text::kUnusableAfterLetter + why};
    }
    return std::nullopt;
}

bool CoefficientDialog::Accept(const std::vector<std::string>& texts) {
    if (!open_) return false;
    std::array<std::string, 4> typed{};
    for (size_t i = 0; i < kind_.dialog.boxes.size(); ++i) {
        const std::string& text = i < texts.size() ? texts[i] : std::string();
        const int k = kind_.dialog.boxes[i].coefficient;
        Coefficient(k) = ToFloat(ParseNumber(text));
        // TypedValue takes the float just stored, so the assignment above must come first.
        typed[static_cast<size_t>(k)] = KeptText(TypedValue(text, Coefficient(k)));
    }
    open_ = false;
    // Steps back onto the provisional row: with 3 graphs counted, the count becomes 2, row 2 is
    // rewritten, and the count returns to 3.
    --m_.graphCount;
    WriteRow();
    m_.graphTable[static_cast<size_t>(m_.graphCount)].typed = typed;
    m_.dialogCancelled = false;
    ++m_.graphCount;
    return true;
}

bool CoefficientDialog::Withdraw() {
    if (!open_) return false;
    open_ = false;
    m_.dialogCancelled = true;
    // The row is only uncounted; the working coefficients were never changed.
    --m_.graphCount;
    return true;
}

std::optional<int> CoefficientDialog::After(int box) const {
    if (box + 1 < static_cast<int>(kind_.dialog.boxes.size())) return box + 1;
    return std::nullopt;
}

}  // namespace zu
