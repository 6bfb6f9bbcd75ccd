#pragma once
// The commission listings, each in the listing page frame with its own header rows: the individual
// commission by class (analytic or synthetic), the seller's documents, the general commission by
// class (a section per seller), the commission by payment type (one page), the general commission by
// payment type (136 columns) and the collectors' commission.

#include "platform/db/DataSet.h"
#include "platform/report/TextReport.h"
#include "sales_reports/ComissaoClasses.h"
#include "sales_reports/ComissaoValores.h"

#include <QDateTime>
#include <QMap>
#include <QString>

namespace comissao {

// What every header of these listings takes from the session.
struct Cabecalho {
    QString fantasia;
    QString operador;
    QDateTime agora;
    QDate inicio, fim;
    QString rodapeTitulo, rodapeVersao;
};

// The individual screen's figures as its labels show them.
struct FigurasIndividual {
    QString vendedor;     // the seller box text
    QString documentos;   // documents label
    QString grupos;       // return-groups label
    QString participacao; // share label
    QString media;        // average-items label text
    QString cota;         // cotamensal as stored
    QString desempenho;   // performance label text
};
report::TextReport relatorioIndividual(const Cabecalho& h, const FigurasIndividual& f, const DataSet& classes,
                                       const Totais& t, bool analitico);

report::TextReport relatorioDocumentos(const Cabecalho& h, const QString& filialTexto, const DataSet& docs,
                                       const QString& totalVendas);

report::TextReport relatorioGeral(const Cabecalho& h, const QString& filial, const DataSet& classes,
                                  const QMap<QString, QString>& nomes, const Totais& t);

report::TextReport relatorioPorValores(const Cabecalho& h, const QString& vendedor, const QString& filial,
                                       const PorValores& p, const Tipos& tipos);

report::TextReport relatorioGeralValores(const Cabecalho& h, const QString& filial,
                                         const std::vector<LinhaGeral>& linhas, const Tipos& tipos);

report::TextReport relatorioCobradores(const Cabecalho& h, const QString& cobrador, const QString& filial,
                                       const Cobranca& c, bool porCliente, bool todos);

// A percentage as a plain number: "3", "2.5".
QString numeroSimples(const QString& decimal);

} // namespace comissao
