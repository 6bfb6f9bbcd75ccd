#pragma once
// The invoice being prepared at a workstation: its work rows (items in vendas keyed by `id`, payments in
// caixas keyed by `EnderecoIP`, both the workstation key), the copy of a stored sale document into
// them, the number the chosen series gives, the header's fixed lists and the customer's taxes applied
// to the items. The window shows what these return; nothing here asks the operator.

#include "platform/db/Connection.h"

#include <QString>
#include <QStringList>

namespace notas {

// --- the header's fixed lists, as the window shows them ---
const QStringList& tiposNota();          // "0-Entrada", "1-Saida"
const QStringList& modelosNota();        // model 01 and model 55
const QStringList& regimesTributarios(); // "1 - Simples Nacional", ...
// The branch's tax regime code (CRT, "1" to "3") from its register: its "Código do regime tributário"
// (`crt`) unless its company type (`tipoempresa`) says otherwise. A company taxed on presumed or real
// profit ("1", "3", "4", "5") is in the normal regime, "3", whatever `crt` holds; a Simples company
// ("8", "9") keeps "1" or "2" and is "1" otherwise; any other type keeps `crt`.
QString regimeDaFilial(const QString& crt, const QString& tipoEmpresa);
// A phone as the recipient box shows it, from whatever it holds (only its digits are read): area code
// and number, "(81)3222-1111", or "(81)99222-1111" for a mobile; a number without area code
// "3222-1111"; any other count of digits as the digits alone.
QString formatarTelefone(const QString& telefone);
const QStringList& tiposEmissao();       // eight emission types, codes 1 to 7 and 9
const QStringList& finalidades();        // "1 - Normal" ... "4 - Devolução / Retorno"
const QStringList& situacoesNota();      // "00 - Documento Regular" ... (nine)
const QStringList& indicadoresPagamento();
const QStringList& layoutsNFe();   // "1 - Retrato", "2 - Paisagem"
const QStringList& modelosPapel(); // paper models 1 to 5
// The natures every branch offers, followed by the branch's registered ones.
QStringList naturezasOferecidas(Connection& c, const QString& filial);

// --- the work rows ---

// Deletes the workstation's item and payment rows (an interrupted sale's included): an invoice never
// resumes.
void limparTrabalho(Connection& c, const QString& estacao);
// How many item rows the workstation holds.
int itensNaNota(Connection& c, const QString& estacao);
// Copies a stored document's items that are not cancelled and have a quantity (from vendaarquivo and
// venda) and its payments (from caixa and caixaarquivo) into the workstation's rows. The workstation's
// key and the item total (quantity × price) are written by the copy itself, so two workstations
// invoicing the same document keep their own rows. Returns the number of items copied.
int incluirDocumento(Connection& c, const QString& estacao, qint64 documento);
// Puts one CFOP (its first five characters) on every item of the workstation.
void aplicarCfopItens(Connection& c, const QString& estacao, const QString& cfop);

// --- the stored document ---

// The document's row of contdocs; empty when there is none.
DataSet documento(Connection& c, qint64 documento);

// The header CFOP of an invoice from a document: a document sold with a fiscal coupon refers to it
// ("5.929 - NF-e Ref. Cupom Fiscal", no ICMS, items locked); any other takes the branch's exit CFOP.
struct CfopDocumento {
    QString texto; // code, " - ", description
    bool geraIcms = false;
    bool modificarItens = true;
};
CfopDocumento cfopDoDocumento(Connection& c, const DataSet& doc, const QString& cfopSaida);

// The 5.929/6.929 CFOPs refer to another document: no item may be typed, changed or deleted.
bool cfopReferenciado(const QString& cfop);

// --- series and number ---

// The number shown for the chosen series: the document's recorded number when the series is the
// document's own (a re-issue), else the series' last number + 1.
struct NumeroNota {
    bool reimitida = false;
    qint64 numero = 0;
};
NumeroNota numeroNota(Connection& c, const QString& filial, const QString& serie, bool deDocumento,
                      const QString& serieDocumento, qint64 numeroDocumento);

// The branch's emitter data is complete: CNAE, state and municipal registrations all filled.
bool dadosEmitenteCompletos(const DataSet& filial);

// --- the recipient ---

// The customer's row; empty when there is none.
DataSet cliente(Connection& c, const QString& codigo);
// The recipient's CNPJ or CPF as the window shows it: the CNPJ followed by the CPF (one is empty).
QString documentoCliente(const DataSet& cliente);
// When the customer carries its own ICMS (icms > 0), its rates, situation, CFOP and MVA go onto every
// item of the workstation and the answer is true; otherwise nothing changes.
bool aplicarTributacaoCliente(Connection& c, const QString& estacao, const DataSet& cliente);

} // namespace notas
