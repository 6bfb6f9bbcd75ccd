#pragma once
// The issue of an invoice prepared at a workstation: its number (the re-issued one, the branch's
// counter when the series has no row, or the series' counter, skipping numbers the NF-e queue holds
// in processing), the issued-invoice records (contnfsaida, vendanf, and for an entry invoice a posted
// goods receipt), the NF-e queue rows for the outside emitter (cbd001 and its detail tables, nfe012
// last), the links to the records it came from (sale document, instalments, return, stock
// adjustments) and the deletion of the work rows: all in one transaction, so that a failure leaves
// nothing and the work rows stay for another try. The window hands its fields as a DadosNota value and
// shows what comes back; nothing here asks the operator.

#include "core/Parametros.h"
#include "core/Sessao.h"
#include "invoices/ImpostosNota.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>

#include <functional>

namespace notas {

// The fields of a complementary invoice's referenced taxes (empty when none).
struct TributosReferenciados {
    QString tributacao, origem, modalidade, determinacao; // combo texts
    QString vBC, pICMS, vICMS, MVAST, pRedST, vBCST, pICMSST, vICMSST, pRed;
    QString cstPIS, pPis, vPIS, vBCPIS, cstCOFINS, pCOFINS, vCOFINS, vBCCOFINS, cstIPI, pIPI, vIPI, vBCIPI;
};

// The carrier chosen in the transport page.
struct Transportadora {
    qint64 inc = 0;
    QString nome, cnpj, cpf, cidade, estado;
};

// The delivery data of the source document.
struct Entrega {
    QString endereco, numero, bairro, cidade, cep, uf;
};

// The invoice as the window holds it: combo texts whole (the issue takes the characters it needs).
struct DadosNota {
    // Header.
    QString tipo = QStringLiteral("1-Saida"), modeloNF, serie, numeroTela, crt, tipoEmissao, finalidade, situacaoNF,
            indPag, cfop, layout, modeloPapel, infoComplementar, obs, natureza;
    bool geraIcms = false;
    QDate emissao, saida;
    bool imprimirSaida = false;
    QString numeroSelo, operador;
    // Recipient.
    QString nome, cnpjCpf, endereco, numero, bairro, cep, municipio, estado, fone, inscricao, email, codCliente;
    // Totals.
    Currency bruto, desconto, liquido, ipi, frete, seguro, despesas;
    // Transport.
    QString tipoFrete = QStringLiteral("9 - Sem frete"), cfopTransp, endTransp, cidTransp, ufPlaca, inscricaoT, placa,
            antt, especie, marca;
    Transportadora transportadora; // nome empty: no carrier
    qint64 veiculo = 0;
    QString volume = QStringLiteral("1"), qtdVolume = QStringLiteral("1");
    Currency pesoBruto, pesoLiquido;
    // Referenced document.
    QString refChave, refUF, refAnoMes, refCNPJ, refModelo, refSerie, refNumero;
    TributosReferenciados refTributos;
    // What the invoice comes from.
    qint64 documento = 0;
    bool reimitida = false;
    QString codfornecedor = QStringLiteral("0");
    bool acertoPerdas = false, acertoAjuste = false;
    QDate inicioAjuste, fimAjuste;
    qint64 nrDevolucao = 0;
    // The payment amounts of the invoice (cheque, store credit, card).
    Currency cheque, crediario, cartao;
    QString horaSaida;   // "hh:mm"
    QTime horaDocumento; // the source document's time, when it has one
    Entrega entrega;

    bool entrada() const { return tipo.startsWith(QLatin1Char('0')); }
    bool complementar() const { return finalidade.startsWith(QLatin1Char('2')); }
    // Model 01 (the paper invoice, "01-Nota Fiscal, modelos 1 e 1-A") chosen in the invoice's model box.
    bool modeloPapel01() const { return modeloNF.startsWith(QLatin1String("01")); }
    // The series as the decimal text of its integer ("002" gives "2"); empty when not a number.
    QString serieNumerica() const;
};

// What the issue computed and wrote.
struct EstadoEmissao {
    QString NotaFiscalNumero, NotaFiscalSerie, numeroSelo;
    EstadoImpostos impostos; // the first pass over the items
    Currency AliquotaISS, ValorTotalISS, totalCSLL, TotalIcmsFrete, ValorTotalNF;
    Currency liquido; // the invoice's net total raised by its ICMS-ST
    bool parceladoCR = false, parceladoCH = false, parceladoCA = false;
    QString FormaPagamento;
    bool nfe = false; // the queue rows were written
    // A paper invoice's item and payment rows as the issue read them (the work rows are deleted in its
    // transaction): what the printed layouts print after the commit.
    DataSet itensImpressao, pagamentosImpressao;
};

struct ResultadoEmissao {
    bool emitida = false;
    QString recusa; // why nothing was written, for the operator
    EstadoEmissao estado;
};

// Issues the workstation's invoice. The branch's EmitirNF_e "S" queues it as an NF-e, unless the invoice
// is of model 01: that one is a paper invoice (printed by the window), numbered by the branch's form
// counter (fatultnumnf), so that it never takes a number of the NF-e series. Database errors are thrown (DbError) after everything is rolled
// back; a re-issue of a number the tax authority authorised or the emitter is processing is refused
// (recusa) without writing.
ResultadoEmissao emitirNota(Connection& c, const Sessao& s, const Parametros& p, const DadosNota& d);

// Removes the records and queue rows of an invoice number of a series and branch before it is
// written again. An invoice with an access key, or whose queue row is authorised (100) or being
// processed ("P", "E"), is kept.
enum class ResultadoApaga { Apagada, Mantida };
ResultadoApaga ApagaNFe(Connection& c, const QString& numero, const QString& serie, const QString& filial);

// The municipality code (kind "M": a city in a state) or the state code (kind "E"); empty when none.
QString codigoMunicipio(Connection& c, const QString& tipo, const QString& municipio, const QString& uf);

// The database's issue: the 36 arguments of GerarNFe in their order, from the invoice and the session.
// `numeroDocumento` is the source document's recorded number (a re-issue); `estoque` " " when an entry
// invoice's quantities go to stock, else "X".
QStringList argumentosGerarNFe(const DadosNota& d, const Sessao& s, const QString& numeroDocumento,
                               const QString& estoque);
// Calls GerarNFe with those arguments; returns the number it gave the invoice.
qint64 gerarNFe(Connection& c, const QStringList& argumentos);

// Step hook for tests: called with "numeracao", "registros", "fila", "vinculos" and "confirmacao"
// before each step of the transaction; may throw to interrupt.
void definirPassoEmissaoParaTestes(std::function<void(const QString&)> passo);

} // namespace notas
