#pragma once
// Collection of customer instalments through the collection component (banking/ComponenteCobranca.h):
// the titles (remessa), one per instalment sent to collection, their numbers from the branch's collection
// account, the workstation's marks, the remittance and the settlement by a CNAB 400 return.
//
// The pieces other subsystems use:
//   qint64 nn = banking::cobranca::GetNossoNumero(c, filial);          // throws ErroCobranca without account
//   auto e = banking::cobranca::enviarDocumento(c, sessao, documento);  // the document list's "cobrança"
//
// Marks carry the workstation key (remessa.ip): a workstation lists, prints, sends and unmarks only the
// titles it marked. A remittance is all or nothing: the account row locked, its next ultremessa taken,
// the file written with that number and the titles stamped with the same one, then committed; a failed
// write advances nothing.

#include "banking/ComponenteCobranca.h"
#include "banking/Contas.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

struct Sessao;

namespace banking::cobranca {

// Trailing then leading characters below code 33 and leading "0" dropped, the last character kept:
// "000123" -> "123", "0000" -> "0", "" -> "".
QString RemoveZeros(const QString& texto);

// The folder of the remittance files, as the component is given it.
QString pastaRemessa();

// The next nosso número of the branch's collection account, the counter advanced in the same statement.
// Throws ErroCobranca with semContaCobranca() when the branch names no account.
qint64 GetNossoNumero(Connection& c, const QString& filial);

struct Envio {
    bool jaEnviado = false; // the document already had titles: nothing inserted
    int titulos = 0;        // titles inserted
};
// Empty, or why the branch's account sends nothing to collection (oQue, then the reason and the road that
// settles its slips): bank 104's "SR" slips are not registered, the CNAB 240 return settles them.
QString recusaSemRegistro(const ContaBancaria& k, const QString& oQue);
// A sale document sent to collection: one title per open instalment, each with its own nosso número,
// dated the session's working date, of the document's branch. One transaction. Refused (ErroCobranca
// with recusaSemRegistro) before anything is numbered when the branch's account does not register slips.
Envio enviarDocumento(Connection& c, const Sessao& s, qint64 documento);
QString semParcelas(); // "Este documento não possui parcelas no crediário!"

enum class Filtro { Processamento, Vencimento, Pagamento, Marcados };
// The titles of open instalments with their customer, by the filter's dates (inclusive); Marcados: the
// workstation's marked titles. Each row also holds the title's whole nosso número (nossonumerotitulo) and
// the account, bank and number, that numbered its slip (contatitulo).
DataSet listar(Connection& c, Filtro f, const QDate& inicio, const QDate& fim, const QString& estacao);

// Unmarks the workstation's titles.
void desmarcarTodos(Connection& c, const QString& estacao);
// Marks the titles for the workstation; a title another workstation marked stays its. Returns the count.
int marcar(Connection& c, const QString& estacao, const QVector<qint64>& ids);
// Marks an unmarked title, or unmarks the workstation's own; false when another workstation holds it.
bool alternarMarca(Connection& c, const QString& estacao, qint64 id);

// The account's settings on the component, in order (ConfigurarConta), with the branch's name and CNPJ.
void configurarConta(ComponenteCobranca& comp, const ContaBancaria& conta, const QString& nomeCedente,
                     const QString& cnpjCedente);
// The listed titles as the component's documents (CarregarDocumentos).
void carregarDocumentos(ComponenteCobranca& comp, const DataSet& titulos, const ContaBancaria& conta,
                        const QString& instrucoes);

struct DadosFilial {
    ContaBancaria conta;
    QString nome;    // the beneficiary's name: the branch's "Descrição:", else its "Nome da Empresa:"
    QString empresa; // "Nome da Empresa:" as typed
    QString cnpj, instrucoes;
};
// What the branch and its collection account still lack for a remittance of their bank, named as the
// registers name it, with where to fill it; empty when nothing is missing.
QString faltaParaRemessa(const DadosFilial& d);
// The branch's collection account and data; throws ErroCobranca with semContaCobranca() without one.
DadosFilial dadosFilial(Connection& c, const QString& filial);

struct Remessa {
    int numero = 0;
    QString arquivo;
    int titulos = 0;
};
// The remittance of the workstation's marked titles, all or nothing. A field the remittance needs that
// the shop has not filled stops it (ErroCobranca naming it) before the remittance number is taken, as
// does an account whose slips are not registered (recusaSemRegistro).
Remessa gerarRemessa(Connection& c, const Sessao& s, ComponenteCobranca& comp);
// The question after a remittance: the file written and the folder it is in, "Deseja abrir a pasta?".
QString mensagemRemessa(const Remessa& r);

// One paid occurrence of a return as the grid shows it.
struct LinhaRetorno {
    OcorrenciaCobranca o;
    QString banco;       // the file's bank
    QString numero;      // the whole nosso número as the file has it, without its check character
    QString nossoNumero; // RemoveZeros of it, as shown
    QString nome;        // the customer of the instalment whose slip carries it
};
struct Retorno {
    QVector<LinhaRetorno> pagos;
    QStringList semPagamento; // one line per occurrence that is no payment (or paid 0.00): number and occurrence
    QStringList datas;        // one line per payment without its occurrence date: the date taken instead
    Currency tarifas, juros, descontos, pago;
    QString arquivo; // the file known by its bytes' digest (ArquivoRetorno.Resumo): read again, the same
};
// The component's paid occurrences of the return file (loaded by the caller) with the customers' names.
Retorno lerRetorno(Connection& c, const ComponenteCobranca& comp);

struct BaixaRetorno {
    bool jaProcessado = false; // the file was processed before: nothing posted
    int titulos = 0;           // payments that paid their instalment something: in full or in part
    int parcelas = 0;          // instalments paid in full
    QStringList naoCasados;    // one line per payment that settled nothing: its nosso número and why
    QStringList parciais;      // one line per instalment paid in part (retorno240::pagasEmParte)
    QStringList naoAplicados;  // one line per matched payment that paid nothing (retorno240::naoAplicados)
    QStringList semPagamento, datas; // the file's (Retorno)
};
// Settles what the file pays, in one transaction under the claim of the file's bank (two workstations
// processing it, or two files that carry the same payment, at once post it once): each payment names the
// instalment whose slip carries its whole nosso número, numbered by an account of the file's bank, and
// the title it was sent to collection as; the instalment is paid as the CNAB 240 return pays it (in full
// or in part, the customer's receipt "BL", the till's line with the bank's fee on the slip's account;
// banking/RetornoCnab240.h) and the title takes what was paid, settled once its instalment is paid in
// full (a part payment leaves it open for the rest; a title settled before is named and left as it is,
// and the file's other payments go on). A file processed before posts nothing.
BaixaRetorno baixarRetorno(Connection& c, const Sessao& s, const Retorno& r);
// A payment of `o` on title `titulo` (remessa.id): added to what the title was paid, dated; settled
// (baixado 1, databaixa the session's date) when `quitado`.
void anotarPagamentoTitulo(Connection& c, const Sessao& s, qint64 titulo, const OcorrenciaCobranca& o, bool quitado);
// What the operator is told: "Baixa processada! " with the counts, the instalments paid in part, the
// payments that settled nothing and why, or that the file was processed before.
QString mensagemBaixaRetorno(const BaixaRetorno& b);

} // namespace banking::cobranca
