#pragma once
// The paper invoice (model 1/1-A) of a branch that does not emit NF-e, printed on a matrix printer in
// one of five fixed layouts: 1 "1-Padrão carta", 2 "2-Padrão carta pequeno ", 3 "3-Carta (novo)",
// 4 "4-Carta com fatura", 5 "5-Nota fiscal de serviço". Each is a text report of 12 characters per inch
// whose page events print the form's header and footer; items run to the layout's break line, where a
// continued sheet gets "continua .... " and fillers instead of totals. Layout 1 keeps the branch's
// form-seal counter: each sheet's footer stores the seal it prints (never lowering what another
// workstation advanced), unless the invoice is a reissue.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace notas {

struct ImpressaoNota {
    int layout = 1; // the first digit of cboModelo
    // Work rows read by the issue: items (codigo, produto, codigofiscal, tributacao, unidade, quantidade,
    // preco, icms, aliquotaIPI, nrcontrole) and payments (tipopagamento, Nrparcela, vencimento, valor,
    // documento) ordered by due date and type.
    DataSet itens, pagamentos;
    // Invoice screen fields.
    QString nome, cnpjCpf, endereco, numero, bairro, cep, municipio, estado, fone, inscricao, emissao;
    QString cfop; // the CFOP entry: code in characters 1 to 5, the nature after
    bool entrada = false, imprimirSaida = false, enderecoEmpresa = false;
    QString transportadora, placa, ufPlaca, endTransp, cidTransp, tipoFrete;
    QString qtdVolumes, especie, marca, numeroVolumes, pesoBruto, pesoLiquido;
    QStringList observacoes;
    QString operador, numeroSelo, serieNF;
    bool reimitida = false;
    Currency bruto, desconto, liquido, ipi, frete, despesas;
    // The state.
    QString NotaFiscalNumero;
    Currency bcICMS, TotalICMS, AliquotaISS, ValorTotalISS;
    bool parceladoCR = false, parceladoCH = false, parceladoCA = false;
    // Records: the document's payment block ("Venda" with a customer name), the IRRF rate, the company's
    // address, the customer's second address, the law texts of the invoice's fiscal classes (at most two).
    bool blocoPagamento = false;
    Currency irrf;
    QString empEndereco, empBairro, empCep, empCidade, empEstado, endereco2, cidade2;
    QStringList leis;
    QString extenso; // the net total in words (layout 4)
    QDateTime agora;
};

// Stores the seal of a sheet: the invoice number and the seal (layout 1, not a reissue).
using GravarSelo = std::function<void(const QString& numero, qint64 selo)>;

// Prints the invoice into the report (set up and closed here). Throws std::invalid_argument with the
// conversion message when the seal field is not a whole number: nothing is printed or stored.
void imprimirNota(report::TextReport& r, const ImpressaoNota& n, const GravarSelo& gravarSelo);

// The printout of an issued paper invoice: the window's fields and the state, with what the
// layouts read from the records (the document's payment block, the IRRF rate, the company's address,
// the customer's second address, the law texts of the fiscal classes).
struct DadosNota;
struct EstadoEmissao;
ImpressaoNota montarImpressao(Connection& c, const DadosNota& d, const EstadoEmissao& e, const QString& filial,
                              const QDateTime& agora);

// Stores a sheet's seal and the invoice number in the branch's row, never lowering either.
void gravarSeloNota(Connection& c, const QString& filial, const QString& numero, qint64 selo);

} // namespace notas
