/*
 * Keeps the one reader in use and runs a login check or an enrolment on it. Both go in the same
 * order: presente, iniciar, the capture behind an AvisoLeitor, then encerrar.
 */
#include "session/LeitorBiometrico.h"

#include "platform/ui/T_frmMensagens.h"
#include "session/AvisoLeitor.h"

namespace {
class SemLeitor : public LeitorBiometrico {
public:
    bool presente() const override { return false; }
    bool confere(const QString&, const AoPedirDedo&) override { return false; }
};
std::unique_ptr<LeitorBiometrico>& atual()
{
    static std::unique_ptr<LeitorBiometrico> l = std::make_unique<SemLeitor>();
    return l;
}
} // namespace

LeitorBiometrico& leitorBiometrico()
{
    return *atual();
}

void instalarLeitorBiometrico(std::unique_ptr<LeitorBiometrico> leitor)
{
    atual() = leitor ? std::move(leitor) : std::make_unique<SemLeitor>();
}

bool verificarDigitalOperador(const QString&, const QString& modelo)
{
    LeitorBiometrico& leitor = leitorBiometrico();
    if (!leitor.presente()) {
        T_frmMensagens::Mensagem(QStringLiteral("Leitor biométrico não encontrado !"), QLatin1Char('E'), {mbOk});
        return false;
    }
    if (const int erro = leitor.iniciar(); erro != 0)
        T_frmMensagens::Mensagem(QStringLiteral("Inicialização da biometria com erro, verifique ! [") +
                                     QString::number(erro) + QLatin1Char(']'),
                                 QLatin1Char('E'), {mbOk});
    bool confere = false;
    {
        // The inner block destroys the prompt before encerrar and before the mismatch message, so
        // the modal window is gone when that message opens.
        AvisoLeitor aviso(leitor);
        confere = leitor.confere(modelo, aviso.aoPedirDedo());
    }
    leitor.encerrar();
    if (!confere)
        T_frmMensagens::Mensagem(QStringLiteral("Biometria não confere"), QLatin1Char('E'), {mbOk});
    return confere;
}

acesso::CapturaDigital capturarDigitalOperador(const QString& operador)
{
    LeitorBiometrico& leitor = leitorBiometrico();
    if (!leitor.presente())
        return {acesso::erroSemLeitor, acesso::erroSemLeitor, {}};
    acesso::CapturaDigital c;
    // A start-up error does not stop the enrolment; its code travels beside the capture's own in
    // c.erro.
    c.erroInicializacao = leitor.iniciar();
    {
        AvisoLeitor aviso(leitor);
        c.erro = leitor.cadastrar(operador, c.modelo, aviso.aoPedirDedo());
    }
    leitor.encerrar();
    return c;
}
