#pragma once
// The fingerprint reader of logins and releases. No reader is attached on this platform: the stand-in
// reports that none is present, so every operator, the fingerprint flag set or not, enters by
// password; a real reader fills the same interface.

#include <QString>
#include <memory>

class LeitorBiometrico {
public:
    virtual ~LeitorBiometrico() = default;
    virtual bool presente() const = 0;
    // Captures a finger and compares it with the stored template; false when it does not match.
    virtual bool confere(const QString& modeloArmazenado) = 0;
};

// The reader in use (the stand-in unless one was installed).
LeitorBiometrico& leitorBiometrico();
void instalarLeitorBiometrico(std::unique_ptr<LeitorBiometrico> leitor);

// The login's fingerprint check of an operator: reads his template and asks the reader; shows
// "Leitor biométrico não encontrado !" when there is no reader.
bool verificarDigitalOperador(const QString& operador, const QString& modelo);
