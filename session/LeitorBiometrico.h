#pragma once
// The fingerprint reader of logins and of the operators register's enrolment. The program installs the
// workstation's reader (LeitorFprint, through the fingerprint library); until then the stand-in reports
// that none is present, so every operator, the fingerprint flag set or not, enters by password, and an
// enrolment fails with the reader's "no reader" code.

#include "core/access/Operadores.h"

#include <QString>
#include <functional>
#include <memory>

class LeitorBiometrico {
public:
    // Told each time the reader waits for a finger: the captures done so far and the captures the
    // operation needs (an enrolment takes several, a check one).
    using AoPedirDedo = std::function<void(int feitas, int total)>;

    virtual ~LeitorBiometrico() = default;
    virtual bool presente() const = 0;
    // Opens the reader for the captures that follow: 0, or the reader's error code.
    virtual int iniciar() { return 0; }
    // Closes what iniciar opened.
    virtual void encerrar() {}
    // Captures a finger and compares it with the stored template; false when it does not match or the
    // capture failed.
    virtual bool confere(const QString& modeloArmazenado, const AoPedirDedo& aoPedirDedo = {}) = 0;
    // Enrols a finger with the operator's name as payload: 0 and the template as text, or the error code.
    virtual int cadastrar(const QString& operador, QString& modelo, const AoPedirDedo& aoPedirDedo = {})
    {
        return acesso::erroSemLeitor;
    }
    // Gives up a capture that waits for a finger (the prompt's "Cancelar").
    virtual void cancelar() {}
};

// The reader in use (the stand-in unless one was installed).
LeitorBiometrico& leitorBiometrico();
void instalarLeitorBiometrico(std::unique_ptr<LeitorBiometrico> leitor);

// The login's fingerprint check of an operator against his stored template, with the prompt to place
// the finger. Shows "Leitor biométrico não encontrado !" when there is no reader, the reader's start-up
// error ("Inicialização da biometria com erro, verifique ! [code]", the check still runs) and
// "Biometria não confere" when the finger is not his (or the capture failed).
bool verificarDigitalOperador(const QString& operador, const QString& modelo);

// The enrolment of the operators register ("Capturar Biometria"): opens the reader, enrols a finger with
// the operator's name as payload behind the prompt, and gives the codes and the template; no message.
acesso::CapturaDigital capturarDigitalOperador(const QString& operador);
