#pragma once
// What the papers of a store-credit sale read (booklet, promissory note, bank slips): the workstation's
// payment lines in caixas, left by the payment screen after a sale or rebuilt by the document reprint,
// the sale's customer, the branch's company row and the document header. Read once, before a layout
// draws them; the layouts themselves live in printing/screens.

#include "core/Parametros.h"
#include "platform/db/Connection.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <QString>
#include <vector>

namespace printing {

// The sale whose papers are printed, as the payment screen (or the reprint) holds it.
struct ContextoPapel {
    int documento = 0;
    Currency crediario; // the amount paid by store credit
    QString vendedor;   // seller code
    QString ip;         // the workstation key (caixas.enderecoip)
    QString filial;
    QString operador;
    QDate dataTrabalho;  // the working date
    QDate hoje;          // the current date
    QString dataHora;    // the current date and time as the papers print it
    Parametros parametros; // the workstation's ecf row and the branch's configfinanc row
};

struct DadosPapeis {
    DataSet parcelas;  // the rows of the paper, in its order
    DataSet cliente;   // the customer's clientes row (none: empty)
    DataSet filial;    // the branch's filiais row
    DataSet documento; // the contdocs row of the document
};

// The booklet's rows: the workstation's "CR" and "RN" lines (and "DH" with the entry stub) above zero,
// by due date and type.
DataSet parcelasCarne(Connection& c, const QString& ip, bool comEntrada);
// The customer of the papers: the document's, else the payment lines'.
DataSet clienteDoPapel(Connection& c, int documento, const DataSet& parcelas);
DataSet filialDoPapel(Connection& c, const QString& filial);
DataSet documentoDoPapel(Connection& c, int documento);

DadosPapeis carregarCarne(Connection& c, const ContextoPapel& ctx);

// The promissory note's list: the workstation's lines above zero, one per payment type and due date
// (the line with the lowest instalment number of each), by due date and type; and the last "CR" or
// "RN" due date (null when none).
struct ListaPromissoria {
    DataSet linhas;
    QDate ultimoVencimento;
};
ListaPromissoria listaPromissoria(Connection& c, const QString& ip);
DadosPapeis carregarPromissoria(Connection& c, const ContextoPapel& ctx, QDate& ultimoVencimento,
                                QString& nomeVendedor);

// The instalment number of a "n/m" text.
int numeroParcela(const QString& nrparcela);

// "05 de Março de 2027".
QString dataPorExtenso(const QDate& d);

} // namespace printing
