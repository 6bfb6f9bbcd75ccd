#pragma once
// Return files of the banks' CNAB 240 collection (banks 001 and 104, extension ".ret") and the
// settlement of the boletos they report paid.
//
// A file is read whole and checked before anything is written: amounts are integer cents, so a
// malformed file inserts nothing. Its payments go into retornoboleto in one transaction, each matched
// at once with the one open instalment whose slip carries its whole nosso número, numbered by an account
// of the file's bank (banking/NossoNumero.h). A number no instalment carries, carried by a paid one or by
// several open ones, matches none: the row stays unmatched, named with its reason, and settles nothing. A
// file is known by its bank and its NSA: a second import of it is refused, and so is an NSA of 000000.
// Only the segments whose movement reports a payment (banking/MovimentosRetorno.h), of more than 0.00,
// go in; the others (the entry confirmed after a remittance, a write-off, an instruction) are named with
// their movement and touch nothing. A payment without its occurrence date takes the credit's date, or the
// file's, and the import says so. Imports of one bank's returns go one at a time (the claim
// retornoboleto.<bank>), so a payment that two files carry is matched by one of them only.
// The settlement pays each instalment by what the bank paid: in full when that covers it, else in part,
// the rest left open; each customer's receipt and till line are of one account, the one the slips were
// issued and returned on.
//
//   auto arq = banking::retorno240::ler(bytes);          // throws ArquivoInvalido
//   auto r = banking::retorno240::importar(c, sessao, arq); // r.jaProcessado: refused
//   auto b = banking::retorno240::baixar(c, sessao);     // the settlement of every matched pending row

#include "banking/MovimentosRetorno.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <stdexcept>

struct Sessao;

namespace banking::retorno240 {

// A file that cannot be read as a return: the message says which line and why.
class ArquivoInvalido : public std::runtime_error {
public:
    explicit ArquivoInvalido(const QString& m) : std::runtime_error(m.toStdString()), mensagem(m) {}
    QString mensagem;
};

// One payment (segment U with the segment T before it).
struct Pagamento {
    QString banco;       // the segment T's bank
    QString nossoNumero; // the whole number: 001 11 (its check digit left out), 17 or 18 characters; 104 10
    QDate vencimento;
    Currency valor, tarifa, juros, descontos, valorpago, valorcreditado;
    MovimentoRetorno movimento; // positions 16-17 of the segment U (of the T when the U's are blank)
    QDate data;                 // the occurrence's; missing, the credit's or the file's (origemData says which)
    QDate dataCredito;
    enum class OrigemData { Ocorrencia, Credito, Arquivo, Nenhuma } origemData = OrigemData::Ocorrencia;
};

struct Arquivo {
    QString banco; // "001" or "104": the last file header's
    int nsa = 0;   // the last file header's sequence number
    QDate data;    // the file header's date of generation
    QVector<Pagamento> pagamentos;   // the segments that pay something
    QVector<Pagamento> semPagamento; // the others: a movement that is no payment, or a payment of 0.00
};

// The file's bytes (Windows-1252, CRLF or LF). Throws ArquivoInvalido: no file header, a field read as a
// number that is not one, a date that is not one, a segment U without its segment T, a short line.
Arquivo ler(const QByteArray& bytes);

struct Importacao {
    bool jaProcessado = false; // the file was imported before (nothing inserted)
    int linhas = 0;            // rows inserted
    int casadas = 0;           // of them matched with an instalment
    QStringList naoCasadas;    // one line per row that matched none: its nosso número and why
    QStringList semPagamento;  // one line per segment that is no payment: its nosso número and movement
    QStringList datas;         // one line per payment without its occurrence date: the date taken instead
};
// What the import says: "Dados inseridos com sucesso!" (or that the file pays nothing), then the rows that
// matched no instalment, the movements that are no payments and the dates taken for missing ones.
QString mensagemImportacao(const Importacao& r);
// The lines a read return (CNAB 240 or 400) adds to what the operator is told (empty: none): its
// movements that are no payments, its payments without their occurrence date.
QString avisosRetorno(const QStringList& semPagamento, const QStringList& datas);
// Inserts the file's payments for the session's branch and workstation and matches them; one
// transaction, under the claim of the file's bank. A file already imported (same bank and NSA, or NSA 0)
// inserts nothing.
Importacao importar(Connection& c, const Sessao& s, const Arquivo& a);
// The claim under which a workstation imports or processes a return of bank `banco` ("001", "104",
// "004"), CNAB 240 or 400: one at a time per bank, taken in the caller's transaction.
void reivindicarRetornos(Connection& c, const QString& banco);
// Why a payment of `valorpago` on `data` that names instalment `parcela` is a repeat (empty: it is not):
// a pending payment of any file holds the instalment, or another file carries the same payment (paid the
// same amount on the same day), settled or not. `inc`: the payment's own row (0: not written yet).
QString pagamentoRepetido(Connection& c, qint64 parcela, const Currency& valorpago, const QDate& data, qint64 inc);
// Whether the file was imported before (an NSA of 0 always counts as imported).
bool jaImportado(Connection& c, const Arquivo& a);

// The list: pending rows ("N") or settled ones ("S"), matched only (codigocliente > 0), of one file
// (nsa > 0) or, settled and of no file, of the payment dates inicio..fim. todasDoArquivo lists the rows
// of the file, matched or not: the pending ones, or (pendentes false) all of them.
struct Filtro {
    bool pendentes = true;
    QString banco;
    int nsa = 0;
    QDate inicio, fim;
    bool todasDoArquivo = false;
};
DataSet listar(Connection& c, const Filtro& f);

struct Totais {
    Currency valor, juros, descontos, tarifa, valorpago, creditado;
};
// The totals of the rows the list shows.
Totais totais(Connection& c, const Filtro& f);

struct Baixa {
    qint64 documento = 0; // the last receipt document; 0: nothing was posted
    int parcelas = 0;     // instalments paid in full
    int titulos = 0;      // returned boletos that paid something: in full or in part
    QStringList parciais; // one line per instalment paid in part: its nosso número, the customer, what was paid
                          // and what stays open
    QStringList naoAplicados; // one line per pending row that paid nothing: its instalment was paid meanwhile
};
// The message for a branch without an expense account for bank fees (empty: it has one).
QString semContaDespesa(Connection& c, const QString& filial);
// Settles every matched pending row: per customer one receipt document "BL" of what the customer paid,
// the instalments paid by it, one cash line of it with the bank's fee. The receipt and the till line hold
// only what was applied to an instalment: a row whose instalment was paid meanwhile (at the till, by
// another file) posts nothing and is told.
// All or nothing; two workstations at once never settle a row twice.
Baixa baixar(Connection& c, const Sessao& s);

// "Excluir Boleto": deletes one row and writes the audit row; one transaction. False: no such row.
bool excluir(Connection& c, const Sessao& s, qint64 inc);

// The lines of the instalments a settlement (its batch key) paid in part, and of the rows it settled that
// paid nothing.
QStringList pagasEmParte(Connection& c, const QString& chave);
QStringList naoAplicados(Connection& c, const QString& chave);
// "N títulos baixados", with ", M parcelas quitadas" when not every title paid its instalment in full.
QString contagemBaixa(int titulos, int quitadas, bool sempre);
// The final message of a settlement, with the instalments paid in part and the rows that paid nothing.
QString mensagemBaixa(const Baixa& b);

} // namespace banking::retorno240
