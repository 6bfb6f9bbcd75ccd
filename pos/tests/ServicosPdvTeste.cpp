#include "pos/tests/ServicosPdvTeste.h"

#include "pos/Servicos.h"
#include "printing/Servicos.h"

#include <QStringList>

namespace postest {

void instalarServicosPdv()
{
    printing::servicos().imprimirRecibo = [](const QString&, const printing::DadosRecibo&) {};
    pos::Servicos& s = pos::servicos();
    const auto nenhumaJanela = [](QWidget*) {};
    s.clientes = nenhumaJanela;
    s.menuECF = nenhumaJanela;
    s.documentos = nenhumaJanela;
    s.documentosHoje = nenhumaJanela;
    s.chat = nenhumaJanela;
    s.recuperarTef = nenhumaJanela;
    const auto nenhumDocumento = [](T_PDV3&) {};
    s.ImprimirCarne = nenhumDocumento;
    s.ImprimirPromiss = nenhumDocumento;
    s.ImprimirBoleto = nenhumDocumento;
    s.preencherCH = nenhumDocumento;
    s.contrato = [](int) {};
    s.linhasTef = [](bool) { return QStringList(); };
}

namespace {
[[maybe_unused]] const bool servicosDoTeste = [] {
    instalarServicosPdv();
    return true;
}();
} // namespace

} // namespace postest
