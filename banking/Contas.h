#pragma once
// The company's bank accounts (contasbanco) and the credits and debits typed by hand on them
// (movcontasbanco). An account is known by its bank and its number (the same number typed at two banks is
// two accounts; a CORRENTE and a POUPANÇA account of one bank may share it); where a row names the number
// only (bank 0: written before the bank was kept, or by a road that names the number), it is the account
// of that number. The register addresses a row by its id_conta. A balance is never stored: it is summed
// from the movements.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>

struct Sessao;

namespace banking {

struct ContaBancaria {
    qint64 id_conta = 0;
    QString banco; // bancos.descricao of the bank chosen
    int codigobanco = 0;
    QString agencia;
    QString conta;
    QString tipo; // "CORRENTE" or "POUPANÇA"
    Currency limite;
    QString codigofilial; // the branch that registered it (read from the row; a new one takes the session's)
    QString codigocedente;
    QString convenio;
    QString cobrebemvariacaocarteira;
    QString cobrebeminicionumero = QStringLiteral("00001");
    QString cobrebemfimnumero = QStringLiteral("99999");
    qint64 cobrebemproximonumero = 1;
    QString cobrebemlayoutboleto;
    bool gerarremessa = false;
    Currency percentualmulta;
    Currency percentualjuros;
    Currency jurosdeumdia;
    int diasdesconto = 0;
    Currency percentualdesconto;
    int diasdesconto2 = 0;
    Currency percentualdesconto2;
    QString especie = QStringLiteral("DM"); // the code before the dash of the species box
    QString aceite = QStringLiteral("N");
    Currency valorabatimento;
    int diasparaprotesto = 0;
    int ultremessa = 0;
    QString layoutremessa;
};

// The boxes' items: account types, boleto layouts, species ("DM-DUPLICATA MERCANTIL" ...), acceptance.
const QStringList& tiposConta();
const QStringList& layoutsBoleto();
const QStringList& especies();
const QStringList& aceites();

// The accounts of a company group, as the register lists them.
DataSet listarContas(Connection& c, const QString& grupo);
// The banks register (codigo, descricao) in code order.
DataSet bancos(Connection& c);
// The bank code shown beside the bank box: three digits, zero-padded.
QString codigoBancoTexto(int codigo);
// Whether the agreement field is shown for a bank code: false for 104, true for 1 and 4, nothing for
// the others (the field stays as it was).
std::optional<bool> mostraConvenio(int codigobanco);

ContaBancaria contaDaLinha(const DataSet& lista, int linha);

// The beneficiary (cedente) named on the slips and in the remittance: the branch's "Descrição:", or its
// "Nome da Empresa:" while that is empty. From the branch's row (select * from filiais), or read.
QString nomeCedente(const DataSet& filial);
QString nomeCedente(Connection& c, const QString& filial);

enum class RecusaConta {
    Nenhuma,
    SemBanco,
    SemAgencia,
    SemConta,
    JaCadastrada, // the group already has an account of that bank, number and type
};
// The register's message for a refusal (empty for SemBanco, which only moves the focus).
QString mensagem(RecusaConta r);
RecusaConta verificarCadastro(Connection& c, const QString& grupo, const ContaBancaria& conta);
// Inserts the account for the session's branch and group; returns its id_conta.
qint64 cadastrar(Connection& c, const Sessao& s, const ContaBancaria& conta);
// Updates the row of that id_conta (never the other rows of the same number); the number, branch and
// group stay. Throws DbError when no row has that id.
void alterar(Connection& c, const ContaBancaria& conta);

enum class ResultadoExclusao { Excluida, OutraFilial };
// Deletes the account when the session's branch registered it; its movements stay.
ResultadoExclusao excluir(Connection& c, const Sessao& s, const ContaBancaria& conta);

// ---- Manual entries ----

struct LancamentoManual {
    QString conta;
    int codigobanco = 0; // the account's bank
    bool credito = true;
    Currency valor;
    QDate data; // a credit's date; a debit takes the server's date
    QString historico;
    QString cheque; // digits; empty stores 0
};

// Whether the operator may post by hand: the rights rotcaixaadm and outmovbanco both "S".
bool podeLancar(Connection& c, const QString& operador);
// Inserts the movement (no batch key: the statement deletes it alone). The amount must be above zero
// (std::invalid_argument otherwise).
void lancar(Connection& c, const Sessao& s, const LancamentoManual& l);
// Credits less debits of an account (codigobanco 0: every movement of the number).
Currency saldo(Connection& c, const QString& conta, int codigobanco = 0);

// The account of number `conta` at bank `codigobanco` (0: the first registered of that number).
std::optional<ContaBancaria> contaPorNumero(Connection& c, int codigobanco, const QString& conta);
// An account as the screens and messages name it: "001 - 45678-9" (the number alone when the bank is 0).
QString nomeConta(int codigobanco, const QString& conta);
// Whether two rows name one account: the same number, and the same bank where both name one.
bool mesmaConta(int banco1, const QString& conta1, int banco2, const QString& conta2);

} // namespace banking
