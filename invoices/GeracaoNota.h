#pragma once
// The checks an invoice passes before it is generated, in their fixed order, each with the operator's
// message: the item total against the invoice's, the model, the CFOPs of the header and of the items
// against the invoice's type, the PIS/COFINS situations, the dates, what an NF-e needs (municipality,
// freight, the carrier's CFOP, NCM, rates, bar codes), the recipient and its state registration (a
// question), the value, the CFOP register, the address, the configuration and the form seal. The
// window asks and focuses what the refusal names.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "invoices/EmissaoNota.h"

namespace notas {

// The transport-service CFOPs.
const QStringList& cfopsTransporte();
// The PIS/COFINS situations of an exit and of an entry.
const QStringList& cstPisCofinsSaida();
const QStringList& cstPisCofinsEntrada();

struct RecusaGeracao {
    enum Campo { Nenhum, Cfop, CfopItem, Saida, Selo };
    int passo = 0; // the step that refused; 0: every check passed
    QString texto;
    QChar tipo = u'I';
    Campo campo = Nenhum;
    int linhaItem = -1;    // the item refused, in the items' order
    bool pergunta = false; // a question: on "yes" the checks go on from the next step
    bool limparCfopTransporte = false;
    bool recusada() const { return passo != 0; }
};

// The checks from step `aPartirDe` on (5 to 18). Step 11 may rename the nature of operation in `d`
// by the header CFOP (returns, remittances); the window shows it.
RecusaGeracao verificarGeracao(Connection& c, const Sessao& s, const Parametros& p, DadosNota& d, int aPartirDe = 5);

} // namespace notas
