#pragma once
// The statement's other ways of paying a receipt: post-dated cheques with interest for the days to
// their date, the credit of a closed product return, and a payment on account of part of one
// instalment (or an amount settled over the oldest instalments). Each writes the workstation's
// payment lines or instalment marks; the recording (credit/Recebimento.h) settles them.
//
//   const auto cheques = credito::gerarCheques(valor, 3, primeiroVencimento, "101");
//   credito::gravarCheques(c, s, cliente, tipoReceb, dadosCheque, cheques, primeira);

#include "core/Sessao.h"
#include "credit/Recebimento.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

class Connection;

namespace credito {

// ---- Cheques ----

struct ChequeGerado {
    Currency valor;
    QDate vencimento;
    qint64 numero = 0;
};

// The cheques of an amount: each the amount divided by the count to the cent, the remainder of the
// division on the first so that they add up to the amount; the first dated `primeiro`, each next one
// month later; numbered from the first number on. A count below 1 counts as 1.
std::vector<ChequeGerado> gerarCheques(Currency valor, int quantidade, QDate primeiro, qint64 primeiroNumero);

// Interest of a cheque dated `dias` days after the working date: rate x days x amount / 100, to the
// cent; nothing for a cheque dated today or before.
Currency jurosCheque(Currency taxaDia, int dias, Currency valor);

struct DadosCheque {
    QString banco, agencia, nome, cpf;
    Currency jurosch; // interest added to the amount, written on every cheque
};

// Replaces the workstation's cheque lines by these cheques. primeira: no other line of the receipt
// carries its interest, discount and charges yet, so the first cheque does.
void gravarCheques(Connection& c, const Sessao& s, const ClienteRecebimento& cliente, const QString& tipoReceb,
                   const DadosCheque& dados, const std::vector<ChequeGerado>& cheques, bool primeira, Currency juros,
                   Currency desconto, Currency encargos);
// Deletes the workstation's cheque lines.
void apagarCheques(Connection& c, const QString& estacao);
// Sum of the workstation's cheque lines.
Currency somaCheques(Connection& c, const QString& estacao);
// The workstation has payment lines other than cheques (one of them carries the receipt's interest).
bool temOutrasLinhas(Connection& c, const QString& estacao);
// Descriptions of the banks register, in its order.
QStringList nomesBancos(Connection& c);

// ---- Return credit ----

struct ResumoDevolucao {
    Currency bruto;      // sum(quantidade * preco)
    Currency fechamento; // abatimentofechamento: the net value the return credits
    qint64 documento = 0;
    QString classe;
    QString vendedor;
};

// A closed return not yet used; nothing when there is none under that number.
std::optional<ResumoDevolucao> resumoDevolucao(Connection& c, qint64 numero);

// The value rule of a return used as payment: unless devolucaomaiorrec allows it, the amount must be
// the return's value. The refusal's message, or empty.
QString recusaValorDevolucao(Currency valor, Currency bruto, bool maiorQueRecebimento);

// The numbers of the documents of a DocsSelecionados text (" or documento=<n>" per marked instalment).
QList<qint64> documentosSelecionados(const QString& docsSelecionados);

// The returned sale left card receivables not yet paid by the administrator.
bool vendaTemCartoes(Connection& c, qint64 documento);
// The returned sale (or another document of the receipt) left cheques not yet deposited.
bool vendaTemCheques(Connection& c, qint64 documento, const QList<qint64>& outros);

// ---- Payment on account ----

// The part of an amount paid on account that pays the instalment's interest: the interest first.
Currency jurosPorConta(Currency valor, Currency jurosParcela);

// Marks instalment `inc` for this workstation with `valor` paid on it, `juros` of which pay interest.
// A claim: only a row nobody has marked; false when the row was taken meanwhile.
bool pagarPorConta(Connection& c, qint64 inc, Currency valor, Currency juros, const QString& estacao);

// The walk of a settlement by value over the listed instalments (due-date order) from the value
// already selected: the rows to mark whole, then the row that takes the remainder on account. A
// remainder of 0 marks nothing more.
struct PlanoPorValor {
    QList<int> marcar; // rows of the listing
    int porConta = -1; // row paid on account, -1 none
    Currency valorPorConta;
    bool parcelaOcupada = false; // the remainder fell on a row already marked: the walk stops there
};
PlanoPorValor planoPorValor(const DataSet& parcelas, Currency valor, Currency vlrPago);

} // namespace credito
