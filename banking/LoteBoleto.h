#pragma once
// A batch of boletos as the boleto engine (banking/screens/T_frmBoletoRave.h) holds it: the
// beneficiary's (cedente's) account data in the header, one Matriz per boleto. A caller fills the
// header from the collection account (preencherDaConta), adds the boletos with their nosso número
// (CalculaNossoNumero of the number the account's counter gave), and completes the batch: the bank's
// preparation of the header and each boleto's printed nosso número, barcode and typeable line. The
// rows of 25 text columns are what the slip layouts draw; the remittance lines (bank 004) are the
// file the bank reads.

#include "banking/Contas.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace banking {

// One boleto.
struct Matriz {
    QString NomeSacado;
    QString CNPJSacado; // the payer's CNPJ or CPF as stored
    QString EnderecoSacado;
    QString BairroSacado;
    QString CidadeSacado;
    QString EstadoSacado;
    QString CepSacado;
    QString DocumentoNumero;
    QDate DataDocumento;
    QDate DataVencimento;
    Currency ValorDocumento;
    Currency ValorDesconto;
    QString NossoNumero; // digits only; empty: the boleto gets no codes
    QString NossoNumeroImp;
    QString Barcode;
    QString Typeline;
    QString TextoReciboSacado1;
    QString TextoReciboSacado2;
};

// The payer's address as the slips and the remittance carry it: the street and, when there is one, the
// house number after a comma ("RUA DAS FLORES,123").
QString enderecoSacado(const QString& endereco, const QString& numero);

// The 25 columns of a boleto row, in the order the layouts read them.
const QStringList& colunasBoleto();

// The slip's instructions: the branch's text with its "0,000 %" interest filled with the account's
// interest per day ("0,033 %"); with no interest on the account, the sentence that speaks of it left out.
QString instrucoesBoleto(const QString& texto, const ContaBancaria& conta);

class LoteBoletos {
public:
    QVector<Matriz> Registros;
    // The number of boletos of the batch: the records filled.
    int Total() const { return int(Registros.size()); }

    QString Banco; // "001", "104", "004"
    QString AgenciaCedente;
    QString NomeCedente;
    QString LocalPagamento;
    QString CodigoCedente;
    QString ConvenioCedente;
    QString Operacao;
    QString CarteiraCedente;
    QString BancoIMP;
    QString AgenciaCedenteIMP;
    QString CodigoCedenteIMP;
    QString CarteiraCedenteIMP;
    QString ContaCorrente; // account number, "-" and its digit
    int LayOutBoleto = 0;  // 0, 1 or 2
    Currency PercentualMulta;
    Currency PercentualJuros;
    Currency PercentualDesconto;
    Currency PercentualDesconto2;
    Currency JurosdeUmDia;
    Currency Abatimento;
    QString Aceite;
    int DiasDesconto1 = 0; // days before the due date; 0 = none
    int DiasDesconto2 = 0;
    int DiasProtesto = 0;
    QString EspecieDocumento;
    QString txtInstrucoes;
    QString txtInstrucoesRecibo;
    // The collection account the batch is issued on (codigocedente, carteira, agencia, gerarremessa).
    ContaBancaria conta;

    // Header from the collection account, as both roads fill it: bank, cedente code, agreement,
    // agency, portfolio, account number, charges, discount days (before the due date), protest,
    // acceptance and the layout of cobrebemlayoutboleto.
    void preencherDaConta(const ContaBancaria& c, const QString& nomeCedente, const QString& localPagamento,
                          const QString& instrucoes);

    // Nosso número of the batch's bank for a sequence number: 001 by the agreement's length (6: the
    // agreement + 5 digits; 7 or 8: + 10 digits), 104 by the portfolio, 004 in 7 digits; else empty.
    QString CalculaNossoNumero(qint64 Sequencial) const;

    // The bank's preparation of the header and every boleto's discount, printed nosso número, barcode
    // and typeable line. Returns the refusal shown to the operator (nothing may be printed then), empty
    // when the batch is ready. Throws std::invalid_argument for a code that is not a number.
    QString completar();
    // Everything the account's header lacks for the bank's preparation, found before any boleto is
    // numbered: for bank 001 each missing check digit and a wrong agreement length, then whatever the
    // preparation refuses for one boleto of this account due on `vencimento`. Empty when the header is
    // ready.
    QStringList pendenciasCedente(const QDate& vencimento) const;

    // The 25 columns of boleto i (0-based), formatted as printed.
    QStringList linha(int i) const;

    // The bank-004 remittance file of the batch dated `hoje`, 400 characters a line, each character one
    // Windows-1252 byte. Throws std::invalid_argument when a field cannot be written (no file then).
    QStringList linhasRemessa(const QDate& hoje);
    // The file name proposed for the remittance: "REM" + "ddmm" + ".txt".
    static QString nomeRemessa(const QDate& hoje);
    // Whether the batch writes its remittance: bank 004 and the account's gerarremessa.
    bool geraRemessa() const;
    // The layout project's name: the bank and "TopCustom", "Top" or "Left".
    QString projeto() const;

private:
    // The refusals of bank 001's header, each one.
    QStringList recusasDoCedente001() const;
};

} // namespace banking
