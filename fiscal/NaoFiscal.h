#pragma once
// Documents without tax on the fiscal printer (linked voucher, management report, cash withdrawal) and
// the cash drawer. A document is printed by one "Abrir", any number of "Imprimir" and one "Fechar".
// Note the argument order: the voucher takes the action first, the report takes it second.

#include "fiscal/Impressora.h"

#include <QString>
#include <QStringList>

fiscal::Retorno ImprimirComprovanteVinculado(const fiscal::Impressora& imp, const QString& acao,
                                             const QString& forma = QString(), Currency valor = Currency(),
                                             const QString& texto = QString());
fiscal::Retorno ImprimirRelatorioGerencial(const fiscal::Impressora& imp, const QString& texto, const QString& acao);
// The texts as one management report, one printing per text, then the report closed.
fiscal::Retorno RelatorioGerencialECF(const fiscal::Impressora& imp, const QStringList& textos);
// The cash withdrawal on the printer: not ok, with a message saying so, when the printer did not take it
// (nothing is sent without a printer).
fiscal::Retorno SangriaECF(const fiscal::Impressora& imp, Currency valor);
// Opens the drawer of the workstation's drawer model (ecf.modeloGaveta). A command file that cannot be
// written for the drawer on the parallel port raises std::runtime_error.
fiscal::Retorno AbrirGavetaECF(const fiscal::Impressora& imp);

namespace fiscal {
// The drawer as the idle desk polls it (printers that report it: Bematech). The printer's status is
// read first: when it does not answer, ack is 0 in the Retorno and the drawer is not asked. Otherwise
// the drawer's sensor, with the printer's return-code messages and status check.
struct EstadoGaveta {
    bool lida = false;     // the printer reports its drawer
    bool respondeu = true; // the printer answered the status read
    bool aberta = false;   // the drawer is open
    Retorno retorno;
};
EstadoGaveta VerificarGavetaECF(const Impressora& imp);
} // namespace fiscal
