#pragma once
// The prompt of the fingerprint reader while it waits for a finger: "Posicione o dedo no leitor
// biométrico" (with the capture being made, when an enrolment takes several) and "Cancelar", which gives
// the capture up. It shows itself at the reader's first call and closes when destroyed, giving the
// keyboard back to the window that had it; meanwhile it keeps the other windows from taking input.

#include <QDialog>
#include <QPointer>

#include "session/LeitorBiometrico.h"

class QLabel;
class QPushButton;

class AvisoLeitor : public QDialog {
    Q_OBJECT
public:
    explicit AvisoLeitor(LeitorBiometrico& leitor);
    ~AvisoLeitor() override;

    // What the reader calls each time it waits for a finger: updates the text and shows the prompt.
    LeitorBiometrico::AoPedirDedo aoPedirDedo();
    void pedirDedo(int feitas, int total);

    QLabel* lblAviso;
    QPushButton* btCancelar;

protected:
    void reject() override;

private:
    LeitorBiometrico& leitor_;
    QPointer<QWidget> janelaAnterior_;
    QPointer<QWidget> focoAnterior_;
};
