#pragma once
// The entries book: the goods receipts (moventradas) of a period with their invoice data and tax
// totals, one line per entry or one per entry CFOP; the totals of the posted entries (lancada "X")
// under the same filters except the model; the bookkeeping correction of an entry's fiscal data; and
// the reopening of a posted entry for an accounting adjustment (transfer number 9999999, under which
// posting it again adjusts no stock). Every filter value is bound.

#include "platform/db/Connection.h"
#include "platform/db/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace notas {

struct FiltroLivro {
    QDate inicio, fim;
    bool porEmissao = false; // the period applies to dataemissao instead of data
    QString cfopEntrada;     // "" = every entry CFOP
    QString cfopNota;        // "" = every invoice CFOP
    QString filial;          // "" = every branch
    QString nf;              // "" = any invoice number
    QString fornecedor;      // "" = every supplier
    enum class TipoNF { Todas, ComNota, SemNota } tipoNF = TipoNF::Todas;
    QString modelo; // "" = every model; two characters
    bool agrupadoCfop = false;
};

struct ConsultaLivro {
    QString sql;
    Params params;
};
// The list (every entry of the period, posted or not), one row per entry or per entry CFOP.
ConsultaLivro consultaLista(const FiltroLivro& f);
// The totals: posted entries only, no model condition.
ConsultaLivro consultaTotais(const FiltroLivro& f);

struct TotaisLivro {
    Currency icms, icmsSubst, ipi, frete, despesas, produtos, notas, base, descontos, seguro;
};
DataSet listaLivro(Connection& c, const FiltroLivro& f);
TotaisLivro totaisLivro(Connection& c, const FiltroLivro& f);

// "Qtd. NFs: " and the count in five digits.
QString quantidadeNFs(int linhas);

// The branches the operator may filter by: "Todas" first and every branch when his filialacesso is
// "Todas" (any case), else only his branch; each as code " " description.
QStringList filiaisDoLivro(Connection& c, const QString& operador, const QString& filial);

// The models of fiscal documents and the document situations of the boxes (code = first two
// characters).
QStringList modelosDocumento();
QStringList situacoesDocumento();

// The bookkeeping data of an entry: header and items in one transaction. `exportar` is "S" or "N".
struct DadosContabeis {
    QString operacao, cfopEntrada;
    QDate dataEntrada, emissao;
    QString modelo, situacao, exportar;
};
// False when the entry is not there.
bool gravarDadosContabeis(Connection& c, qint64 numero, const DadosContabeis& d);

// Reopens a posted entry: header and items open again, transfer number 9999999. The claim is a
// conditional update on the posted header, so two workstations cannot reopen it twice: false when it
// was not posted (or another workstation reopened it first).
bool reabrirEntrada(Connection& c, qint64 numero);
inline const QString msgEntradaNaoReaberta = QStringLiteral("Entrada não está finalizada ou já foi reaberta !");

} // namespace notas
