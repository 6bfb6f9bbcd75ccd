#pragma once
// What a non-fiscal receipt prints, read once from the database before a layout draws it: the
// document's header (contdocs, or contprevendas for a pre-sale), its items and payment lines (the
// recorded rows of the sale in venda and caixa, or the pre-sale's own rows), the branch, the seller,
// the customer, the workstation's receipt settings and the delivery data of the sale being finished.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace printing {

struct EntregaCupom {
    bool ativa = false; // the sale is delivered
    QString responsavel, endereco, numero, bairro, cep, cidade, uf, data, hora, observacao;
};

struct DadosRecibo {
    int documento = 0; // the document, or the pre-sale number in pre-sale mode
    QString ip, filial, operador;
    Currency totalPago;
    QString dataHora; // the program's date-time text
    bool preVenda = false;
    EntregaCupom entrega; // the delivery of the sale being finished
    // A reprint: the document's rows were copied back into the work rows of workstation ip (vendas,
    // caixas), which the receipt reads; the header is the document's whichever workstation recorded it.
    bool linhasDaEstacao = false;
};

struct ItemCupom {
    int nrcontrole = 0;
    QString codigo, codigobarras, produto, unidade, lote;
    Currency quantidade, preco, precooriginal, descontovalor, descontoperc, total;
    bool cancelado = false;
};

struct PagamentoCupom {
    QString nrparcela, tipopagamento;
    QDate vencimento, data;
    Currency valor;
};

struct ClienteCupom {
    QString codigo, nome, apelido, cpf, cnpj, endereco, numero, bairro, cidade, estado, telefone;
};

struct DadosCupom {
    bool preVenda = false;
    int documento = 0;
    QString operador, dataHora;
    QString fantasia, endereco, bairro, cidade, estado, telefone1;
    QString vendedor, nomeVendedor, classe;
    Currency soma; // the total of the document (net of discount, charges included)
    Currency desconto, encargos, valorServicos, descontoServicos;
    Currency totalPago, troco;
    Currency crediario, cheque, cartao;             // amounts of the payment kinds, from the payment lines
    QString cartaoFidelidade = QStringLiteral("0"); // the loyalty card's customer code, "0" without one
    ClienteCupom cliente;    // the sale's customer, or the card's when the sale has no store credit
    QStringList observacoes; // the workstation's receipt message, one element per line
    EntregaCupom entrega;
    bool cabecalho = true;                  // ecf.impcabecalhocupom is not "N"
    QString avancoLinhas;                   // ecf.avancolinhas (empty: no feed)
    bool usaGerenciador = true;             // ecf.usargerenciador is not "N"
    bool direto = false;                    // ecf.impdiretolpt1 "S": straight to the printer, no preview
    bool setupImpressora = false;           // ecf.setupimpressora "S": the printer set-up before printing
    bool imprimePrazoDias = false;          // ecf.imprimeprazodias "S"
    QStringList prazosDias;                 // days from the sale to each due date, by instalment and type
    bool imprimePeso = false;               // ecf.imprimepesocupom "S"
    Currency pesoBruto, pesoLiquido;        // of the document's items, in kg
    std::vector<ItemCupom> itens;           // in item order, nrcontrole 0 and cancelled rows included
    std::vector<PagamentoCupom> pagamentos; // by due date and payment type
};

// Reads everything a layout prints. The workstation's item rows that were never numbered are deleted
// first, as every receipt does.
DadosCupom carregarDadosCupom(Connection& c, const DadosRecibo& d);

// The current date and time text of the receipts.
QString dataHoraRecibo();

} // namespace printing
