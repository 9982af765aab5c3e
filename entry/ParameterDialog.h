#pragma once
// The one behaviour of the seven coefficient dialogs. Showing it counts a
// provisional row; OK rewrites that row with the typed coefficients, and
// every other ending (Cancel, Esc, the window frame) withdraws it.

#include <QDialog>
#include <QLineEdit>
#include <vector>

#include "state/State.h"
#include "entry/DialogDesigns.h"

namespace zu {

class ParameterDialog : public QDialog {
    Q_OBJECT
public:
    ParameterDialog(const DialogDesign& design, Module1& m, QWidget* parent);

    // Shows the dialog modally, at its place; returns when it is hidden.
    void ShowModal();

    void Ok();
    void Cancel();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Prepare();
    void WriteRow();
    float& Coefficient(int index);

    const DialogDesign& design_;
    Module1& m_;
    std::vector<QLineEdit*> boxes_;
    bool open_ = false;  // prepared and not yet ended by OK or Cancel
};

}  // namespace zu
