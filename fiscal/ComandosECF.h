#pragma once
// The commands of one printer family. Every operation of the coupon, of the day and of the non-fiscal
// documents does what all models share (the consumer row, the tax slot, the refusal without a printer)
// and hands the rest to the family's commands, chosen once from the model code (ModeloECF::comandos).
// The base class does nothing: a model without a printer, or a command a family lacks, leaves the
// Retorno as it came.

#include "fiscal/Impressora.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fiscal {

struct ReducaoZ;

// An item of the coupon with the texts every family starts from.
struct ItemFiscal {
    QString codigo;
    QString descricao;
    QString unidade;
    // The printer's tax slot.
    QString slot;
    // The quantity to three decimals; whole ("I", as an integer text) or not ("F", three decimals).
    Currency quantidade;
    bool inteira = true;
    QString tipoQtde;
    QString qtd;
    // The unit price and the decimals it goes with: three when it has a third (fuel by the litre), two
    // otherwise. Every family sends it with these decimals, so the coupon's line total is the sale's.
    Currency preco;
    int casasPreco = 2;
    // The item's discount: a percentage, or an amount when descontoEmValor.
    Currency desconto;
    bool descontoEmValor = false;
};

// The printer's letter for the item's discount kind: "$" an amount, "%" a percentage.
QString tipoDescontoItem(const ItemFiscal& item);

// A rate the printer has programmed: four digits ("1700") and whether it is an ISS rate.
struct TaxaProgramada {
    QString taxa;
    bool iss = false;
};
// The printer's programmed rates by the slot an item names them with ("01", "TA"; upper case).
using TabelaAliquotas = QMap<QString, TaxaProgramada>;

// The item's unit price with its decimals (ItemFiscal::casasPreco) and the given decimal point.
QString precoItem(const ItemFiscal& item, QChar ponto = QLatin1Char('.'));
// The item's unit price as a whole number of its smallest decimal (5.899 with three -> "5899").
QString precoItemInteiro(const ItemFiscal& item);
// Three decimals when the price has a third one, two otherwise.
int casasDoPreco(Currency preco);

// What a non-fiscal document is told: open it, print a text on it, close it.
enum class AcaoDocumento { Nenhuma, Abrir, Imprimir, Fechar };
AcaoDocumento acaoDocumento(const QString& acao);

class ComandosECF {
public:
    virtual ~ComandosECF() = default;

    // The coupon.
    virtual void abrirCupom(Retorno&, const QString& /*cpfCnpj*/, const QString& /*nome*/,
                            const QString& /*endereco*/) const
    {
    }
    virtual void venderItem(Retorno&, const Impressora&, const ItemFiscal&) const {}
    virtual void cancelarItem(Retorno&, const QString& /*item*/) const {}
    // A longer description for the next item (families that take one).
    virtual void aumentarDescricaoItem(Retorno&, const QString& /*descricao*/) const {}
    virtual void iniciarFechamento(Retorno&, const QString& /*tipo*/, const QString& /*descontoAcrescimo*/,
                                   Currency /*valor*/) const
    {
    }
    virtual void efetuarPagamento(Retorno&, const Impressora&, const QString& /*forma*/, Currency /*valor*/) const {}
    virtual void terminarFechamento(Retorno&, const QString& /*mensagem*/) const {}
    virtual void cancelarCupom(Retorno&) const {}

    // The day.
    virtual void aberturaDia(Retorno&, const Impressora&, Currency /*valor*/) const {}
    virtual void leituraX(Retorno&) const {}
    // The Z reduction: ok when the printer made it.
    virtual void reducaoZ(Retorno&, const ReducaoZ&) const {}
    // When the printer made its last Z reduction: false when the family cannot tell or the printer did
    // not answer; an invalid time when it never made one.
    virtual bool ultimaReducao(Retorno&, QDateTime& /*quando*/) const { return false; }
    virtual void numeroCupom(Retorno&) const {}
    // The day's cancellations, in hundredths, into the buffer; false when the family has no such counter.
    virtual bool cancelamentos(Retorno&, QString& /*buffer*/) const { return false; }
    virtual void numeroReducoes(Retorno&) const {}
    virtual void downloadMFD(Retorno&, const QString& /*arquivo*/, const QString& /*tipo*/, const QString& /*inicio*/,
                             const QString& /*fim*/) const
    {
    }

    // The non-fiscal documents.
    virtual void comprovanteVinculado(Retorno&, const Impressora&, AcaoDocumento, const QString& /*forma*/,
                                      Currency /*quantia*/, const QString& /*texto*/) const
    {
    }
    // The management report: every family that opens one closes it on "Fechar".
    virtual void relatorioGerencial(Retorno&, AcaoDocumento, const QString& /*texto*/) const {}
    // A whole management report: opened, one call per text, closed.
    Retorno relatorioGerencialCompleto(const QStringList& textos) const;
    virtual void sangria(Retorno&, Currency /*quantia*/) const {}
    // The drawer (the drawer model code picks the family).
    virtual void abrirGaveta(Retorno&) const {}
    // The drawer's sensor, polled by the idle desk: true when the family reads it (estado 0: open).
    virtual bool estadoGaveta(Retorno&, int& /*estado*/) const { return false; }
    // The printer's rate table, asked once when item entry opens; only the return code is kept.
    virtual void retornoAliquotas(Retorno&) const {}
    // The rates programmed in the printer, by slot, ISS rates told apart: false when the printer did not
    // answer.
    virtual bool aliquotasProgramadas(Retorno&, TabelaAliquotas& /*tabela*/) const { return false; }

    // Reads the status bytes; false when the family has no status to read.
    virtual bool status(Retorno&, int& /*ack*/, int& /*st1*/, int& /*st2*/, int& /*codigo*/) const { return false; }
};

// The families' commands.
const ComandosECF& comandosNenhum();
const ComandosECF& comandosGavetaParalela();
const ComandosECF& comandosBematech();
const ComandosECF& comandosElgin();
const ComandosECF& comandosDaruma();
const ComandosECF& comandosSweda();
const ComandosECF& comandosEpson();

// The date ("ddMMyy") and time ("hhmmss") the libraries give of the last reduction; invalid for zeros.
QDateTime dataHoraReducao(const QString& data, const QString& hora);
// Asks a library for the date and time of its last reduction (its call and where its return code goes);
// false when the printer did not answer.
bool lerUltimaReducao(std::optional<int>& retorno, int (*chamada)(QString&, QString&), QDateTime& quando);
// Asks a library that numbers its slots by position for its rate table ("0700,1200,...", blank-padded,
// slot "01" first) and for the positions of its ISS rates ("07,08"); false when the printer did not
// answer either question.
bool lerTabelaAliquotas(std::optional<int>& retorno, int (*taxas)(QString&), int (*indicesIss)(QString&),
                        TabelaAliquotas& tabela);
// Amount in hundredths as a whole number (10.50 -> "1050"), exact to the cent.
QString centavosDe(Currency v);
// Amount with two decimals, '.' as decimal point.
QString valor2(Currency v);

} // namespace fiscal
