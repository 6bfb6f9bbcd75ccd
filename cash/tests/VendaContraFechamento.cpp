#include "cash/tests/VendaContraFechamento.h"

#include "cash/FechamentoDiario.h"
#include "cash/tests/FechamentoApoio.h"
#include "platform/testkit/TestDatabase.h"
#include "pos/GravacaoVenda.h"

#include <QScopeGuard>
#include <atomic>
#include <latch>

namespace cashtest {

namespace {

// A signal one workstation gives once, at the step it waits for or, failing that, when its work ends
// (so the other never waits for a step that will not come); the other waits for it.
class Sinal {
public:
    void dar()
    {
        if (!dado_.exchange(true))
            latch_.count_down();
    }
    void esperar() { latch_.wait(); }
    bool dado() const { return dado_; }

private:
    std::latch latch_{1};
    std::atomic<bool> dado_{false};
};

} // namespace

const char* nome(OrdemVendaFechamento ordem)
{
    switch (ordem) {
    case OrdemVendaFechamento::AoMesmoTempo:
        return "ao mesmo tempo";
    case OrdemVendaFechamento::VendaAntes:
        return "venda antes do fechamento";
    case OrdemVendaFechamento::FechamentoDuranteAVenda:
        return "fechamento durante a venda";
    case OrdemVendaFechamento::VendaDuranteOFechamento:
        return "venda durante o fechamento";
    }
    return "";
}

DesfechoVendaFechamento venderEFechar(OrdemVendaFechamento ordem, const std::function<int(Connection&)>& venda)
{
    using O = OrdemVendaFechamento;
    Sinal vendaTerminou, vendaNoPasso, fechamentoTerminou;
    std::atomic<qint64> sessaoFechamento{0};
    std::atomic<int> fechamento{-1}, documento{0};
    std::atomic<bool> esperou{false};
    pos::definirPassoGravacaoParaTestes([&](const QString& passo) {
        if (ordem == O::FechamentoDuranteAVenda && passo == QLatin1String("cabecalho")) {
            // The sale's transaction is open, its coupon row claimed: the whole closing runs now.
            vendaNoPasso.dar();
            fechamentoTerminou.esperar();
        }
        if (ordem == O::VendaDuranteOFechamento && passo == QLatin1String("confirmacao")) {
            // Every row of the sale is written: the closing starts, and the sale commits once the
            // closing waits for one of them (or has ended without waiting).
            vendaNoPasso.dar();
            Connection olhar(QStringLiteral("observador"));
            olhar.setSettings(testkit::databaseSettings());
            esperou = testkit::aguardarTrava(
                olhar, [&] { return sessaoFechamento.load(); }, [&] { return fechamentoTerminou.dado(); });
        }
    });
    const auto semPassos = qScopeGuard([] { pos::definirPassoGravacaoParaTestes({}); });
    const auto fechar = [&](Connection& c) {
        const auto fim = qScopeGuard([&] { fechamentoTerminou.dar(); });
        if (ordem == O::VendaAntes)
            vendaTerminou.esperar();
        if (ordem == O::FechamentoDuranteAVenda || ordem == O::VendaDuranteOFechamento)
            vendaNoPasso.esperar();
        sessaoFechamento = c.scalar(QStringLiteral("select connection_id()")).toLongLong();
        fechamento = int(cash::fecharDia(c, opcoesFechamento()));
    };
    const auto vender = [&](Connection& c) {
        // Whatever stopped the sale, the closing waits for no step that will not come.
        const auto fim = qScopeGuard([&] {
            vendaNoPasso.dar();
            vendaTerminou.dar();
        });
        documento = venda(c);
    };
    DesfechoVendaFechamento d;
    d.estacoes = testkit::aoMesmoTempo({fechar, vender});
    d.fechamento = fechamento;
    d.documento = documento;
    d.fechamentoEsperou = esperou;
    return d;
}

} // namespace cashtest
