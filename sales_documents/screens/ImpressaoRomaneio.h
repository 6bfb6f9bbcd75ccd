#pragma once
// The delivery printouts, as plain functions over the rows their queries give: the manifest's product
// listing and labels, the loading list and the delivery listing of the loading screen, and the deposit's
// delivery list, delivered-items list and its two kinds of address labels (continuous 15x7 cm on the
// text printer, A4 sheets of 14 on a page printer). Text reports are pages of 80 x 66 printed without
// accents; the label sheets are page-model documents in centimetres.

#include "platform/db/DataSet.h"
#include "platform/report/Document.h"
#include "platform/report/TextReport.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace documentos::impressao {

// The manifest's product listing ("Relatório de romaneio de carregamento de produtos").
struct CabecalhoRomaneio {
    QString empresa, numero, filial, operador, veiculo, placa;
    QDateTime agora;
};
report::TextReport listagemRomaneio(const DataSet& linhas, const CabecalhoRomaneio& cab);
// The manifest's labels: one per item row, two columns by seven rows on A4.
report::Document etiquetasRomaneio(const DataSet& linhas);

// The loading screen's two reports.
struct CabecalhoCarregamento {
    QString empresa, filial, operador, motorista, placa;
    bool porPeriodo = false;
    QDate inicio, fim;
    QString docInicial, docFinal;
    QDateTime agora;
    bool mostrarPrecoAtacado = false; // configfinanc.mostrarprecoatacado "S": packages plus loose units
};
report::TextReport listaCarregamento(const DataSet& linhas, const CabecalhoCarregamento& cab);
struct OpcoesListagemEntrega {
    bool endereco = true, valor = false, itens = true;
};
report::TextReport listagemEntregaCarregamento(const DataSet& linhas, const CabecalhoCarregamento& cab,
                                               const OpcoesListagemEntrega& op);
// "2 CX + 6 UN": whole packages of `embalagem` units (more than one) plus the loose units, a fraction
// of a unit kept ("2 CX + 6.5 UN").
QString quantidadeEmEmbalagens(Currency quantidade, qint64 embalagem, const QString& unidadeEmbalagem,
                               const QString& unidade);

// The deposit's lists (pending items, or delivered ones with jaEntregues), a document a page with
// quebraPagina.
struct CabecalhoEntregas {
    QString empresa, filial, operador;
    QDate inicio, fim;
    QDateTime agora;
    bool jaEntregues = false;
};
report::TextReport listaEntregas(const DataSet& linhas, const CabecalhoEntregas& cab, bool quebraPagina);
// "Etiqueta Contínua 15x7 cm": one page of 17 x 60 per whole unit still to deliver.
report::TextReport etiquetasContinuas(const DataSet& linhas);
// "Etiqueta laser mod 14": one label per row, two columns by seven rows on A4.
report::Document etiquetasLaser(const DataSet& linhas);

} // namespace documentos::impressao
