#pragma once
// A coefficient dialog on the screen: laid out from its kind's design, its
// boxes and buttons handed to the program's dialog behaviour.

#include <QDialog>
#include <QLineEdit>
#include <string>
#include <vector>

#include "program/Kinds.h"
#include "program/Program.h"

namespace zu {

class ParameterDialog : public QDialog {
    Q_OBJECT
public:
    ParameterDialog(const KindDescriptor& kind, Program& program, QWidget* parent);

    // Shows the dialog modally, at its place; returns when it is hidden.
    void ShowModal();
    // The keys in box `box` (in the kind's box order), its text selected.
    void FocusBox(int box);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOut();
    std::vector<std::string> Texts() const;

    const KindDescriptor& kind_;
    Program& program_;
    std::vector<QLineEdit*> boxes_;
};

}  // namespace zu
