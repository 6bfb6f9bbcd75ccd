#include "session/LeitorBiometrico.h"

#include "platform/ui/T_frmMensagens.h"

namespace {
class SemLeitor : public LeitorBiometrico {
public:
    bool presente() const override { return false; }
    bool confere(const QString&) override { return false; }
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
    if (!leitorBiometrico().presente()) {
        T_frmMensagens::Mensagem(QStringLiteral("Leitor biométrico não encontrado !"), QLatin1Char('E'), {mbOk});
        return false;
    }
    return leitorBiometrico().confere(modelo);
}
